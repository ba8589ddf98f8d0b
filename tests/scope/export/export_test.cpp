// test-labels: gui threads
// test-app: gui
// The display's picture elsewhere: JPEG files as libjpeg reads them back,
// BMP files equal to the control's picture, the clipboard, printing to a
// PDF file at the printer's resolution, and exports that report failure
// when the scope cannot be drawn.
#include <gtest/gtest.h>

#include <cstdio>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <jpeglib.h>

#include "platform/widgets/printer.h"
#include "tests/scope/support/stop_lock_holder.h"
#include "tests/scope/toolbars/bar_scope.h"

using namespace platform;
using namespace barfix;

namespace {

// A file that cannot be opened reads as an empty array, so a missing export fails in the caller's
// size or prefix check and not here.
QByteArray ReadAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct TempFiles {
    // QTemporaryDir deletes the directory and its files when destroyed. Each test declares its
    // TempFiles first, so the directory outlives the scope and printer that write into it.
    QTemporaryDir dir;
    std::string Path(const char* name) const { return (dir.path() + "/" + name).toStdString(); }
};

// The picture the control shows in printing form.
QImage ControlPicture(TNZDataDisplay* d)
{
    TBitmap bitmap;
    d->CopyToBitmap(&bitmap);
    return bitmap.Image().convertToFormat(QImage::Format_RGB32);
}

TEST(DisplayExport, JpegIsBaselineJfifRgbAtQuality90)
{
    TempFiles t;
    PlacedBarScope s(240, 170);
    const std::string name = t.Path("x.JPEG");
    ASSERT_TRUE(s.scope->SaveToJpeg(name));
    const QByteArray bytes = ReadAll(QString::fromStdString(name));
    ASSERT_GT(bytes.size(), 100);

    jpeg_decompress_struct info;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_decompress, which reports its own
    // errors through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    // libjpeg reads straight from this buffer without copying it, so bytes must stay alive and
    // unchanged until the decompressor is destroyed.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    // Reading stops at the start of the compressed data. By then the size, the markers seen and
    // the quantization tables are known, so no pixel has to be decoded for the checks below.
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(info.image_width, 240u);
    EXPECT_EQ(info.image_height, 170u);
    EXPECT_EQ(info.num_components, 3);
    EXPECT_TRUE(info.saw_JFIF_marker);
    EXPECT_FALSE(info.progressive_mode);
    EXPECT_FALSE(info.arith_code);
    // The standard luminance table, scaled for quality 90 (factor 200 - 2q
    // percent, rounded, kept within 1 .. 255).
    static const int luminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                      14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                      18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                      49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    ASSERT_NE(info.quant_tbl_ptrs[0], nullptr);
    for (int i = 0; i < 64; ++i) {
        // At quality 90 the factor is 200 - 180 = 20 percent, and adding 50 before dividing by 100
        // rounds. The first entry gives (16 * 20 + 50) / 100 = 3 and the largest, 121, gives 24.
        // libjpeg keeps quantval in natural row order, not in the file's zigzag order, so both
        // tables share the index i.
        const int want = std::clamp((luminance[i] * 20 + 50) / 100, 1, 255);
        EXPECT_EQ(info.quant_tbl_ptrs[0]->quantval[i], want) << "entry " << i;
    }
    // This frees the quantization tables too, so it has to follow the loop that reads them.
    jpeg_destroy_decompress(&info);
    // Baseline: a start-of-frame 0 marker, no progressive or extended one.
    EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC0", 2)));
    // Inside the compressed data a 0xFF byte is followed by a stuffed zero or is part of a restart
    // marker, so picture content cannot produce these pairs by chance.
    EXPECT_FALSE(bytes.contains(QByteArray("\xFF\xC2", 2)));
    EXPECT_FALSE(bytes.contains(QByteArray("\xFF\xC1", 2)));
}

// Reads four bytes, lowest first: F0 00 00 00 gives 240. Each char goes through uint8_t because a
// signed char of 0x80 or more would spread its sign over the higher bytes. The caller makes sure
// that at + 3 lies inside the array.
std::uint32_t U32(const QByteArray& b, int at)
{
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

// A 24- or 32-bit uncompressed BMP read by its headers.
QImage DecodeBmp(const QByteArray& b)
{
    // 54 bytes are the 14-byte file header and the 40-byte info header, which covers each fixed
    // offset read below. A rejected file comes back as a null image, and the caller's size check
    // fails on it.
    if (b.size() < 54 || !b.startsWith("BM")) return {};
    const int offset = static_cast<int>(U32(b, 10));
    const int width = static_cast<int>(U32(b, 18));
    // The height is signed: a negative one means that the rows are stored from the top down.
    const int rawHeight = static_cast<std::int32_t>(U32(b, 22));
    const int bits = static_cast<std::uint8_t>(b[28]) | static_cast<std::uint8_t>(b[29]) << 8;
    if (U32(b, 30) != 0 || (bits != 24 && bits != 32)) return {};
    const int height = std::abs(rawHeight);
    // BMP rows are padded to a multiple of four bytes. At width 230 and 24 bits a row holds 690
    // bytes and takes 692; at 32 bits it holds 920 and needs no padding.
    const int stride = (width * bits / 8 + 3) / 4 * 4;
    // A file cut short is refused here, before the loop takes pointers into its rows.
    if (b.size() < offset + stride * height) return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        // With a positive height the first stored row is the bottom one: at height 160, row 0 goes
        // to y = 159.
        const int y = rawHeight < 0 ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            // The file stores blue, green, red in that order, hence p[2] as red. In a 32-bit file
            // the fourth byte is ignored.
            const auto* p = reinterpret_cast<const std::uint8_t*>(b.data() + offset + row * stride + x * bits / 8);
            image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
        }
    }
    return image;
}

