// test-labels: gui
// test-app: gui
// The bases of every display element: names and Changed, the mouse events
// of selectable items, the base legend contract, and item positions in
// their collections; then the test display every later scope test uses.
#include <gtest/gtest.h>

#include "scope/display/display_collection_item.h"
#include "tests/scope/support/fake_display.h"

using namespace platform;
using scopefix::FakeDisplay;

namespace {

// Counts the notifications and passes them on to the base, so the display is still told to redraw
// and the effects of a change can be checked next to their number.
class TCountingItem : public TNZOptionalDisplayCollectionItem {
public:
    using TNZOptionalDisplayCollectionItem::TNZOptionalDisplayCollectionItem;
    int changes = 0;
    void Changed() override
    {
        ++changes;
        TNZOptionalDisplayCollectionItem::Changed();
    }
};

// The order of the members matters: the collection needs the display's scope and lock, and the
// item needs the collection. Destruction runs backwards, so the collection goes while the display
// still exists.
struct Items {
    FakeDisplay d;
    TNZOptionalDisplayCollection collection{d.scope, d.scope, &TNZOptionalDisplayCollectionItem::StaticClassInfo(),
                                            d.scope->Lock()};
    // The collection was given the class info of the base item, so the counting item is created
    // directly. Its constructor enters it into the collection, as its index 0 shows below.
    TCountingItem* item = Create<TCountingItem>(&collection);
};

TEST(DisplayItems, ANameWrittenTwiceCallsChangedOnce)
{
    Items s;
    EXPECT_EQ(s.item->Display(), s.d.scope);
    s.item->SetName("Cursor1");
    // Writing an equal name is dropped before Changed is reached, which spares the display a
    // redraw.
    s.item->SetName("Cursor1");
    EXPECT_EQ(s.item->changes, 1);
    EXPECT_EQ(s.item->GetDisplayName(), "Cursor1");
    s.item->SetTag(7);
    EXPECT_EQ(s.item->changes, 1) << "Tag never notifies";
    s.item->SetVisible(false);
    EXPECT_EQ(s.item->changes, 2);
    // The legend entry follows Visible, with no setting of its own changed here.
    EXPECT_FALSE(s.item->GetLegendVisible());
    EXPECT_TRUE(s.d.scope->RefreshImage()) << "Changed redraws the display";
}

TEST(DisplayItems, MouseEvents)
{
    Items s;
    std::vector<std::string> log;
    s.item->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        log.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    s.item->OnClick = [&](TObject*) { log.push_back("click"); };
    s.item->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int, int) {
        log.push_back("up " + std::to_string(b));
    };
    s.item->OnMouseEnter = [&](TObject*) { log.push_back("enter"); };
    s.item->OnMouseLeave = [&](TObject*) { log.push_back("leave"); };
    bool handled = false;
    // An item remembers whether it was pressed. Without that, a press begun elsewhere and released
    // over the item would look like a click on it.
    s.item->DoMouseUp(mbLeft, {}, 1, 1, true);
    EXPECT_TRUE(log.empty()) << "no up before a down";
    s.item->DoMouseEnter();
    s.item->DoMouseDown(mbRight, {}, 3, 4, true, handled);
    // Both buttons are down at once here, and each release is matched with its own press.
    s.item->DoMouseDown(mbLeft, {}, 5, 6, true, handled);
    s.item->DoMouseUp(mbLeft, {}, 5, 6, true);
    // The last argument tells whether the mouse is still over the item: false gives an up without
    // a click, while the left release before it gave a click and then the up, in that order.
    s.item->DoMouseUp(mbRight, {}, 5, 6, false);
    s.item->DoMouseLeave();
    const std::vector<std::string> expected{"enter", "down 1 3,4", "down 0 5,6", "click", "up 0", "up 1", "leave"};
    EXPECT_EQ(log, expected);
    // Handlers being attached does not mark the press as handled; the caller goes on with its own
    // work.
    EXPECT_FALSE(handled);
}

TEST(DisplayItems, TheBaseLegendContract)
{
    Items s;
    EXPECT_EQ(s.item->GetLegendColor(), 0x0000FF);
    EXPECT_FALSE(s.item->GetHasPen());
    EXPECT_FALSE(s.item->GetHasBrush());
    // GetPen returns the pen of the background canvas even though GetHasPen is false, so callers
    // get a usable object. Changing it would change the display's pen, not one of the item.
    EXPECT_EQ(s.item->GetPen(), s.d.scope->BackgroundBitmap()->Canvas()->Pen());
    EXPECT_FALSE(s.item->DrawLegendSymbol(s.d.Canvas(), 0, 0));
    EXPECT_TRUE(s.d.calls.empty());
    EXPECT_FALSE(s.item->GetIsHighlighted());
    EXPECT_FALSE(s.item->GetIsDragged());
}

TEST(DisplayItems, IndexOfAnotherCollectionsItemIsMinusOne)
{
    Items s;
    TNZOptionalDisplayCollection other(s.d.scope, s.d.scope, &TNZOptionalDisplayCollectionItem::StaticClassInfo(),
                                       s.d.scope->Lock());
    // The stranger is the first item of its own collection. An IndexOf that merely returned the
    // item's position would give 0 and confuse it with s.item, so membership has to be checked.
    auto* stranger = Create<TCountingItem>(&other);
    auto* second = Create<TCountingItem>(&s.collection);
    EXPECT_EQ(s.collection.IndexOf(s.item), 0);
    EXPECT_EQ(s.collection.IndexOf(second), 1);
    EXPECT_EQ(s.collection.IndexOf(stranger), -1);
    EXPECT_EQ(s.collection.GetItem(1), second);
}

TEST(DisplayItems, TheTestDisplay)
{
    FakeDisplay d({10, 5, 110, 55});
    EXPECT_EQ(d.scope->DataView()->DrawRect(), (TRect{10, 5, 110, 55}));
    // The width is right - left - 1: 110 - 10 - 1 = 99, one less than the rectangle's own width.
    // Scale factors in later tests build on this.
    EXPECT_EQ(d.scope->DataView()->Width(), 99);
    // Text is measured with 6 pixels a character and a height of 10, whatever fonts the machine
    // has, so expected text positions can be written as plain numbers. Measuring leaves no entry
    // in the recorded calls.
    EXPECT_EQ(d.Canvas()->TextExtent("abc"), (TSize{18, 10}));
    EXPECT_EQ(d.scope->GetDrawCanvas()->TextWidth("Scope"), 30);
    d.Canvas()->MoveTo(1, 2);
    d.Canvas()->LineTo(3, 4);
    d.Canvas()->TextOut(5, 6, "x");
    const std::vector<std::string> expected{"MoveTo 1,2", "LineTo 3,4", "TextOut 5,6 x"};
    EXPECT_EQ(d.calls, expected);
    EXPECT_EQ(d.Canvas()->PenPos(), (TPoint{11, 6})) << "the pen advances by the fixed width";
}

} // namespace
