#pragma once
// TImageList: the class library's image list: equal-sized images kept in
// order, each with its mask. An image is added or replaced together with a
// mask colour: its pixels of exactly that colour are transparent, so drawing
// the image leaves the canvas there as it was.

#include <cstdint>
#include <functional>
#include <vector>

#include <QImage>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"

namespace platform {

class TImageList {
public:
    TImageList(int AWidth, int AHeight) : FWidth(AWidth), FHeight(AHeight) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return static_cast<int>(FImages.size()); }
    void Clear() { FImages.clear(); }

    // Cuts Sheet into cells of the list's size, left to right (a sheet
    // narrower than one cell adds nothing), and appends them with MaskColor
    // as their mask; returns the index of the first one added.
    int AddMasked(const QImage& Sheet, TColor MaskColor);
    int AddMasked(const TBitmap& Sheet, TColor MaskColor) { return AddMasked(Sheet.Image(), MaskColor); }
    // Replaces image Index (same cell size expected) with MaskColor as mask.
    void ReplaceMasked(int Index, const QImage& Image, TColor MaskColor);
    // Replaces image Index by Image as it is: its alpha is its mask.
    void Replace(int Index, const QImage& Image);
    // Replaces each pixel of image Index by Map of it, both 32-bit ARGB
    // (alpha in the top byte; alpha 0 is transparent).
    void MapPixels(int Index, const std::function<std::uint32_t(std::uint32_t Argb)>& Map);
    // Image Index with its transparent pixels (alpha 0), ARGB 32-bit.
    const QImage& Image(int Index) const { return FImages.at(static_cast<std::size_t>(Index)); }
    // Draws image Index with its top left at (X, Y); a bad index draws nothing.
    void Draw(TCanvas* ACanvas, int X, int Y, int Index) const;

private:
    static QImage Masked(const QImage& Image, TColor MaskColor);

    int FWidth;
    int FHeight;
    std::vector<QImage> FImages;
};

} // namespace platform
