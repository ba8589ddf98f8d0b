/*
 * Checks that a coordinate offset calls its change handler when a value really changes, and that
 * its properties, like those of the display pen, can be found by name at run time.
 */
#include <gtest/gtest.h>

#include "data/common/nz_display_pen.h"
#include "data/common/nz_offset.h"
#include "framework/components/rq_component.h"
#include "platform/classes/typinfo.h"

namespace {

TEST(Offset, ChangesNotifyOnceAndEqualValuesNotAtAll)
{
    TRQComponent owner(nullptr);
    int changes = 0;
    TNZCoordinateOffset offset(&owner, owner.Lock(), [&](platform::TObject*) { ++changes; });
    EXPECT_EQ(offset.CX(), 0);
    EXPECT_EQ(offset.CY(), 0);
    EXPECT_EQ(offset.CoordinateMode(), TNZCoordinateMode::cmLeftTop);
    offset.SetCX(5);
    offset.SetCX(5);
    offset.SetCY(-3);
    // Three writes give two notifications: the second SetCX(5) stores the value already there and
    // is silent.
    EXPECT_EQ(changes, 2);
    offset.SetCoordinateMode(TNZCoordinateMode::cmCenter);
    offset.SetCoordinateMode(TNZCoordinateMode::cmCenter);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(offset.CX(), 5);
    EXPECT_EQ(offset.CY(), -3);
    EXPECT_EQ(offset.CoordinateMode(), TNZCoordinateMode::cmCenter);
}

TEST(Offset, PublishesItsPropertiesByName)
{
    TRQComponent owner(nullptr);
    TNZCoordinateOffset offset(&owner, owner.Lock());
    // The names are looked up as strings, so renaming a published property breaks this test
    // without any compile error.
    for (const char* name : {"CX", "CY", "CoordinateMode"})
        EXPECT_NE(platform::GetPropInfo(&offset, name), nullptr) << name;
    TNZDisplayPen pen;
    EXPECT_EQ(pen.ClassName(), "TNZDisplayPen");
    EXPECT_NE(platform::GetPropInfo(&pen, "Color"), nullptr);
}

} // namespace