TEST(DisplayExport, AnyOtherNameIsABitmapEqualToTheControlsPicture)
{
    TempFiles t;
    PlacedBarScope s(230, 160);
    s.bar()->SetAutoHide(false);
    const std::string name = t.Path("x.png");
    ASSERT_TRUE(s.scope->SaveToBitmap(name));
    const QByteArray bytes = ReadAll(QString::fromStdString(name));
    ASSERT_TRUE(bytes.startsWith("BM"));
    const QImage decoded = DecodeBmp(bytes);
    ASSERT_EQ(decoded.size(), QSize(230, 160));
    const QImage control = ControlPicture(s.scope);
    ASSERT_EQ(control.size(), QSize(230, 160));
    int different = 0, lit = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 230; ++x) {
            // The mask drops the top byte, which holds no colour, so only red, green and blue are
            // compared.
            different += (decoded.pixel(x, y) & 0xFFFFFF) != (control.pixel(x, y) & 0xFFFFFF);
            // Two blank pictures would also be equal, so the pixels that are not black are counted
            // to prove that something was drawn.
            lit += (control.pixel(x, y) & 0xFFFFFF) != 0;
        }
    EXPECT_EQ(different, 0);
    EXPECT_GT(lit, 20) << "the picture shows the scene";
}

TEST(DisplayExport, ExportsShowNoToolbarTheScreenDoes)
{
    PlacedBarScope s(300, 200);
    s.bar()->SetAutoHide(false);
    const QImage screen = s.scope->PaintToImage();
    const QImage exported = ControlPicture(s.scope);
    // The probe is on the top edge of the first button, five pixels in from its left. The same
    // point is read in both pictures, so only the toolbar can account for the green.
    const TRect cell = s.bar()->PlacedButtons().front().Cell;
    EXPECT_EQ(FromQRgb(screen.pixel(cell.Left + 5, cell.Top)), clGreen) << "the toolbar on screen";
    EXPECT_NE(FromQRgb(exported.pixel(cell.Left + 5, cell.Top)), clGreen);
    // Emptied first, so that a picture left by an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(s.scope->CopyToClipboard());
    // QImage's comparison also looks at the format, so the copy is brought to the one
    // ControlPicture returns.
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), QSize(300, 200));
    EXPECT_EQ(copied, exported);
}

TEST(DisplayExport, PrintingToPdfGivesOnePageAtThePrintersResolution)
{
    TempFiles t;
    PlacedBarScope s(260, 180);
    TPrinter printer;
    const std::string name = t.Path("page.pdf");
    printer.SetPdfFile(name);
    printer.Native()->setResolution(600);
    s.scope->Print(&printer);
    // Printing lays the scene out for the page instead of the control. Afterwards the scope must
    // be off hold, back at its control width and due for a recalculation.
    EXPECT_FALSE(s.scope->Hold()) << "Hold restored";
    EXPECT_EQ(s.scope->PlotWidth(), 260) << "the screen layout is back";
    EXPECT_TRUE(s.scope->NeedsRecalc());
    const QByteArray pdf = ReadAll(QString::fromStdString(name));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QString text = QString::fromLatin1(pdf);
    // The lookahead keeps the page tree's /Pages entry out of the count.
    EXPECT_EQ(text.count(QRegularExpression("/Type\\s*/Page(?!s)")), 1);
}

