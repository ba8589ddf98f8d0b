#pragma once
// TNZDisplayButtonImages: the four looks of the display's button glyphs
// (normal, hovered, pressed, disabled), each an image list loaded from the
// glyph sheet and recoloured from the sheet's key colours into the owner's
// colours. Every toolbar and legend owns its own set, so each can have its
// own colours.

#include <memory>

#include "platform/graphics/image_list.h"

class INZDisplayHost;

// The colours of the four looks an owner chooses.
struct TNZButtonLookColors {
    platform::TColor Glyph, Button, Border, MouseOverButton, MouseOverBorder, MouseDownButton, MouseDownBorder,
        Disabled;
};

class TNZDisplayButtonImages {
public:
    explicit TNZDisplayButtonImages(INZDisplayHost* ADisplay);

    platform::TImageList* ButtonsUp() const { return FButtonsUp.get(); }
    platform::TImageList* ButtonsDisabled() const { return FButtonsDisabled.get(); }
    platform::TImageList* ButtonsDown() const { return FButtonsDown.get(); }
    platform::TImageList* ButtonsMouse() const { return FButtonsMouse.get(); }

    // Clears the four lists and loads the sheet into each, black as the
    // mask colour.
    void LoadImages();
    // Recolours every image of AList: white to the glyph colour, gray (and
    // blue when AKeepBlue) to the border colour, silver to the midpoint of
    // glyph and button colour, black to the button colour, everything else
    // (the red corners, blue when not kept) transparent.
    void RecolorImages(platform::TImageList* AList, platform::TColor AGlyphColor, bool AKeepBlue,
                       platform::TColor AButtonColor, platform::TColor ABorderColor);

    // Loads the sheet and recolours the four lists as every owner does:
    // hovered, pressed and normal keep their blue marks as border; the
    // disabled look is the disabled colour on the normal face, without them.
    void LoadAndRecolor(const TNZButtonLookColors& AColors);

private:
    INZDisplayHost* FDisplay;
    std::unique_ptr<platform::TImageList> FButtonsUp, FButtonsDisabled, FButtonsDown, FButtonsMouse;
};

// The 32-bit pixel value of a colour (red and blue bytes swapped).
std::uint32_t NZColorToPixel(platform::TColor AColor);
// The transparent key of a recolouring: the first value from 0xFFFFFE
// upwards that is none of the given pixel values.
std::uint32_t NZTransparentKey(std::initializer_list<std::uint32_t> AUsed);
