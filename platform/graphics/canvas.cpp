/*
 * Paints into a QImage it is handed, by one of two routes. Most calls open a local QPainter
 * through BeginPaint, which applies the clipping, and let it close when the call returns. Opaque
 * colours bound for a 32-bit image whose clipping is at most one rectangle can skip the painter:
 * WritesDirectly decides, and WritePixels or WriteRect store into the image's memory. Both routes
 * have to give the same pixels, so a change to one needs its match in the other. Lines share the
 * pen position, the dash step and a reused pixel buffer across calls.
 */
#include "platform/graphics/canvas.h"

#include <algorithm>
#include <cstdlib>

#include <QFontMetrics>
#include <QPainter>

#include "platform/graphics/mix_modes.h"
#include "platform/graphics/raster_rules.h"

namespace platform {

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

// The clipping belongs to the image it was set for, so it is dropped here, even when the same
// image is set again. Pen, brush, font, copy mode and pen position carry over.
void TCanvas::SetImage(QImage* Image)
{
    FImage = Image;
    FHasClip = false;
    FClip = QRegion();
}

// Callers draw only after a true result; false means no image, an empty one, or a painter that
// would not start. The clipping is set before the caller changes the transform, so it stays in
// image coordinates.
bool TCanvas::BeginPaint(QPainter& Painter) const
{
    if (!FImage || FImage->isNull()) return false;
    if (!Painter.begin(FImage)) return false;
    if (FHasClip) Painter.setClipRegion(FClip);
    return true;
}

// Builds the line only if somebody listens. Values {3, 4} give "LineTo 3,4": the first separator
// is a space, later ones commas. Callers record before their visibility and image checks, so a
// call that paints nothing is still heard.
void TCanvas::Record(const char* Call, std::initializer_list<int> Values, const std::string& Text) const
{
    if (!FRecorder) return;
    std::string line = Call;
    const char* separator = " ";
    for (int v : Values) {
        line += separator + std::to_string(v);
        separator = ",";
    }
    if (!Text.empty()) line += " " + Text;
    FRecorder(line);
}

// pmNop leaves the picture as it is, so it counts as invisible just like psClear.
bool TCanvas::PenVisible() const { return FPen.Style() != psClear && FPen.Mode() != pmNop; }

void TCanvas::SetPenMix(QPainter& Painter) const
{
    const PenMix mix = PenMixOf(FPen.Mode(), FPen.Color());
    Painter.setCompositionMode(mix.Mode);
    // Width 0 is Qt's cosmetic pen: one pixel wide under any transform.
    Painter.setPen(QPen(mix.Color, 0));
    Painter.setBrush(Qt::NoBrush);
}

void TCanvas::DrawPixels(QPainter& Painter, const std::vector<TPoint>& Pixels) const
{
    if (Pixels.empty()) return;
    QPolygon points(static_cast<int>(Pixels.size()));
    for (std::size_t i = 0; i < Pixels.size(); ++i)
        points.setPoint(static_cast<int>(i), Pixels[i].X, Pixels[i].Y);
    Painter.drawPoints(points);
}

// Needs an image, which callers check first. With a clipping of several rectangles the result also
// covers the gaps between them; the painter still clips those, whereas direct writing would not.
TRect TCanvas::PaintBounds() const
{
    QRect bounds = FImage->rect();
    if (FHasClip) bounds &= FClip.boundingRect();
    return FromQRect(bounds);
}

bool TCanvas::WritesDirectly() const
{
    // A painter open on the image rules out writing to its memory behind it.
    if (!FImage || FImage->isNull() || FImage->paintingActive()) return false;
    switch (FImage->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: break;
    default: return false;
    }
    // With one rectangle PaintBounds is exactly the clipping, so limiting to the bounds is all the
    // clipping needed. An empty clipping has no rectangles and passes too: its bounds are empty
    // and nothing gets written.
    return !FHasClip || FClip.rectCount() <= 1;
}

void TCanvas::WritePixels(const TPoint* Pixels, std::size_t Count, std::uint32_t Rgb)
{
    // Every pixel lies inside PaintBounds; all three formats hold an opaque
    // colour as 0xffRRGGBB.
    uchar* bits = FImage->bits();
    // The row stride is in bytes, so the row offset is added before the cast to 32-bit pixels.
    const qsizetype line = FImage->bytesPerLine();
    for (std::size_t i = 0; i < Count; ++i)
        reinterpret_cast<std::uint32_t*>(bits + Pixels[i].Y * line)[Pixels[i].X] = Rgb;
}

// Right and bottom are exclusive: columns 2 to 9 against bounds 0 to 5 fill columns 2, 3 and 4. A
// rectangle outside the bounds, or with swapped corners, writes nothing, so callers normalise
// first.
void TCanvas::WriteRect(const TRect& R, std::uint32_t Rgb)
{
    const TRect bounds = PaintBounds();
    const int left = std::max(R.Left, bounds.Left), right = std::min(R.Right, bounds.Right);
    const int top = std::max(R.Top, bounds.Top), bottom = std::min(R.Bottom, bounds.Bottom);
    if (left >= right || top >= bottom) return;
    uchar* bits = FImage->bits();
    const qsizetype line = FImage->bytesPerLine();
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bits + y * line);
        std::fill(row + left, row + right, Rgb);
    }
}

