// test-app: core
// Synthetic mouse enter and leave of a custom control, with a cursor position
// the test sets: one enter on the first move, one leave from the 100 ms check
// once the cursor is outside, the timer running only in between.
#include <gtest/gtest.h>

#include "framework/components/rq_timer.h"
#include "tests/framework/event_loop.h"
#include "tests/framework/rq_fixtures.h"

using platform::TObject;
using platform::TPoint;
using rqfix::TProbeControl;

namespace {

// Counts the enter and leave events of a probe control while the tests move the mouse and set the
// cursor by hand. MouseMove takes client coordinates and causes the enter at once, while the leave
// arrives later from a timer check that reads the cursor in screen coordinates. Tests of the leave
// therefore pump events with ProcessUntil, and the others check right after the call. The event
// handlers capture this struct's address, so an instance must stay where it was built.
struct Control {
    platform::TComponent owner{nullptr};
    TProbeControl* control = new TProbeControl(&owner);
    int enterEvents = 0;
    int leaveEvents = 0;
    Control()
    {
        control->SetBounds(100, 50, 40, 30); // client (0,0)-(40,30) at screen (100,50)
        control->OnMouseEnter = [this](TObject*) { ++enterEvents; };
        control->OnMouseLeave = [this](TObject*) { ++leaveEvents; };
    }
};

} // namespace

TEST(RQCustomControl, ConstructionState)
{
    Control c;
    EXPECT_FALSE(c.control->MouseIsIn());
    TRQTimer* timer = c.control->MouseTimer();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->Owner(), c.control);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 100u);
    EXPECT_TRUE(timer->OnTimer());
    EXPECT_FALSE(timer->Armed());
}

TEST(RQCustomControl, OneEnterOnTheFirstMoveAndOneLeaveOnceTheCursorIsOutside)
{
    Control c;
    // The cursor is in screen coordinates and the move in client ones: (110,60) minus the origin
    // (100,50) is the (10,10) passed below.
    c.control->cursor = {110, 60};
    c.control->MouseMove(0, 10, 10);
    EXPECT_EQ(c.enterEvents, 1);
    EXPECT_EQ(c.control->entered, 1);
    EXPECT_TRUE(c.control->MouseIsIn());
    EXPECT_TRUE(c.control->MouseTimer()->Armed()) << "the 100 ms check runs while the mouse is in";
    c.control->MouseMove(0, 12, 11);
    c.control->MouseMove(0, 39, 29);
    EXPECT_EQ(c.enterEvents, 1) << "further moves send no enter";

    // Checks that find the cursor inside (the bottom-right pixel is) leave
    // the state alone.
    c.control->cursor = {139, 79};
    // Client (39,29) is the last pixel inside 40 by 30. The count is taken after the cursor was
    // placed, so the two further reads waited for must see the new position.
    const int reads = c.control->cursorReads;
    ASSERT_TRUE(ProcessUntil([&] { return c.control->cursorReads >= reads + 2; }));
    EXPECT_EQ(c.leaveEvents, 0);

    // Crossing the right edge: the next check sends the leave.
    c.control->cursor = {140, 79};
    // 140 - 100 = 40 equals the width, which is already outside because the right edge is
    // exclusive.
    ASSERT_TRUE(ProcessUntil([&] { return c.leaveEvents > 0; }));
    EXPECT_EQ(c.leaveEvents, 1);
    EXPECT_EQ(c.control->left, 1);
    EXPECT_FALSE(c.control->MouseIsIn());
    EXPECT_FALSE(c.control->MouseTimer()->Enabled());
    EXPECT_FALSE(c.control->MouseTimer()->Armed()) << "the leave stops the check";

    // Back in: a new enter.
    c.control->MouseMove(0, 1, 1);
    EXPECT_EQ(c.enterEvents, 2);
}

TEST(RQCustomControl, UnreadableCursorLeavesTheStateAlone)
{
    Control c;
    c.control->MouseMove(0, 5, 5);
    c.control->cursorReadable = false;
    const int reads = c.control->cursorReads;
    // The wait counts reads of the cursor, so attempts that yield no position must count as well.
    ASSERT_TRUE(ProcessUntil([&] { return c.control->cursorReads >= reads + 2; }));
    EXPECT_TRUE(c.control->MouseIsIn());
    EXPECT_EQ(c.leaveEvents, 0);
}

TEST(RQCustomControl, OwnEnterBeforeTheFirstMoveKeepsTheTimerIdle)
{
    Control c;
    // The enter arrives as a message instead of through MouseMove, so the state becomes "in"
    // without the timer being started.
    c.control->Perform(platform::CM_MOUSEENTER);
    EXPECT_TRUE(c.control->MouseIsIn());
    EXPECT_EQ(c.enterEvents, 1);
    c.control->MouseMove(0, 3, 3);
    EXPECT_FALSE(c.control->MouseTimer()->Enabled()) << "the mouse is already in: no check is started";
    EXPECT_EQ(c.enterEvents, 1);
    // With no timer running, only a leave message can end the state here.
    c.control->Perform(platform::CM_MOUSELEAVE);
    EXPECT_FALSE(c.control->MouseIsIn());
    EXPECT_EQ(c.control->left, 1);
    EXPECT_FALSE(c.control->MouseTimer()->Enabled());
}

TEST(RQCustomControl, NoTrackingWhileDesigned)
{
    Control c;
    c.control->SetDesigning(true);
    c.control->MouseMove(0, 3, 3);
    EXPECT_FALSE(c.control->MouseIsIn());
    EXPECT_EQ(c.enterEvents, 0);
    // With storedPos set, GetMousePos answers from the last move. Had the move above been
    // remembered, the result would be (3,3).
    c.control->storedPos = true;
    EXPECT_EQ(c.control->GetMousePos(), (TPoint{-10000, -10000})) << "the position is not remembered either";
}

TEST(RQCustomControl, GetMousePos)
{
    Control c;
    c.control->storedPos = true;
    EXPECT_EQ(c.control->GetMousePos(), (TPoint{-10000, -10000})) << "no move yet";
    c.control->MouseMove(0, 7, 8);
    EXPECT_EQ(c.control->GetMousePos(), (TPoint{7, 8}));

    c.control->storedPos = false;
    c.control->cursor = {130, 55};
    // (130,55) minus the origin (100,50) gives (30,5). The earlier move to (7,8) no longer matters
    // once storedPos is off.
    EXPECT_EQ(c.control->GetMousePos(), (TPoint{30, 5})) << "the cursor in client coordinates";
    c.control->cursorReadable = false;
    EXPECT_EQ(c.control->GetMousePos(), (TPoint{-10000, -10000}));
}
