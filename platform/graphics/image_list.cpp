/*
 * Keeps each image's mask in its alpha channel: masking turns pixels of the mask colour into 0 and
 * makes the others opaque, and drawing hands the result to the canvas. Changing an image needs a
 * valid index, since at() throws otherwise, while Draw ignores a bad one.
 */
#include "platform/graphics/image_list.h"

namespace platform {

QImage TImageList::Masked(const QImage& Image, TColor MaskColor)
{
    QImage result = Image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is dropped on both sides, so only the RGB part decides a match.
    const QRgb mask = ToQColor(MaskColor).rgb() & 0xFFFFFF;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = (line[x] & 0xFFFFFF) == mask ? 0 : (line[x] | 0xFF000000u);
    }
    return result;
}

int TImageList::AddMasked(const QImage& Sheet, TColor MaskColor)
{
    const int first = Count();
    // A sheet 50 wide with cells of 16 gives three images; the last 2 columns are dropped.
    for (int x = 0; x + FWidth <= Sheet.width(); x += FWidth)
        FImages.push_back(Masked(Sheet.copy(x, 0, FWidth, FHeight), MaskColor));
    return first;
}

void TImageList::ReplaceMasked(int Index, const QImage& Image, TColor MaskColor)
{
    FImages.at(static_cast<std::size_t>(Index)) = Masked(Image.copy(0, 0, FWidth, FHeight), MaskColor);
}

void TImageList::Replace(int Index, const QImage& Image)
{
    FImages.at(static_cast<std::size_t>(Index)) = Image.convertToFormat(QImage::Format_ARGB32);
}

void TImageList::MapPixels(int Index, const std::function<std::uint32_t(std::uint32_t Argb)>& Map)
{
    const QImage& source = Image(Index);
    // Built apart from the source, which Replace overwrites only at the end; positions outside a
    // smaller source reach Map as 0.
    QImage work(FWidth, FHeight, QImage::Format_ARGB32);
    for (int y = 0; y < work.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(work.scanLine(y));
        for (int x = 0; x < work.width(); ++x)
            out[x] = Map(x < source.width() && y < source.height() ? source.pixel(x, y) : 0);
    }
    Replace(Index, work);
}

void TImageList::Draw(TCanvas* ACanvas, int X, int Y, int Index) const
{
    if (Index < 0 || Index >= Count()) return;
    ACanvas->DrawMasked(X, Y, FImages[static_cast<std::size_t>(Index)]);
}

} // namespace platform