void TCanvas::PreparePen(QPainter& Painter) const
{
    if (FPen.Width() > 1) {
        // Wide pens are geometric: solid, round caps and joins, both ends drawn.
        const PenMix mix = PenMixOf(FPen.Mode(), FPen.Color());
        Painter.setCompositionMode(mix.Mode);
        Painter.setPen(QPen(mix.Color, FPen.Width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        return;
    }
    SetPenMix(Painter);
}

// Expects PreparePen to have set up the painter for the same pen. A thin line is turned into its
// own list of pixels, which keeps the last-pixel rule and the dash pattern out of Qt's hands; the
// buffer is emptied for each segment so that a mixing pen is applied segment by segment.
void TCanvas::PenLine(QPainter& Painter, TPoint From, TPoint To)
{
    if (FPen.Width() > 1) {
        Painter.drawLine(From.X, From.Y, To.X, To.Y);
        return;
    }
    FLinePixels.clear();
    AppendLinePixels(From, To, FPen.Style(), FStyleStep, PaintBounds(), FLinePixels);
    DrawPixels(Painter, FLinePixels);
}

void TCanvas::PenLines(const TPoint* Points, std::size_t Count)
{
    if (Count < 2 || !PenVisible() || !FImage || FImage->isNull()) return;
    const PenMix mix = PenMixOf(FPen.Mode(), FPen.Color());
    if (FPen.Width() <= 1 && mix.Mode == QPainter::CompositionMode_SourceOver) {
        // An opaque pen that replaces what is there: the order of the pixels
        // does not matter, so the whole line is drawn at once.
        const TRect bounds = PaintBounds();
        FLinePixels.clear();
        for (std::size_t i = 1; i < Count; ++i)
            AppendLinePixels(Points[i - 1], Points[i], FPen.Style(), FStyleStep, bounds, FLinePixels);
        if (FLinePixels.empty()) return;
        // Asked before a painter is opened here, since an open one would make the answer false.
        if (WritesDirectly()) {
            WritePixels(FLinePixels.data(), FLinePixels.size(), mix.Color.rgba());
            return;
        }
        QPainter painter;
        if (!BeginPaint(painter)) return;
        SetPenMix(painter);
        DrawPixels(painter, FLinePixels);
        return;
    }
    // Mixing pens draw segment by segment, each pixel as often as a
    // segment covers it.
    QPainter painter;
    if (!BeginPaint(painter)) return;
    PreparePen(painter);
    for (std::size_t i = 1; i < Count; ++i)
        PenLine(painter, Points[i - 1], Points[i]);
}

// The pen position moves even when nothing can be drawn. The dash step is not reset, unlike in
// Polyline and Polygon, so a styled line made of several LineTo calls does not restart its pattern
// at each one.
void TCanvas::LineTo(int X, int Y)
{
    Record("LineTo", {X, Y});
    const TPoint line[] = {FPenPos, {X, Y}};
    PenLines(line, 2);
    FPenPos = {X, Y};
}

// An empty list leaves the pen position alone; a single point draws nothing but still moves it.
void TCanvas::Polyline(const std::vector<TPoint>& Points)
{
    Record("Polyline", {static_cast<int>(Points.size())});
    if (Points.empty()) return;
    FStyleStep = 0;
    PenLines(Points.data(), Points.size());
    FPenPos = Points.back();
}

// Fills first, then outlines. The pen position is neither used nor changed.
void TCanvas::Polygon(const std::vector<TPoint>& Points)
{
    Record("Polygon", {static_cast<int>(Points.size())});
    if (Points.size() < 2) return;
    QPainter painter;
    if (!BeginPaint(painter)) return;
    if (BrushVisible()) {
        QPolygon polygon;
        for (const TPoint& p : Points)
            polygon << QPoint(p.X, p.Y);
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrushToQBrush(FBrush));
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    if (PenVisible()) {
        FStyleStep = 0;
        // Set after the fill, because the pen's mixing mode would otherwise apply to the brush as
        // well.
        PreparePen(painter);
        // The modulo closes the shape: three points give the segments 0 to 1, 1 to 2 and 2 to 0.
        for (std::size_t i = 0; i < Points.size(); ++i)
            PenLine(painter, Points[i], Points[(i + 1) % Points.size()]);
    }
}

// For R = 10, 10, 20, 20 and W = 3 the result is 9, 9, 21, 21: the left band covers columns 9 to
// 11, centred on 10, and the right band 18 to 20, centred on 19, the last column of R. An even W =
// 2 gives 9, 9, 20, 20, with the extra pixel on the outer side at the left and top.
TRect TCanvas::RectangleOutline(const TRect& R, int W) const
{
    // The outline is centred on the rectangle's edge (inside it for an
    // inside-frame pen); its bands never overlap, so mixing pens draw every
    // pixel once.
    if (FPen.Style() != psInsideFrame && W > 1)
        return {R.Left - W / 2, R.Top - W / 2, R.Right - 1 + (W + 1) / 2, R.Bottom - 1 + (W + 1) / 2};
    return R;
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    Record("Rectangle", {X1, Y1, X2, Y2});
    const TRect r = NormalizeRect({X1, Y1, X2, Y2});
    // Tried before the painter is opened, as direct writing needs the image free of one.
    if (FillsDirectly(r)) return;
    QPainter painter;
    if (!BeginPaint(painter)) return;
    if (!PenVisible()) {
        // GDI fills where the missing outline's inside would be: one pixel
        // short on the right and at the bottom.
        if (BrushVisible())
            painter.fillRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1), BrushToQBrush(FBrush));
        return;
    }
    // A pen width of 0 still draws a one-pixel outline.
    const int w = std::max(1, FPen.Width());
    const TRect outer = RectangleOutline(r, w);
    // The fill stops where the outline begins, so a mixing pen meets the earlier picture and not
    // the fresh fill. A pen too thick for the rectangle leaves no inside, and the fill is skipped.
    const TRect inner{outer.Left + w, outer.Top + w, outer.Right - w, outer.Bottom - w};
    if (BrushVisible() && inner.Width() > 0 && inner.Height() > 0)
        painter.fillRect(ToQRect(inner), BrushToQBrush(FBrush));
    const PenMix mix = PenMixOf(FPen.Mode(), FPen.Color());
    painter.setCompositionMode(mix.Mode);
    for (const QRect& band : FrameBands(outer, w))
        painter.fillRect(band, mix.Color);
}