// Notes the plot size the scene is drawn at while printing.
class TSizeScope : public TBarScope {
public:
    using TBarScope::TBarScope;
    // One entry for each printing pass, width then height, as the plot stands when the pass
    // begins.
    std::vector<std::pair<int, int>> printSizes;
    void DrawScene(TCanvas* ACanvas, const TRect& ARect, bool APrinting, const TRegion& ARegion) override
    {
        if (APrinting) printSizes.emplace_back(PlotWidth(), PlotHeight());
        TBarScope::DrawScene(ACanvas, ARect, APrinting, ARegion);
    }
};

TEST(DisplayExport, ThePrintedPictureIsThePageInScreenPixels)
{
    TempFiles t;
    TComponent owner(nullptr);
    auto* scope = new TSizeScope(&owner);
    scope->SetBounds(0, 0, 200, 100);
    TPrinter printer;
    printer.SetPdfFile(t.Path("dpi.pdf"));
    printer.Native()->setResolution(600);
    const QRect page = printer.Native()->pageLayout().paintRectPixels(600);
    scope->Print(&printer);
    ASSERT_EQ(scope->printSizes.size(), 1u);
    // The page's pixels at 600 per inch are converted to 96 per inch: 4800 would give 768.
    // Multiplying before dividing leaves a single rounding down, and the scope must round the same
    // way.
    EXPECT_EQ(scope->printSizes[0], std::make_pair(page.width() * 96 / 600, page.height() * 96 / 600));
}

TEST(DisplayExport, AScopeHeldByAnotherThreadExportsNothingAndSaysSo)
{
    TempFiles t;
    PlacedBarScope s(120, 90);
    scopefix::StopLockHolder holder(s.scope->Lock());
    QGuiApplication::clipboard()->clear();
    const bool bmp = s.scope->SaveToBitmap(t.Path("held.bmp"));
    const bool jpeg = s.scope->SaveToJpeg(t.Path("held.jpg"));
    const bool copy = s.scope->CopyToClipboard();
    // The results are taken while the lock is held and checked after it is released, so that the
    // last export below can succeed.
    holder.Release();
    EXPECT_FALSE(bmp);
    EXPECT_FALSE(jpeg);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(t.Path("held.bmp"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(t.Path("held.jpg"))));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    // The same scope and directory work now, so the failures above came from the held lock and not
    // from the path.
    EXPECT_TRUE(s.scope->SaveToBitmap(t.Path("free.bmp"))) << "once released it saves again";
}

TEST(DisplayExport, AsADrawLayerTheScreenPictureGoesToTheControlsPlace)
{
    PlacedBarScope s(120, 90);
    s.scope->SetBounds(30, 20, 120, 90);
    s.bar()->SetAutoHide(false);
    TBitmap expected(120, 90, pf32bit);
    // Drawn with its corner at the origin, so the host's pixel (x, y) is compared with (x - 30, y
    // - 20) here.
    ASSERT_TRUE(s.scope->DrawToCanvas(expected.Canvas(), false));
    TBitmap host(200, 150, pf32bit);
    host.Canvas()->Brush()->SetColor(clBlue);
    // The blue shows which pixels the layer left alone; outside the control's place each one must
    // still be blue.
    host.Canvas()->FillRect({0, 0, 200, 150});
    s.scope->DoLayerDraw(host.Canvas(), 200, 150, 1.0f, 1.0f, false);
    int wrong = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= 30 && x < 150 && y >= 20 && y < 110;
            const QRgb want = inside ? expected.Image().pixel(x - 30, y - 20) : qRgb(0, 0, 255);
            wrong += (host.Image().pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(s.scope->GetOperations().Contains(dlmDraw));
    EXPECT_TRUE(s.scope->GetOperations().Contains(dlmInvertAlpha));
    // A hidden display draws nothing.
    s.scope->SetVisible(false);
    // Painted over again, since the first draw's picture would otherwise still be there and hide
    // the result.
    host.Canvas()->FillRect({0, 0, 200, 150});
    s.scope->DoLayerDraw(host.Canvas(), 200, 150, 1.0f, 1.0f, false);
    // The point (60, 60) lies inside the control's bounds, where a visible display would have
    // drawn. QRgb keeps blue in its lowest byte.
    EXPECT_EQ(host.Image().pixel(60, 60) & 0xFFFFFF, 0x0000FFu);
}

} // namespace
