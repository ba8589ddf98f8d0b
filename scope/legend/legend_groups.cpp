/*
 * Measures, hit-tests and paints one block of the legend by walking its entries in index order and
 * skipping the invisible ones. The view calls GetGroupHeight to see whether it must scroll,
 * ButtonHitTest when the mouse moves and Draw for the picture. ButtonHitTest leaves the hovered
 * entry in FHighlightedItemIndex, which Draw and the view's mouse handling read back. These walks
 * repeat the same row arithmetic, so a change to the spacing in one has to be made in the others.
 */
#include "scope/legend/legend_groups.h"

#include <algorithm>

#include "platform/classes/collection.h"
#include "platform/classes/typinfo.h"
#include "scope/display/display_collection_item.h"
#include "scope/legend/legend_view.h"

using namespace platform;

namespace {

int TextHeightIn(TCanvas* ACanvas, TFont* AFont)
{
    // The font stays selected on the canvas afterwards, so a caller that goes on to write text in
    // another font must select it again.
    ACanvas->SetFont(AFont);
    return ACanvas->TextHeight("Xg");
}

} // namespace

// --- the group base ----------------------------------------------------------

const TClassInfo& TNZBasicLegendGroup::StaticClassInfo()
{
    using T = TNZBasicLegendGroup;
    static const TClassInfo& info = TClassBuilder<T>("TNZBasicLegendGroup")
                                        .Property("Caption", &T::Caption, &T::SetCaption)
                                        .Property("Visible", &T::Visible, &T::SetVisible)
                                        .Default(true)
                                        .Property("Cursor", &T::Cursor, &T::SetCursor)
                                        .Default(crHandPoint)
                                        .Property("OnItemClick", &T::OnItemClick, &T::SetOnItemClick)
                                        .Build();
    return info;
}

// AOwner must not be null: its lock is fetched before the body runs. A change reported by the
// caption label lays out the whole legend again, since the caption counts in both width and
// height.
TNZBasicLegendGroup::TNZBasicLegendGroup(TNZLegendView* AOwner, const std::string& ADefaultLabel)
    : TRQPersistent(AOwner, AOwner->Lock()), FOwner(AOwner), FDefaultLabel(ADefaultLabel)
{
    FLegendLabel = std::make_unique<TNZDisplayLabel>(
        this, FLock, TNotifyEvent([this](TObject*) { FOwner->Surface()->Recalculate(); }));
}

TNZBasicLegendGroup::~TNZBasicLegendGroup() = default;

void TNZBasicLegendGroup::SetVisible(bool Value)
{
    FLock->Setter(FVisible, Value, [this] { FOwner->Surface()->Recalculate(); });
}

// Asks for no repaint: ButtonHitTest reads FCursor when the mouse next comes onto an entry from
// outside this group's entries.
void TNZBasicLegendGroup::SetCursor(TCursor Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FCursor = Value;
}

// Hidden entries count too, so a group whose entries are all invisible still takes up its caption
// and a gap.
bool TNZBasicLegendGroup::TakesPart() { return FVisible && GetItemCount() > 0; }

std::string TNZBasicLegendGroup::CaptionText() const
{
    const std::string text = FLegendLabel->Text();
    return text.empty() ? FDefaultLabel : text;
}

// The widest line decides. A caption 40 wide asks for 63 and an entry name 50 wide for 80, so the
// group wants 80. The 30 added to a name covers the 23 pixels Draw leaves before it and 7 after
// it.
TSize TNZBasicLegendGroup::GetDefaultSize()
{
    TSize size{0, -1};
    if (!TakesPart()) return size;
    TCanvas* canvas = FOwner->Surface()->GetDrawCanvas();
    if (FLegendLabel->Visible()) {
        canvas->SetFont(FLegendLabel->Font());
        size.cx = canvas->TextWidth(CaptionText()) + 23;
    }
    canvas->SetFont(FOwner->Font());
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!GetItemVisible(i)) continue;
        std::string name;
        GetItemName(i, name);
        size.cx = std::max(size.cx, canvas->TextWidth(name) + 30);
    }
    return size;
}

// With a text height of 13 a row is 14 high; a caption 15 high adds 16 - 6 = 10 and three entries
// 42, so the group takes 52, or 66 with the gap. A group that takes no part returns before
// touching AFirst and so causes no gap.
int TNZBasicLegendGroup::GetGroupHeight(TCanvas* ACanvas, bool& AFirst)
{
    if (!TakesPart()) return 0;
    const int a = std::max(TextHeightIn(ACanvas, FOwner->Font()) + 1, 6);
    int q = 0;
    if (FLegendLabel->Visible()) q = std::max(TextHeightIn(ACanvas, FLegendLabel->Font()) + 1, 6) - 6;
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemVisible(i)) q += a;
    if (AFirst) q += a;
    AFirst = true;
    return q;
}