// Each false is returned before the first write, so Rectangle can start over with the painter.
// True means finished, which includes having nothing to draw.
bool TCanvas::FillsDirectly(const TRect& R)
{
    // What Rectangle paints below, written straight into the image when
    // every part is an opaque colour that replaces what is there.
    if (!WritesDirectly()) return false;
    const bool solid = FBrush.Style() == bsSolid;
    if (!PenVisible()) {
        if (!BrushVisible()) return true;
        // Hatched brushes need the painter, and so do rectangles under two pixels wide or high,
        // where the shortened fill would be empty.
        if (!solid || R.Width() < 2 || R.Height() < 2) return false;
        WriteRect({R.Left, R.Top, R.Right - 1, R.Bottom - 1}, ToQColor(FBrush.Color()).rgba());
        return true;
    }
    const PenMix mix = PenMixOf(FPen.Mode(), FPen.Color());
    if (mix.Mode != QPainter::CompositionMode_SourceOver || (BrushVisible() && !solid)) return false;
    const int w = std::max(1, FPen.Width());
    const TRect outer = RectangleOutline(R, w);
    const TRect inner{outer.Left + w, outer.Top + w, outer.Right - w, outer.Bottom - w};
    if (BrushVisible() && inner.Width() > 0 && inner.Height() > 0) WriteRect(inner, ToQColor(FBrush.Color()).rgba());
    for (const QRect& band : FrameBands(outer, w))
        WriteRect(FromQRect(band), mix.Color.rgba());
    return true;
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    Record("Ellipse", {X1, Y1, X2, Y2});
    const TRect r = NormalizeRect({X1, Y1, X2, Y2});
    QPainter painter;
    if (!BeginPaint(painter) || r.Width() < 1 || r.Height() < 1) return;
    // Qt's outline reaches one pixel beyond the width it is given, so a rectangle 10 wide is
    // passed as 9 and its outline ends in the tenth column.
    const QRect bounds(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    if (BrushVisible()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrushToQBrush(FBrush));
        painter.drawEllipse(bounds);
    }
    // The outline is a separate pass so that the pen's mode does not touch the fill.
    if (PenVisible()) {
        const PenMix mix = PenMixOf(FPen.Mode(), FPen.Color());
        painter.setCompositionMode(mix.Mode);
        painter.setPen(QPen(mix.Color, FPen.Width() > 1 ? FPen.Width() : 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(bounds);
    }
}

void TCanvas::FillRect(const TRect& R)
{
    Record("FillRect", {R.Left, R.Top, R.Right, R.Bottom});
    if (!BrushVisible()) return;
    if (FBrush.Style() == bsSolid && WritesDirectly()) {
        WriteRect(NormalizeRect(R), ToQColor(FBrush.Color()).rgba());
        return;
    }
    QPainter painter;
    if (!BeginPaint(painter)) return;
    painter.fillRect(ToQRect(NormalizeRect(R)), BrushToQBrush(FBrush));
}

// The frame is one pixel wide and takes the brush's colour alone; its style is not consulted, so a
// bsClear brush still draws one.
void TCanvas::FrameRect(const TRect& R)
{
    Record("FrameRect", {R.Left, R.Top, R.Right, R.Bottom});
    QPainter painter;
    if (!BeginPaint(painter)) return;
    for (const QRect& band : FrameBands(NormalizeRect(R), 1))
        painter.fillRect(band, ToQColor(FBrush.Color()));
}

void TCanvas::InvertRect(const TRect& R)
{
    QPainter painter;
    if (!BeginPaint(painter)) return;
    // XOR with white turns a channel value c into 255 − c, so a second call restores the colours.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(ToQRect(NormalizeRect(R)), QColor(255, 255, 255));
}

void TCanvas::DrawFocusRect(const TRect& R)
{
    Record("DrawFocusRect", {R.Left, R.Top, R.Right, R.Bottom});
    QPainter painter;
    if (!BeginPaint(painter)) return;
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(QColor(255, 255, 255), 0));
    DrawPixels(painter, FocusFramePixels(NormalizeRect(R)));
}

void TCanvas::FillRgn(const TRegion& Region)
{
    QPainter painter;
    if (!BrushVisible() || !BeginPaint(painter)) return;
    const QBrush brush = BrushToQBrush(FBrush);
    // The rectangles of a QRegion do not overlap, so each pixel is filled once.
    for (const QRect& r : Region.ToQRegion())
        painter.fillRect(r, brush);
}

void TCanvas::FrameRgn(const TRegion& Region, int Width, int Height)
{
    // The frame is the part of the region that the region shrunk by
    // Width, Height does not cover.
    QRegion inner = Region.ToQRegion();
    // A pixel stays in the inner part only if its neighbours Width to either side and Height above
    // and below are in the region too. A 10 by 10 square with Width 2 and Height 1 keeps columns 2
    // to 7 and rows 1 to 8, leaving a frame two columns wide and one row high.
    inner &= Region.ToQRegion().translated(Width, 0);
    inner &= Region.ToQRegion().translated(-Width, 0);
    inner &= Region.ToQRegion().translated(0, Height);
    inner &= Region.ToQRegion().translated(0, -Height);
    QPainter painter;
    if (!BeginPaint(painter)) return;
    const QBrush brush = BrushToQBrush(FBrush);
    for (const QRect& r : Region.ToQRegion().subtracted(inner))
        painter.fillRect(r, brush);
}

// Works without an image. Empty text measured by the font has width 0 but the full line height.
TSize TCanvas::TextExtent(const std::string& Text) const
{
    if (FMeasurer) return FMeasurer(Text);
    const QFontMetrics metrics(FFont.ToQFont());
    return {metrics.horizontalAdvance(QString::fromStdString(Text)), metrics.height()};
}

void TCanvas::TextOut(int X, int Y, const std::string& Text)
{
    Record("TextOut", {X, Y}, Text);
    const QString text = QString::fromStdString(Text);
    const QFont font = FFont.ToQFont();
    const QFontMetrics metrics(font);
    // Comes from TextExtent so that a set measurer governs both the background's width and the pen
    // advance; the glyphs and the background's height still follow the real font.
    const int width = TextExtent(Text).cx;
    QPainter painter;
    if (BeginPaint(painter)) {
        // Moving the origin first makes the rotation turn about X, Y. Orientation counts tenths of
        // a degree anticlockwise while Qt turns clockwise, so 900 becomes rotate(-90).
        painter.translate(X, Y);
        if (FFont.Orientation() != 0) painter.rotate(-FFont.Orientation() / 10.0);
        if (BrushVisible()) painter.fillRect(QRect(0, 0, width, metrics.height()), ToQColor(FBrush.Color()));
        painter.setFont(font);
        painter.setPen(ToQColor(FFont.Color()));
        // Qt places text by its baseline, so the ascent is added to put the top of the cell at the
        // origin.
        painter.drawText(0, metrics.ascent(), text);
    }
    // Done outside the painting branch, so the pen advances even without an image.
    FPenPos = {X + width, Y};
}

// The background covers the whole of R and not just the text's cell, and the pen position stays
// where it was.
void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text)
{
    Record("TextRect", {R.Left, R.Top, R.Right, R.Bottom, X, Y}, Text);
    const QFont font = FFont.ToQFont();
    const QFontMetrics metrics(font);
    QPainter painter;
    if (!BeginPaint(painter)) return;
    const QRect rect = ToQRect(R);
    // Intersecting keeps a selected clipping in force; without one there is nothing to narrow, and
    // R becomes the clipping.
    painter.setClipRect(rect, FHasClip ? Qt::IntersectClip : Qt::ReplaceClip);
    if (BrushVisible()) painter.fillRect(rect, ToQColor(FBrush.Color()));
    painter.setFont(font);
    painter.setPen(ToQColor(FFont.Color()));
    painter.drawText(X, Y + metrics.ascent(), QString::fromStdString(Text));
}

