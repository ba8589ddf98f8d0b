/*
 * Draws a text label centred on a point given in axis values and finds the label under the mouse.
 * Draw and HitTest both take their rectangle from TextRect, so the clickable area matches the
 * drawn text. Highlighting is kept in the data view as a pointer to the label, which is why the
 * destructor has to clear it there.
 */
#include "scope/elements/text_label.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"
#include "scope/display/highlighting.h"
#include "scope/elements/element_chart.h"
#include "scope/views/data_view.h"

using namespace platform;

const TClassInfo& TNZDisplayTextLabel::StaticClassInfo()
{
    using C = TNZDisplayTextLabel;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayTextLabel")
                                        .Property("Position", &C::Position, &C::SetPosition)
                                        .Property("Font", &C::Font, &C::SetFont)
                                        .Build();
    return info;
}

TNZDisplayTextLabel::TNZDisplayTextLabel(TCollection* Collection)
    : TNZOptionalAxesCursorDisplayCollectionItem(Collection),
      FPosition(std::make_unique<TNZDisplayElementPosition>(this)),
      FFont(std::make_unique<TFont>())
{
    FFont->SetName("Arial");
    FFont->SetSize(8);
    FFont->SetColor(clWhite);
    // Hooked up after the defaults are set, so those first changes request no refresh.
    FFont->OnChange = [this](TObject*) {
        if (FOwner) FOwner->InvalidateRefresh();
    };
}

TNZDisplayTextLabel::~TNZDisplayTextLabel()
{
    // The font member is destroyed after this body, so its handler, which captures this, is
    // detached first.
    FFont->OnChange = {};
    if (TNZScopeDataView* view = DataView()) {
        if (view->FExtHighlightTextLabel == this) view->FExtHighlightTextLabel = nullptr;
        view->Forget(this);
    }
}

void TNZDisplayTextLabel::AfterConstruction()
{
    inherited::AfterConstruction();
    // The number is the collection's count at this moment: a count of 3 gives "Label3".
    if (Collection()) SetName("Label" + std::to_string(Collection()->Count()));
}

bool TNZDisplayTextLabel::GetIsHighlighted()
{
    const TNZScopeDataView* view = DataView();
    // The view is tested first, so without one the chart is not asked for its settings.
    return view && (view->FHighlightedItem == this || view->FExtHighlightTextLabel == this) &&
           Chart()->Highlighting()->Labels()->HiglightLegendButton();
}

void TNZDisplayTextLabel::SetLegendHighlight(bool AValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    TNZScopeDataView* view = DataView();
    // Switching off clears the highlight whichever label holds it; switching on depends on the
    // chart's setting.
    if (!AValue)
        view->FExtHighlightTextLabel = nullptr;
    else if (Chart()->Highlighting()->Labels()->HiglightFromLegend())
        view->FExtHighlightTextLabel = this;
}

TRect TNZDisplayTextLabel::TextRect(TCanvas* ACanvas, const TRect& DispRect)
{
    const TNZElementMapping m = PrepareMapping(DispRect, true, true);
    const TPoint centre = ValuePoint(m, FPosition->X(), FPosition->Y());
    // The font must be selected before measuring, and Draw relies on it staying selected for its
    // TextOut.
    ACanvas->SetFont(FFont.get());
    const TSize size = ACanvas->TextExtent(FName);
    // Integer halves: a text 41 wide centred at 100 spans 80 to 121.
    const int left = centre.X - size.cx / 2;
    const int top = centre.Y - size.cy / 2;
    return {left, top, left + size.cx, top + size.cy};
}

void TNZDisplayTextLabel::Draw(TCanvas* ACanvas, const TRect& DispRect, bool)
{
    if (!Visible()) return;
    ACanvas->Brush()->SetStyle(bsClear);
    const TRect r = TextRect(ACanvas, DispRect);
    ACanvas->TextOut(r.Left, r.Top, FName);
}

bool TNZDisplayTextLabel::HitTest(int X, int Y, const TRect& DispRect)
{
    if (!Visible()) return false;
    const TRect r = TextRect(FOwner->GetDrawCanvas(), DispRect);
    // Right and bottom edges are exclusive, so touching rectangles never both claim a pixel.
    return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
}

const TClassInfo& TNZDisplayTextLabels::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayTextLabels>("TNZDisplayTextLabels").Build();
    return info;
}

TNZDisplayTextLabels::TNZDisplayTextLabels(TComponent* AOwner, const Ref<IRQLock>& ALock)
    : TNZSceneCollection(AOwner, ALock, &TNZDisplayTextLabel::StaticClassInfo())
{}

void TNZDisplayTextLabels::NewItemCreated(TCollectionItem* Item)
{
    TNZSceneCollection::NewItemCreated(Item);
    if (FOwner) FOwner->Recalculate();
}

bool TNZDisplayTextLabels::FindLabelAt(int X, int Y, int& AIndex, const TRect& DispRect) const
{
    // Searches backwards, so the label with the highest index wins where several overlap. AIndex
    // stays untouched when nothing is hit.
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->HitTest(X, Y, DispRect)) {
            AIndex = i;
            return true;
        }
    return false;
}