// YPos is the middle of a row, not its top: at 100 with a text height of 13 the entry reaches from
// 94 to 108.
void TNZBasicLegendGroup::ButtonHitTest(int X, int Y, int& YPos)
{
    if (!TakesPart()) return;
    TCanvas* canvas = FOwner->Surface()->GetDrawCanvas();
    const TRect view = FOwner->DrawRect();
    if (FLegendLabel->Visible()) YPos = YPos - 6 + std::max(TextHeightIn(canvas, FLegendLabel->Font()) + 1, 6);
    const int h = TextHeightIn(canvas, FOwner->Font());
    const int a = std::max(h + 1, 6);
    int hit = -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!GetItemVisible(i)) continue;
        const TRect entry{view.Left + 4, YPos - h / 2, view.Right - 2, YPos - h / 2 + a};
        // An entry whose middle has scrolled above the legend cannot be hit, even if its lower
        // part still shows.
        if (YPos >= view.Top && entry.Contains({X, Y})) {
            FOwner->InvalidateView();
            hit = i;
        } else if (i == FHighlightedItemIndex) {
            FOwner->InvalidateView();
        }
        YPos += a;
    }
    // The cursor changes only when the mouse moves between no entry and some entry of this group,
    // so the old index must be compared here before it is overwritten below.
    if (hit >= 0 && FHighlightedItemIndex < 0)
        FOwner->SetEntryCursor(FCursor);
    else if (hit < 0 && FHighlightedItemIndex >= 0)
        FOwner->RestoreCursor();
    FHighlightedItemIndex = hit;
    if (hit >= 0)
        SetItemLegendHighlight(hit, true);
    else if (GetItemCount() > 0)
        SetItemLegendHighlight(0, false);
    YPos += a;
}

// LastYPos ends one row past the last entry, without the closing gap that YPos includes, so the
// view can judge where the content stops. With rows of 14, no caption and two entries from 20 on,
// LastYPos ends at 48 and YPos at 62.
void TNZBasicLegendGroup::Draw(TCanvas* ACanvas, bool, bool Printing, int& YPos, int& LastYPos)
{
    if (!TakesPart()) return;
    const TRect view = FOwner->DrawRect();
    ACanvas->Pen()->SetStyle(psSolid);
    LastYPos = YPos;
    ACanvas->SetFont(FOwner->Font());
    if (FLegendLabel->Visible()) {
        ACanvas->SetFont(FLegendLabel->Font());
        ACanvas->Brush()->SetStyle(bsClear);
        const int hc = ACanvas->TextHeight("Xg");
        YPos -= 6;
        ACanvas->TextOut(view.Left + 4, YPos - hc / 2, CaptionText());
        YPos += std::max(hc + 1, 6);
        ACanvas->SetFont(FOwner->Font());
        ACanvas->Brush()->SetStyle(bsSolid);
    }
    LastYPos = YPos;
    const int textHeight = ACanvas->TextHeight("Xg");
    const int h2 = textHeight / 2;
    const int a = std::max(textHeight + 1, 6);
    TNZLegendViewButtonSettings* buttons = FOwner->Buttons();
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!GetItemVisible(i)) continue;
        if (!Printing && (i == FHighlightedItemIndex || GetItemHighlighted(i))) {
            const bool pressed = i == FMuseDownItemIndex || GetItemDragged(i);
            const TColor fill = pressed ? buttons->MouseDownColor() : buttons->MouseOverColor();
            const TColor frame = pressed ? buttons->MouseDownBorderColor() : buttons->MouseOverBorderColor();
            // The plate sits one pixel higher than the row; YPos is put back after it, or each
            // highlighted entry would pull the following rows up.
            YPos -= 1;
            const int top = YPos - h2, bottom = YPos + a - h2;
            const int l = view.Left + 5, r = view.Right - 5;
            ACanvas->Brush()->SetStyle(bsSolid);
            ACanvas->Brush()->SetColor(fill);
            ACanvas->FillRect({l, top, r, bottom});
            ACanvas->Pen()->SetColor(frame);
            ACanvas->MoveTo(l, top);
            ACanvas->LineTo(r, top);
            ACanvas->MoveTo(l, bottom);
            ACanvas->LineTo(r, bottom);
            ACanvas->MoveTo(view.Left + 4, top + 1);
            ACanvas->LineTo(view.Left + 4, bottom);
            ACanvas->MoveTo(r, top + 1);
            ACanvas->LineTo(r, bottom);
            for (int x : {l, r - 1})
                for (int y : {top + 1, bottom - 1})
                    ACanvas->SetPixel(x, y, frame);
            LastYPos = YPos;
            YPos += 1;
        }
        // An element that draws its own symbol returns true; otherwise the entry gets a bar 13
        // wide and 3 high.
        if (!DrawItemSymbol(i, ACanvas, view.Left + 6, YPos)) {
            if (GetItemHasPen(i))
                ACanvas->SetPen(GetItemPen(i));
            else
                ACanvas->Pen()->SetColor(GetItemColor(i));
            if (GetItemHasBrush(i)) {
                ACanvas->SetBrush(GetItemBrush(i));
            } else {
                ACanvas->Brush()->SetStyle(bsSolid);
                ACanvas->Brush()->SetColor(GetItemColor(i));
            }
            ACanvas->Rectangle(view.Left + 6, YPos - 1, view.Left + 19, YPos + 2);
        }
        ACanvas->Brush()->SetStyle(bsClear);
        std::string name;
        GetItemName(i, name);
        ACanvas->SetFont(FOwner->Font());
        ACanvas->TextOut(view.Left + 23, YPos - h2, name);
        LastYPos = YPos;
        YPos += a;
    }
    LastYPos = YPos;
    YPos += a;
}