TColor TCanvas::Pixel(int X, int Y) const
{
    if (!FImage || !FImage->rect().contains(X, Y)) return -1;
    if (FHasClip && !FClip.contains(QPoint(X, Y))) return -1;
    return FromQRgb(FImage->pixel(X, Y));
}

void TCanvas::SetPixel(int X, int Y, TColor Color)
{
    if (WritesDirectly()) {
        const TPoint pixel{X, Y};
        // WritePixels does no bounds check of its own, so a pixel outside the image or clipping
        // has to be stopped here.
        if (PaintBounds().Contains(pixel)) WritePixels(&pixel, 1, ToQColor(Color).rgba());
        return;
    }
    QPainter painter;
    if (BeginPaint(painter)) painter.fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Canvas, const TRect& Source)
{
    if (!Canvas.FImage) return;
    const QRect source = ToQRect(NormalizeRect(Source));
    // Copying within one image reads the source before it is overwritten.
    const QImage copy = Canvas.FImage == FImage ? FImage->copy(source) : QImage();
    QPainter painter;
    if (!BeginPaint(painter)) return;
    SetCopyComposition(painter, FCopyMode);
    if (copy.isNull())
        painter.drawImage(ToQRect(NormalizeRect(Dest)), *Canvas.FImage, source);
    else
        painter.drawImage(ToQRect(NormalizeRect(Dest)), copy);
}

