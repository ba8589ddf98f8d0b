/*
 * Holds the settings for how highlighted elements, the mouse-hit point and the trails look, and
 * tells the display when they change. TNZDisplayHighlighting owns one settings object per kind of
 * element; these get the display itself, not their container, so each reports to it directly
 * through HighlightingChanged. The trails stand apart and ask for a plain refresh instead. The
 * containers and the trails share the control's lock, so the control must exist before they are
 * built.
 */
#include "scope/display/highlighting.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"

using namespace platform;

const TClassInfo& TNZDisplayItemHighlighting::StaticClassInfo()
{
    using C = TNZDisplayItemHighlighting;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZDisplayItemHighlighting")
            .Property("HiglightLegendButton", &C::HiglightLegendButton, &C::SetHiglightLegendButton)
            .Default(true)
            .Property("HiglightFromLegend", &C::HiglightFromLegend, &C::SetHiglightFromLegend)
            .Default(true)
            .Property("HiglightFromMouse", &C::HiglightFromMouse, &C::SetHiglightFromMouse)
            .Default(true)
            .Property("Color", &C::Color, &C::SetColor)
            .Default(0xFF00)
            .Build();
    return info;
}

// AFromMouse gives the starting value of HiglightFromMouse, whose published default in this class
// is true. A kind that starts with another value needs its own published default, as
// TNZChannelItemHighlighting declares with false.
TNZDisplayItemHighlighting::TNZDisplayItemHighlighting(INZDisplayHost* AOwner, bool AFromMouse)
    : TNZDisplayPersistent(AOwner), FHiglightFromMouse(AFromMouse)
{}

void TNZDisplayItemHighlighting::PropertyChanged() { FOwner->HighlightingChanged(); }

const TClassInfo& TNZChannelItemHighlighting::StaticClassInfo()
{
    using C = TNZChannelItemHighlighting;
    static const TClassInfo& info = TClassBuilder<C>("TNZChannelItemHighlighting")
                                        .Property("HiglightFromMouse", &C::HiglightFromMouse, &C::SetHiglightFromMouse)
                                        .Default(false)
                                        .Build();
    return info;
}

const TClassInfo& TNZDisplayOptionalHighlighting::StaticClassInfo()
{
    using C = TNZDisplayOptionalHighlighting;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayOptionalHighlighting")
                                        .Property("Enabled", &C::Enabled, &C::SetEnabled)
                                        .Default(true)
                                        .Property("Color", &C::Color, &C::SetColor)
                                        .Default(255)
                                        .Build();
    return info;
}

// PointLabel is an object with properties of its own, so it is published without a default, while
// UseChannelColor has a plain one.
const TClassInfo& TNZChannelMouseHitPoint::StaticClassInfo()
{
    using C = TNZChannelMouseHitPoint;
    static const TClassInfo& info = TClassBuilder<C>("TNZChannelMouseHitPoint")
                                        .Property("PointLabel", &C::PointLabel, &C::SetPointLabel)
                                        .Property("UseChannelColor", &C::UseChannelColor, &C::SetUseChannelColor)
                                        .Default(true)
                                        .Build();
    return info;
}

TNZChannelMouseHitPoint::TNZChannelMouseHitPoint(INZDisplayHost* AOwner)
    : TNZDisplayOptionalHighlighting(AOwner), FPointLabel(std::make_unique<TNZOptionalLabel>(this, FLock))
{
    // The text is set before the handler is attached, so building the label does not call
    // HighlightingChanged on a display that may still be under construction.
    FPointLabel->SetText("%X : %Y");
    FPointLabel->SetOnChange([this](TObject*) { FOwner->HighlightingChanged(); });
}

TNZChannelMouseHitPoint::~TNZChannelMouseHitPoint()
{
    // The label's notifications end with this object.
    FPointLabel->SetOnChange({});
}

// Value is copied into the existing label and the label object is not replaced, so the pointer
// held here stays the same and the caller keeps Value. The display is told even when both labels
// were already equal.
void TNZChannelMouseHitPoint::SetPointLabel(TNZOptionalLabel* Value)
{
    FPointLabel->Assign(Value);
    FOwner->HighlightingChanged();
}

// Makes the same report as the label's OnChange handler, so a changed setting and a changed label
// text reach the display by one route.
void TNZChannelMouseHitPoint::PropertyChanged() { FOwner->HighlightingChanged(); }

