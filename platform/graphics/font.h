#pragma once
// TFont: the class library's font: name, height in pixels (negative: the
// character height without internal leading, as fonts are asked for by
// size) or size in points at 96 pixels per inch, colour, style and the
// escapement in tenths of a degree counter-clockwise. ToQFont gives the Qt
// font that draws it: without antialiasing, so text pixels are exactly the
// font colour, as on a canvas without font smoothing.

#include <string>

#include <QFont>

#include "platform/classes/set.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_object.h"

namespace platform {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

constexpr int ScreenPixelsPerInch = 96;

} // namespace platform

PLATFORM_ENUM(platform::TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")

namespace platform {

class TFont : public TGraphicsObject {
    PLATFORM_CLASS(TFont, TGraphicsObject)
public:
    TFont() = default;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { Update(FName, Value); }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { Update(FHeight, Value); }
    int Size() const;
    void SetSize(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { Update(FColor, Value); }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value) { Update(FStyle, Value); }
    int Orientation() const { return FOrientation; }
    void SetOrientation(int Value) { Update(FOrientation, Value); }

    void Assign(TPersistent* Source) override;

    QFont ToQFont() const;

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    int FOrientation = 0;
};

} // namespace platform
