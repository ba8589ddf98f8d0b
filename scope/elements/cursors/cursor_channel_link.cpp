/*
 * Draws the mark and the value text where a cursor crosses a channel, and holds the settings for
 * that look. Setters and the change events of the label, pen and brush lead to Redraw, which asks
 * the display for a refresh. DrawCrossing later reads the settings, prepares the canvas, draws the
 * marker and then writes the label over it.
 */
#include "scope/elements/cursors/cursor_channel_link.h"

#include "data/common/display_marker.h"
#include "platform/classes/typinfo.h"
#include "scope/axes/display_axis.h"
#include "scope/channels/display_channel.h"
#include "scope/display/display_host.h"

using namespace platform;

const TClassInfo& TNZDisplayCursorChannelLink::StaticClassInfo()
{
    using C = TNZDisplayCursorChannelLink;
    // The defaults given here have to agree with the field initialisers: a value equal to its
    // default is left out when the form is written, and reading then relies on the initialiser.
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayCursorChannelLink")
                                        .Property("ChannelLabel", &C::ChannelLabel, &C::SetChannelLabel)
                                        .Property("UseChannelColor", &C::UseChannelColor, &C::SetUseChannelColor)
                                        .Default(true)
                                        .Property("Pen", &C::Pen, &C::SetPen)
                                        .Property("Size", &C::Size, &C::SetSize)
                                        .Default(3)
                                        .Property("Shape", &C::Shape, &C::SetShape)
                                        .Default(TNZDisplayMarkerShape::msCircle)
                                        .Property("Brush", &C::Brush, &C::SetBrush)
                                        .Build();
    return info;
}

TNZDisplayCursorChannelLink::TNZDisplayCursorChannelLink(TCollection* Collection)
    : TNZDisplayElementChannelLink(Collection),
      FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TNZDisplayBrush>())
{
    FChannelLabel = std::make_unique<TNZDisplayLabel>(this, FLock, TNotifyEvent([this](TObject*) { Redraw(); }));
    // The value beside a crossing is written smaller than other labels.
    TFont* font = FChannelLabel->Font();
    font->SetStyle(TFontStyles{});
    // The size is relative to the label's own default, so a default of 10 would become 8.
    font->SetSize(font->Size() - 2);
    FPen->SetColor(clRed);
    FBrush->SetStyle(bsClear);
    // The handlers are attached after the colour and style are set, so these defaults raise no
    // refresh.
    FPen->OnChange = [this](TObject*) { Redraw(); };
    FBrush->OnChange = [this](TObject*) { Redraw(); };
}

TNZDisplayCursorChannelLink::~TNZDisplayCursorChannelLink()
{
    // Both handlers capture this link, so they are cleared before its members are destroyed.
    FPen->OnChange = {};
    FBrush->OnChange = {};
}

void TNZDisplayCursorChannelLink::Redraw()
{
    if (FOwner) FOwner->InvalidateRefresh();
}

void TNZDisplayCursorChannelLink::SetUseChannelColor(bool Value)
{
    FLock->Setter(FUseChannelColor, Value, [this] { Redraw(); });
}

void TNZDisplayCursorChannelLink::SetSize(std::uint32_t Value)
{
    FLock->Setter(FSize, Value, [this] { Redraw(); });
}

void TNZDisplayCursorChannelLink::SetShape(TNZDisplayMarkerShape Value)
{
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        // The comparison is made under the lock, and an unchanged shape returns without a refresh.
        // The inner scope ends before Redraw, so the refresh is requested after this hold is
        // released.
        if (Value == FShape) return;
        FShape = Value;
    }
    Redraw();
}

void TNZDisplayCursorChannelLink::DrawCrossing(const TNZScopePaintStruct& APaint, int PX, int PY, double AX, double AY,
                                               bool AVertical)
{
    TCanvas* canvas = APaint.ACanvas;
    if (!APaint.Trail) {
        canvas->SetPen(FPen.get());
        canvas->SetBrush(FBrush.get());
        // The channel's colour goes on after the pen and brush are set, as setting them later
        // would replace it.
        if (FUseChannelColor && FChannel) {
            canvas->Pen()->SetColor(FChannel->Color());
            canvas->Brush()->SetColor(FChannel->Color());
        }
    } else {
        canvas->Brush()->SetStyle(bsClear);
    }
    // The line shapes follow the screen: with the vertical option a
    // horizontal mark runs across the display's X direction.
    TNZDisplayMarkerShape shape = FShape;
    if (AVertical && shape == TNZDisplayMarkerShape::msHLine)
        shape = TNZDisplayMarkerShape::msVLine;
    else if (AVertical && shape == TNZDisplayMarkerShape::msVLine)
        shape = TNZDisplayMarkerShape::msHLine;
    DrawDisplayMarker(canvas, PX, PY, shape, static_cast<std::int32_t>(FSize), 0, false);
    // The marker is already drawn here, so a hidden label suppresses the text alone.
    if (!FChannelLabel->Visible() || !FOwner) return;
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetFont(FChannelLabel->Font());
    double x = AX;
    // AX arrives in data units and is converted to the axis's tick units for the text. Without a
    // channel it is used as it is, and AY is never converted.
    if (FChannel) x = FChannel->GetXAxis()->DataToTick(AX);
    const std::string text = FOwner->FormatValueLabel({PX, PY}, FChannelLabel->Text(), x, AY, APaint.DefaultText);
    // The text stands 4 pixels right of the crossing and ends at its height. With a text height of
    // 13, a crossing at (100, 50) puts it at (104, 37). The fixed sample "Xg" keeps the offset the
    // same for every text.
    canvas->TextOut(PX + 4, PY - canvas->TextHeight("Xg"), text);
}

const TClassInfo& TNZDisplayCursorChannelLinks::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayCursorChannelLinks>("TNZDisplayCursorChannelLinks").Build();
    return info;
}

TNZDisplayCursorChannelLinks::TNZDisplayCursorChannelLinks(TRQCollectionItem* ACursor, INZDisplayHost* ADisplay)
    : TNZDisplayElementChannelLinks(ACursor, ADisplay, &TNZDisplayCursorChannelLink::StaticClassInfo())
{}