void TCanvas::Draw(int X, int Y, const QImage& Image)
{
    QPainter painter;
    if (!BeginPaint(painter)) return;
    SetCopyComposition(painter, FCopyMode);
    painter.drawImage(X, Y, Image);
}

void TCanvas::Draw(int X, int Y, const TCanvas& Source)
{
    if (Source.FImage) Draw(X, Y, *Source.FImage);
}

void TCanvas::DrawMasked(int X, int Y, const QImage& Image)
{
    Record("DrawMasked", {X, Y});
    QPainter painter;
    if (!BeginPaint(painter)) return;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(X, Y, Image);
}

void TCanvas::StretchDraw(const TRect& Dest, const QImage& Image)
{
    QPainter painter;
    if (!BeginPaint(painter)) return;
    SetCopyComposition(painter, FCopyMode);
    // Swapped corners in Dest are put in order first, so they do not mirror the picture.
    painter.drawImage(ToQRect(NormalizeRect(Dest)), Image);
}

// Gives the bounding box, cut to the image. For a clipping with holes or several parts, some
// pixels inside it cannot be drawn on.
TRect TCanvas::ClipRect() const
{
    if (!FImage) return {};
    const QRect whole = FImage->rect();
    return FromQRect(FHasClip ? FClip.boundingRect().intersected(whole) : whole);
}

