/*
 * Keeps plain values behind getters that read the fields directly and setters that change them
 * through FLock, the lock inherited from the base. The cursor's setter is defined outside the
 * class; the others hand the field and the new value to FLock->Setter in one call. The legend's
 * class adds four colours in the same way and can be used wherever the basic settings are
 * expected.
 */
#pragma once
// The look of the buttons a view draws itself: enabled, the cursor over
// them, the hovered and pressed colours; the legend's scroll buttons add
// the glyph, border, face and disabled colours. Every change fires OnChange.

#include "framework/components/rq_persistent.h"
#include "platform/controls/input.h"
#include "platform/graphics/colors.h"

class TNZBasicViewButtonSettings : public TRQPersistentNotify {
    PLATFORM_CLASS(TNZBasicViewButtonSettings, TRQPersistentNotify)
public:
    using TRQPersistentNotify::TRQPersistentNotify;

    // The getters take no lock, so two of them called in a row may see values from before and
    // after another thread's change.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FLock->Setter(FEnabled, Value); }
    platform::TCursor Cursor() const { return FCursor; }
    void SetCursor(platform::TCursor Value);
    platform::TColor MouseOverBorderColor() const { return FMouseOverBorderColor; }
    void SetMouseOverBorderColor(platform::TColor Value) { FLock->Setter(FMouseOverBorderColor, Value); }
    platform::TColor MouseOverColor() const { return FMouseOverColor; }
    void SetMouseOverColor(platform::TColor Value) { FLock->Setter(FMouseOverColor, Value); }
    platform::TColor MouseDownBorderColor() const { return FMouseDownBorderColor; }
    void SetMouseDownBorderColor(platform::TColor Value) { FLock->Setter(FMouseDownBorderColor, Value); }
    platform::TColor MouseDownColor() const { return FMouseDownColor; }
    void SetMouseDownColor(platform::TColor Value) { FLock->Setter(FMouseDownColor, Value); }

protected:
    // These initial values equal the defaults registered in StaticClassInfo and must stay so: an
    // untouched object then holds just what the registration says.
    bool FEnabled = true;
    platform::TCursor FCursor = platform::crHandPoint;
    platform::TColor FMouseOverBorderColor = 0xFF00;
    platform::TColor FMouseOverColor = 0x8000;
    platform::TColor FMouseDownBorderColor = 0xFFFF;
    platform::TColor FMouseDownColor = 0x8080;
};

class TNZLegendViewButtonSettings : public TNZBasicViewButtonSettings {
    PLATFORM_CLASS(TNZLegendViewButtonSettings, TNZBasicViewButtonSettings)
public:
    using TNZBasicViewButtonSettings::TNZBasicViewButtonSettings;

    platform::TColor GlyphColor() const { return FGlyphColor; }
    void SetGlyphColor(platform::TColor Value) { FLock->Setter(FGlyphColor, Value); }
    platform::TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(platform::TColor Value) { FLock->Setter(FBorderColor, Value); }
    platform::TColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(platform::TColor Value) { FLock->Setter(FButtonColor, Value); }
    platform::TColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(platform::TColor Value) { FLock->Setter(FDisabledColor, Value); }

private:
    // Private, unlike the basic fields, so derived classes have to use the accessors. The values
    // again match the registered defaults, for example 0 for ButtonColor in both places.
    platform::TColor FGlyphColor = 0xFFFF;
    platform::TColor FBorderColor = 0x8000;
    platform::TColor FButtonColor = 0;
    platform::TColor FDisabledColor = 0x8000;
};
