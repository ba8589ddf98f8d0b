#pragma once
// TPen: the class library's pen settings (colour, width, style, raster mode),
// with OnChange fired whenever a setting changes, Assign included. Drawing
// with it is the canvas's business.

#include <cstdint>

#include "platform/classes/method.h"
#include "platform/classes/persistent.h"

namespace platform {

// A colour: 0x00BBGGRR, or a system colour with the top byte set.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor,
};

} // namespace platform

PLATFORM_ENUM(platform::TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
              "psInsideFrame", "psUserStyle", "psAlternate")
PLATFORM_ENUM(platform::TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
              "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor",
              "pmNotXor")

namespace platform {

class TPen : public TPersistent {
    PLATFORM_CLASS(TPen, TPersistent)
public:
    TPen() = default;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);

    // From another pen: every setting, then one OnChange.
    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChange;

protected:
    void Changed();

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

} // namespace platform