// A null pointer lifts the clipping, while an empty region keeps one that blocks all painting.
void TCanvas::SelectClipRgn(const TRegion* Region)
{
    FHasClip = Region != nullptr;
    FClip = Region ? Region->ToQRegion() : QRegion();
}

bool TCanvas::GetClipRgn(TRegion& Region) const
{
    if (FHasClip) Region = TRegion(FClip);
    return FHasClip;
}

// Without a clipping it starts from the whole image: on one 100 wide, columns 50 to 150 leave 50
// to 100. If nothing is left, FHasClip is still true and painting stays blocked until the clipping
// is replaced or lifted.
void TCanvas::IntersectClipRect(const TRect& R)
{
    const QRegion current = FHasClip ? FClip : QRegion(FImage ? FImage->rect() : QRect());
    FClip = current.intersected(ToQRect(NormalizeRect(R)));
    FHasClip = true;
}

// Cutting a hole from the middle of the image leaves four rectangles, after which WritesDirectly
// refuses and drawing goes through the painter.
void TCanvas::ExcludeClipRect(const TRect& R)
{
    const QRegion current = FHasClip ? FClip : QRegion(FImage ? FImage->rect() : QRect());
    FClip = current.subtracted(ToQRect(NormalizeRect(R)));
    FHasClip = true;
}

} // namespace platform
