#pragma once
// Legend groups: one captioned block of the legend, a caption line and one
// line per entry (a symbol and a name). A group reaches its entries only
// through per-index accessors; TNZLegendGroup answers them from a
// collection of display elements, so every element kind gets its block,
// and custom groups use it over plain items that carry a name, a pen and a
// brush. The group lays itself out, hit-tests the mouse and draws from a
// running vertical position the legend view hands from group to group.

#include <memory>
#include <string>

#include "framework/components/rq_persistent.h"
#include "platform/classes/method.h"
#include "platform/controls/input.h"
#include "platform/graphics/canvas.h"
#include "scope/views/display_labels.h"

class TNZLegendView;
class TNZDisplayCollectionItem;
namespace platform {
class TCollection;
}

// (Sender; ChannelIndex; var Handled): fired with the group and the entry.
using TNZChartItemClickEvent = platform::TEvent<platform::TObject*, int, bool&>;

class TNZBasicLegendGroup : public TRQPersistent {
    PLATFORM_CLASS(TNZBasicLegendGroup, TRQPersistent)
public:
    TNZBasicLegendGroup(TNZLegendView* AOwner, const std::string& ADefaultLabel);
    ~TNZBasicLegendGroup() override;

    TNZDisplayLabel* Caption() const { return FLegendLabel.get(); }
    void SetCaption(TNZDisplayLabel* Value) { FLegendLabel->Assign(Value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    platform::TCursor Cursor() const { return FCursor; }
    void SetCursor(platform::TCursor Value);
    const TNZChartItemClickEvent& OnItemClick() const { return FOnItemClick; }
    void SetOnItemClick(const TNZChartItemClickEvent& Value) { FOnItemClick = Value; }
    const std::string& DefaultLabel() const { return FDefaultLabel; }
    TNZLegendView* Legend() const { return FOwner; }

    virtual int GetItemCount() = 0;
    virtual void GetItemName(int AIndex, std::string& AName) = 0;
    virtual bool GetItemVisible(int AIndex) = 0;
    virtual void SetItemLegendHighlight(int AIndex, bool AValue) = 0;
    virtual bool GetItemHighlighted(int AIndex) = 0;
    virtual bool GetItemDragged(int AIndex) = 0;
    virtual bool DrawItemSymbol(int AIndex, platform::TCanvas* ACanvas, int X, int Y) = 0;
    virtual platform::TColor GetItemColor(int AIndex) = 0;
    virtual bool GetItemHasPen(int AIndex) = 0;
    virtual platform::TPen* GetItemPen(int AIndex) = 0;
    virtual bool GetItemHasBrush(int AIndex) = 0;
    virtual platform::TBrush* GetItemBrush(int AIndex) = 0;
    virtual bool GetOpensProperties() { return true; }

    // The width the group needs (cy -1: no wish).
    platform::TSize GetDefaultSize();
    // The height the group takes; the gap before it is counted once AFirst
    // is set (it is set afterwards).
    int GetGroupHeight(platform::TCanvas* ACanvas, bool& AFirst);
    // Hover test of the entries from YPos on, advancing YPos as Draw does.
    void ButtonHitTest(int X, int Y, int& YPos);
    void Draw(platform::TCanvas* ACanvas, bool Vertical, bool Printing, int& YPos, int& LastYPos);

    int FHighlightedItemIndex = -1;
    int FMuseDownItemIndex = -1;

protected:
    // Takes part in layout and drawing: visible, with at least one entry.
    bool TakesPart();
    std::string CaptionText() const;

    TNZLegendView* FOwner;
    std::unique_ptr<TNZDisplayLabel> FLegendLabel;
    std::string FDefaultLabel;
    bool FVisible = true;
    platform::TCursor FCursor = platform::crHandPoint;
    TNZChartItemClickEvent FOnItemClick;
};

// A group over a collection of display elements (not owned).
class TNZLegendGroup : public TNZBasicLegendGroup {
    PLATFORM_CLASS(TNZLegendGroup, TNZBasicLegendGroup)
public:
    TNZLegendGroup(TNZLegendView* AOwner, platform::TCollection* ALegendCollection, const std::string& ADefaultLabel,
                   bool AOpensProperties = true);

    platform::TCollection* LegendCollection() const { return FLegendCollection; }

    int GetItemCount() override;
    void GetItemName(int AIndex, std::string& AName) override;
    bool GetItemVisible(int AIndex) override;
    void SetItemLegendHighlight(int AIndex, bool AValue) override;
    bool GetItemHighlighted(int AIndex) override;
    bool GetItemDragged(int AIndex) override;
    bool DrawItemSymbol(int AIndex, platform::TCanvas* ACanvas, int X, int Y) override;
    platform::TColor GetItemColor(int AIndex) override;
    bool GetItemHasPen(int AIndex) override;
    platform::TPen* GetItemPen(int AIndex) override;
    bool GetItemHasBrush(int AIndex) override;
    platform::TBrush* GetItemBrush(int AIndex) override;
    bool GetOpensProperties() override { return FOpensProperties; }

protected:
    // The element at AIndex; nil for an item that is not a display element
    // yet (it then shows its display name and the default look).
    TNZDisplayCollectionItem* Element(int AIndex);

    platform::TCollection* FLegendCollection;
    bool FOpensProperties;
};

// Custom groups open no settings page.
class TNZCustomLegendGroup : public TNZLegendGroup {
    PLATFORM_CLASS(TNZCustomLegendGroup, TNZLegendGroup)
public:
    TNZCustomLegendGroup(TNZLegendView* AOwner, platform::TCollection* ALegendCollection,
                         const std::string& ADefaultLabel)
        : TNZLegendGroup(AOwner, ALegendCollection, ADefaultLabel, false)
    {}
};