const TClassInfo& TNZDisplayHighlighting::StaticClassInfo()
{
    using C = TNZDisplayHighlighting;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayHighlighting")
                                        .Property("Channels", &C::Channels, &C::SetChannels)
                                        .Property("ChannelLinks", &C::ChannelLinks, &C::SetChannelLinks)
                                        .Property("Markers", &C::Markers, &C::SetMarkers)
                                        .Property("Zones", &C::Zones, &C::SetZones)
                                        .Property("Ellipses", &C::Ellipses, &C::SetEllipses)
                                        .Property("Cursors", &C::Cursors, &C::SetCursors)
                                        .Property("Labels", &C::Labels, &C::SetLabels)
                                        .Property("CursorLinks", &C::CursorLinks, &C::SetCursorLinks)
                                        .Property("MouseHitPoint", &C::MouseHitPoint, &C::SetMouseHitPoint)
                                        .Build();
    return info;
}

// The base class takes the control as owner and its lock, while FOwner keeps the host interface,
// which is needed later for HighlightingChanged.
TNZDisplayHighlighting::TNZDisplayHighlighting(INZDisplayHost* AOwner)
    : TRQPersistent(AOwner->Control(), AOwner->Control()->Lock()), FOwner(AOwner)
{
    FChannels = std::make_unique<TNZChannelItemHighlighting>(AOwner);
    FChannelLinks = std::make_unique<TNZChannelItemHighlighting>(AOwner);
    FMarkers = std::make_unique<TNZDisplayItemHighlighting>(AOwner);
    FCursors = std::make_unique<TNZDisplayItemHighlighting>(AOwner);
    FZones = std::make_unique<TNZDisplayItemHighlighting>(AOwner);
    FEllipses = std::make_unique<TNZDisplayItemHighlighting>(AOwner);
    FCursorLinks = std::make_unique<TNZDisplayItemHighlighting>(AOwner);
    FLabels = std::make_unique<TNZDisplayItemHighlighting>(AOwner);
    FMouseHitPoint = std::make_unique<TNZChannelMouseHitPoint>(AOwner);
}

// Releasing the parts in the body fixes their order whatever the order of the member declarations,
// and it happens while FOwner and the base class are still intact. The mouse-hit point goes first,
// together with its label.
TNZDisplayHighlighting::~TNZDisplayHighlighting()
{
    FMouseHitPoint.reset();
    FLabels.reset();
    FChannels.reset();
    FChannelLinks.reset();
    FMarkers.reset();
    FEllipses.reset();
    FZones.reset();
    FCursors.reset();
    FCursorLinks.reset();
}

// Assigns into the part that already exists, so pointers to it held elsewhere stay valid. The
// display is told once after the whole assignment, and also when nothing differed. Part must be
// one of this object's own settings objects, since Value is only read as the source.
void TNZDisplayHighlighting::Copy(TPersistent* Part, TPersistent* Value)
{
    Part->Assign(Value);
    FOwner->HighlightingChanged();
}

const TClassInfo& TNZDisplayTrails::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayTrails>("TNZDisplayTrails")
                                        .Property("Color", &TNZDisplayTrails::Color, &TNZDisplayTrails::SetColor)
                                        .Default(0xFFFFFF)
                                        .Property("Font", &TNZDisplayTrails::Font, &TNZDisplayTrails::SetFont)
                                        .Build();
    return info;
}

// The font gets its name, size and colour before OnChange is attached, so these first values
// request no refresh; later changes to the font do. The handler captures this object, which also
// holds the font, so AScope has to outlive the trails.
TNZDisplayTrails::TNZDisplayTrails(INZDisplayHost* AScope)
    : TRQPersistent(AScope->Control(), AScope->Control()->Lock()), FScope(AScope)
{
    FFont.SetName("Arial");
    FFont.SetSize(8);
    FFont.SetColor(clWhite);
    FFont.OnChange = [this](TObject*) { FScope->InvalidateRefresh(); };
}

// The refresh is passed to the lock's Setter as a callback instead of being called here, the same
// pattern the display elements use for their name and visibility.
void TNZDisplayTrails::SetColor(TColor Value)
{
    FLock->Setter(FColor, Value, [this] { FScope->InvalidateRefresh(); });
}
