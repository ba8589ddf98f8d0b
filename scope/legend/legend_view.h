#pragma once
// The legend: a view at the side of the display (right by default) that
// lists the display's elements in captioned groups. Hovering an entry
// highlights it (and through it the element in the plot); a click fires the
// group's OnItemClick and, unless that handles it, opens the settings
// dialog on the group's page. When the list is taller than the control, two
// scroll buttons at the legend's right edge and the wheel scroll it in steps
// of 10 pixels, repeating after 400 ms and then every 50 ms.
//
// TNZLegendView holds that machinery; TNZScopeLegendView makes the scope's
// eight groups and the custom groups.

#include <memory>
#include <vector>

#include "platform/graphics/font.h"
#include "scope/legend/legend_groups.h"
#include "scope/toolbars/button_images.h"
#include "scope/toolbars/view_button_settings.h"
#include "scope/views/optional_view.h"

class TRQTimer;
class TNZLegendGroupCollection;

class TNZLegendView : public TNZOptionalView {
    PLATFORM_CLASS(TNZLegendView, TNZOptionalView)
public:
    explicit TNZLegendView(INZDisplayHost* ADisplay);
    ~TNZLegendView() override;
    void DefineProperties(platform::TFiler& Filer) override;

    platform::TFont* Font() const { return FFont.get(); }
    void SetFont(platform::TFont* Value) { FFont->Assign(Value); }
    TNZLegendViewButtonSettings* Buttons() const { return FButtons.get(); }
    void SetButtons(TNZLegendViewButtonSettings* Value) { FButtons->Assign(Value); }
    TNZDisplayButtonImages* ButtonImages() const { return FButtonImages.get(); }
    TRQTimer* RepeatTimer() const { return FRepeatTimer; }
    int ScrollPos() const { return FScrollPos; }
    int HighlightButtonID() const { return FHighlightButtonID; }

    // The groups in drawing order (not owned).
    const std::vector<TNZBasicLegendGroup*>& Groups() const { return FGroupsList; }
    void AddGroup(TNZBasicLegendGroup* AGroup) { FGroupsList.push_back(AGroup); }
    void RemoveGroup(TNZBasicLegendGroup* AGroup);

    void RecolorButtons();
    // The groups' heights, the gap after the last one left out.
    int GetContentHeight();
    // Which scroll button or entry is under (X, Y).
    void UpdateButtonHighlight(int X, int Y);
    // The list is taller than the room below the legend's top.
    bool Overflows();
    // The column of the two scroll buttons and their rectangles.
    platform::TRect UpButtonRect() const;
    platform::TRect DownButtonRect() const;

    // The cursor while an entry is under the mouse, and the control's own
    // cursor given back.
    void SetEntryCursor(platform::TCursor ACursor);
    void RestoreCursor();

    platform::TSize GetDefaultRect() const override;
    void InvalidateView() override;
    void MouseMove(platform::TShiftState Shift, int X, int Y, bool& AHandled) override;
    void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView,
                   bool& AHandled) override;
    void MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView) override;
    void ControlMouseLeave() override;
    void ViewMouseLeave() override;
    void ViewMouseEnter() override;
    void MouseWheelDown(platform::TShiftState Shift, const platform::TPoint& MousePos) override;
    void MouseWheelUp(platform::TShiftState Shift, const platform::TPoint& MousePos) override;
    void Draw(TNZDisplayDrawPart ADrawPart, platform::TCanvas* ACanvas, bool Vertical, bool Printing) override;

protected:
    void RepeatTimerTick();
    void DrawScrollButton(platform::TCanvas* ACanvas, const platform::TRect& ARect, int AGlyph, int AButtonID,
                          bool AEnabled);

    std::unique_ptr<platform::TFont> FFont;
    int FScrollPos = 0;
    std::unique_ptr<TNZLegendViewButtonSettings> FButtons;
    std::unique_ptr<TNZDisplayButtonImages> FButtonImages;
    std::vector<TNZBasicLegendGroup*> FGroupsList;
    int FHighlightButtonID = 0;
    TRQTimer* FRepeatTimer; // owned
    // An entry's cursor is showing.
    bool FCursorChanged = false;
};

class TNZScopeLegendView : public TNZLegendView {
    PLATFORM_CLASS(TNZScopeLegendView, TNZLegendView)
public:
    // The chart's element collections the eight groups show (nil: an
    // empty group).
    struct TCollections {
        platform::TCollection *Channels = nullptr, *ChannelLinks = nullptr, *MarkerGroups = nullptr, *Zones = nullptr,
                              *Ellipses = nullptr, *Cursors = nullptr, *CursorLinks = nullptr, *Labels = nullptr;
    };
    TNZScopeLegendView(INZDisplayHost* ADisplay, const TCollections& ACollections);
    ~TNZScopeLegendView() override;

#define NZ_LEGEND_GROUP(Name)                                                                                          \
    TNZLegendGroup* Name() const { return F##Name.get(); }                                                             \
    void Set##Name(TNZLegendGroup* Value) { F##Name->Assign(Value); }
    NZ_LEGEND_GROUP(Channels)
    NZ_LEGEND_GROUP(ChannelLinks)
    NZ_LEGEND_GROUP(MarkerGroups)
    NZ_LEGEND_GROUP(Zones)
    NZ_LEGEND_GROUP(Ellipses)
    NZ_LEGEND_GROUP(Cursors)
    NZ_LEGEND_GROUP(CursorLinks)
    NZ_LEGEND_GROUP(Labels)
#undef NZ_LEGEND_GROUP
    TNZLegendGroupCollection* CustomGroups() const { return FCustomGroups.get(); }
    void SetCustomGroups(TNZLegendGroupCollection* Value);

private:
    std::unique_ptr<TNZLegendGroup> FChannels, FChannelLinks, FMarkerGroups, FZones, FEllipses, FCursors, FCursorLinks,
        FLabels;
    std::unique_ptr<TNZLegendGroupCollection> FCustomGroups;
};
