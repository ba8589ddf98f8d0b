/*
 * Gives the glyph pictures an owner's colours, one image list for each look of a button.
 * LoadAndRecolor fills the lists with the sheet's key colours and then sends each list through
 * RecolorImages, which replaces every pixel by the colour its key stands for. Loading has to come
 * first, because the mapping recognises nothing but the key colours.
 */
#include "scope/toolbars/button_images.h"

#include <algorithm>
#include <vector>

#include "scope/display/display_host.h"
#include "scope/toolbars/glyph_sheet.h"

using namespace platform;

std::uint32_t NZColorToPixel(TColor AColor)
{
    const auto c = static_cast<std::uint32_t>(ColorToRGB(AColor));
    // The lowest byte moves to the top and the top one down, while green stays: 0x0000FF (red as a
    // TColor) becomes 0xFF0000.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

std::uint32_t NZTransparentKey(std::initializer_list<std::uint32_t> AUsed)
{
    std::uint32_t key = 0xFFFFFE;
    // If 0xFFFFFE and 0xFFFFFF are both used, the key becomes 0x1000000, which no 24-bit colour
    // can equal.
    while (std::find(AUsed.begin(), AUsed.end(), key) != AUsed.end())
        ++key;
    return key;
}

namespace {

std::uint32_t MidPoint(std::uint32_t A, std::uint32_t B)
{
    std::uint32_t result = 0;
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((A >> shift) & 0xFF), b = static_cast<int>((B >> shift) & 0xFF);
        // Works per channel and rounds the half difference down, so 0xFF and 0x00 give 0 + 255 / 2
        // = 0x7F.
        result |= static_cast<std::uint32_t>(std::min(a, b) + std::abs(a - b) / 2) << shift;
    }
    return result;
}

} // namespace

TNZDisplayButtonImages::TNZDisplayButtonImages(INZDisplayHost* ADisplay)
    : FDisplay(ADisplay),
      FButtonsUp(std::make_unique<TImageList>(NZGlyphSize, NZGlyphSize)),
      FButtonsDisabled(std::make_unique<TImageList>(NZGlyphSize, NZGlyphSize)),
      FButtonsDown(std::make_unique<TImageList>(NZGlyphSize, NZGlyphSize)),
      FButtonsMouse(std::make_unique<TImageList>(NZGlyphSize, NZGlyphSize))
{}

void TNZDisplayButtonImages::LoadImages()
{
    const std::unique_ptr<TBitmap> sheet = NZButtonGlyphSheet();
    for (TImageList* list : {FButtonsUp.get(), FButtonsDisabled.get(), FButtonsDown.get(), FButtonsMouse.get()}) {
        // Without the clear, another load would add its images behind the old ones.
        list->Clear();
        list->AddMasked(*sheet, clBlack);
    }
}

void TNZDisplayButtonImages::RecolorImages(TImageList* AList, TColor AGlyphColor, bool AKeepBlue, TColor AButtonColor,
                                           TColor ABorderColor)
{
    const std::uint32_t g = NZColorToPixel(AGlyphColor), bd = NZColorToPixel(ABorderColor);
    const std::uint32_t bt = NZColorToPixel(AButtonColor), bg = NZColorToPixel(FDisplay->Color());
    const std::uint32_t mid = MidPoint(g, bt);
    // The key must differ from every colour a pixel can be mapped to, or that colour would turn
    // transparent as well.
    const std::uint32_t key = NZTransparentKey({g, bd, bg, mid, bt});
    for (int i = 0; i < AList->Count(); ++i)
        AList->MapPixels(i, [&](std::uint32_t AIn) -> std::uint32_t {
            // What the list shows there over a black work bitmap.
            const std::uint32_t p = (AIn >> 24) == 0 ? 0 : (AIn & 0xFFFFFF);
            std::uint32_t v;
            if (p == 0xFFFFFF)
                v = g;
            else if (p == 0x808080 || (AKeepBlue && p == 0x0000FF))
                v = bd;
            else if (p == 0xC0C0C0)
                v = mid;
            else if (p == 0)
                v = bt;
            else
                v = key;
            // The key is the list's mask: those pixels are transparent.
            return v == key ? 0u : (0xFF000000u | (v & 0xFFFFFF));
        });
}

void TNZDisplayButtonImages::LoadAndRecolor(const TNZButtonLookColors& C)
{
    // Recolouring twice without a reload goes wrong: a black glyph colour, for instance, would be
    // taken for the face in the second pass.
    LoadImages();
    RecolorImages(FButtonsMouse.get(), C.Glyph, true, C.MouseOverButton, C.MouseOverBorder);
    RecolorImages(FButtonsDown.get(), C.Glyph, true, C.MouseDownButton, C.MouseDownBorder);
    RecolorImages(FButtonsUp.get(), C.Glyph, true, C.Button, C.Border);
    RecolorImages(FButtonsDisabled.get(), C.Disabled, false, C.Button, C.Disabled);
}
