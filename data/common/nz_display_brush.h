#pragma once
// The display's brush: it remembers its colour apart from the brush's own,
// so a clear brush (bsClear) can be given a colour without losing its style,
// and paints with that colour once it is made solid again.

#include "platform/graphics/brush.h"

class TNZDisplayBrush : public platform::TBrush {
    PLATFORM_CLASS(TNZDisplayBrush, platform::TBrush)
public:
    TNZDisplayBrush() = default;

    platform::TColor Color() const { return FDisplayColor; }
    // Also the brush's own colour unless the brush is clear.
    void SetColor(platform::TColor Value);
    platform::TBrushStyle Style() const { return platform::TBrush::Style(); }
    // A style other than bsClear paints with the remembered colour.
    void SetStyle(platform::TBrushStyle Value);
    // From a brush: only its colour is remembered; anything else goes to the
    // brush's own Assign.
    void Assign(platform::TPersistent* Source) override;

private:
    platform::TColor FDisplayColor = platform::clWhite;
};
