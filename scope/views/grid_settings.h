#pragma once
// Grid-line settings: how the plot area draws the lines of an axis's major
// ticks (one pen for the ordinary lines and one for the line at zero, each
// with its own visibility); the same line settings give the plot area its
// border. Every change repaints the display.

#include "platform/graphics/pen.h"
#include "scope/display/view_settings.h"

class TNZDisplayProperty : public TNZDisplayPersistent {
    PLATFORM_CLASS(TNZDisplayProperty, TNZDisplayPersistent)
public:
    using TNZDisplayPersistent::TNZDisplayPersistent;
};

class TNZVisibleDisplayProperty : public TNZDisplayProperty {
    PLATFORM_CLASS(TNZVisibleDisplayProperty, TNZDisplayProperty)
public:
    using TNZDisplayProperty::TNZDisplayProperty;
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

protected:
    bool FVisible = true;
};

class TNZDisplayGridLineSettings : public TNZVisibleDisplayProperty {
    PLATFORM_CLASS(TNZDisplayGridLineSettings, TNZVisibleDisplayProperty)
public:
    explicit TNZDisplayGridLineSettings(INZDisplayHost* AOwner);
    platform::TPen* Pen() const { return &FPen; }
    void SetPen(platform::TPen* Value) { FPen.Assign(Value); }

private:
    mutable platform::TPen FPen;
};

class TNZDisplayGridDirectionalLinesSettings : public TNZDisplayProperty {
    PLATFORM_CLASS(TNZDisplayGridDirectionalLinesSettings, TNZDisplayProperty)
public:
    // Green lines and a white zero line, both visible.
    explicit TNZDisplayGridDirectionalLinesSettings(INZDisplayHost* AOwner);
    TNZDisplayGridLineSettings* Lines() const { return &FLines; }
    void SetLines(TNZDisplayGridLineSettings* Value) { FLines.Assign(Value); }
    TNZDisplayGridLineSettings* ZeroLine() const { return &FZeroLine; }
    void SetZeroLine(TNZDisplayGridLineSettings* Value) { FZeroLine.Assign(Value); }

private:
    mutable TNZDisplayGridLineSettings FLines;
    mutable TNZDisplayGridLineSettings FZeroLine;
};