// --- a group over display elements ----------------------------------------------

const TClassInfo& TNZLegendGroup::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZLegendGroup>("TNZLegendGroup").Build();
    return info;
}

const TClassInfo& TNZCustomLegendGroup::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZCustomLegendGroup>("TNZCustomLegendGroup").Build();
    return info;
}

TNZLegendGroup::TNZLegendGroup(TNZLegendView* AOwner, TCollection* ALegendCollection, const std::string& ADefaultLabel,
                               bool AOpensProperties)
    : TNZBasicLegendGroup(AOwner, ADefaultLabel),
      FLegendCollection(ALegendCollection),
      FOpensProperties(AOpensProperties)
{}

// The collection is not checked here: a null one gives a count of 0, so callers that stay below
// GetItemCount never get this far.
TNZDisplayCollectionItem* TNZLegendGroup::Element(int AIndex)
{
    return dynamic_cast<TNZDisplayCollectionItem*>(FLegendCollection->Items(AIndex));
}

int TNZLegendGroup::GetItemCount() { return FLegendCollection ? FLegendCollection->Count() : 0; }

void TNZLegendGroup::GetItemName(int AIndex, std::string& AName)
{
    TNZDisplayCollectionItem* item = Element(AIndex);
    AName = item ? item->Name() : FLegendCollection->Items(AIndex)->GetDisplayName();
}

bool TNZLegendGroup::GetItemVisible(int AIndex)
{
    TNZDisplayCollectionItem* item = Element(AIndex);
    return !item || item->GetLegendVisible();
}

void TNZLegendGroup::SetItemLegendHighlight(int AIndex, bool AValue)
{
    if (TNZDisplayCollectionItem* item = Element(AIndex)) item->SetLegendHighlight(AValue);
}

bool TNZLegendGroup::GetItemHighlighted(int AIndex)
{
    TNZDisplayCollectionItem* item = Element(AIndex);
    return item && item->GetIsHighlighted();
}

bool TNZLegendGroup::GetItemDragged(int AIndex)
{
    TNZDisplayCollectionItem* item = Element(AIndex);
    return item && item->GetIsDragged();
}

bool TNZLegendGroup::DrawItemSymbol(int AIndex, TCanvas* ACanvas, int X, int Y)
{
    TNZDisplayCollectionItem* item = Element(AIndex);
    return item && item->DrawLegendSymbol(ACanvas, X, Y);
}

TColor TNZLegendGroup::GetItemColor(int AIndex)
{
    TNZDisplayCollectionItem* item = Element(AIndex);
    return item ? item->GetLegendColor() : 255;
}

bool TNZLegendGroup::GetItemHasPen(int AIndex)
{
    TNZDisplayCollectionItem* item = Element(AIndex);
    return item && item->GetHasPen();
}

// Call only after GetItemHasPen has returned true, as Draw does; for an item that is no display
// element, Element gives null.
TPen* TNZLegendGroup::GetItemPen(int AIndex) { return Element(AIndex)->GetPen(); }

bool TNZLegendGroup::GetItemHasBrush(int AIndex)
{
    TNZDisplayCollectionItem* item = Element(AIndex);
    return item && item->GetHasBrush();
}

TBrush* TNZLegendGroup::GetItemBrush(int AIndex) { return Element(AIndex)->GetBrush(); }
