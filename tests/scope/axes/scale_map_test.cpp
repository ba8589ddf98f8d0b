// The value/pixel map and the tick walk as plain arithmetic: no display, no
// canvas and no application object.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scope/axes/scale_map.h"
#include "scope/axes/tick_generator.h"
#include "scope/base/scope_math.h"

namespace {

TEST(ScaleMap, EndsAndInverseInEveryScaleAndDirection)
{
    struct Case {
        const char* name;
        double min, max;
        bool log, reversed;
    };
    const Case cases[] = {
        {"linear", -20, 80, false, false},
        {"linear reversed", -20, 80, false, true},
        {"log", 1, 1000, true, false},
        {"log reversed", 1, 1000, true, true},
        {"log across zero", -100, 1000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TNZScaleMap map(c.min, c.max, 201, c.log, c.reversed);
        // The origin end is the minimum, or the maximum when reversed.
        EXPECT_NEAR(map.transform(c.reversed ? c.max : c.min), 0, 1e-9);
        EXPECT_NEAR(map.transform(c.reversed ? c.min : c.max), 200, 1e-9);
        EXPECT_EQ(map.Factor() < 0, c.reversed);
        for (double p : {0.0, 37.5, 100.0, 200.0})
            EXPECT_NEAR(map.transform(map.invTransform(p)), p, 1e-9) << p;
        // Halfway in pixels is halfway in scale units.
        const double mid = map.invTransform(100);
        EXPECT_NEAR(map.Scaled(mid), (map.Scaled(c.min) + map.Scaled(c.max)) / 2, 1e-9);
    }
    const TNZScaleMap empty(5, 5, 201, false, false);
    EXPECT_DOUBLE_EQ(empty.transform(0), 100) << "an empty window maps 0 to the middle";
    EXPECT_DOUBLE_EQ(empty.Factor(), 1);
    EXPECT_DOUBLE_EQ(TNZScaleMap(1, 1000, 201, true, false).Scaled(999), SLog(999));
}

// A Y axis's walk: 0 .. 100 over 101 pixels, pixels counted up from the bottom.
TNZTickWalk YWalk(double AStep)
{
    TNZTickWalk w;
    w.Map = TNZScaleMap(0, 100, 101, false, false);
    w.Lo = 0;
    w.Hi = 101;
    w.ZMin = 0;
    w.ZMax = 100;
    w.Step = AStep;
    w.Distance = 5;
    return w;
}

std::string Text(const std::vector<TNZTick>& ATicks)
{
    std::string s;
    for (const TNZTick& t : ATicks) {
        if (!s.empty()) s += ' ';
        s += t.Minor ? "m" : std::to_string(static_cast<int>(t.Value));
        s += '@' + std::to_string(t.Pixel);
        if (t.Zero) s += 'z';
    }
    return s;
}

TEST(TickGenerator, WalksAsTheSettingsSay)
{
    struct Case {
        const char* name;
        void (*set)(TNZTickWalk&);
        const char* ticks;
    };
    const Case cases[] = {
        {"plain", [](TNZTickWalk&) {}, "0@100z 20@80 40@60 60@40 80@20 100@0"},
        {"minor ticks between majors", [](TNZTickWalk& w) { w.MinorCount = 1; },
         "0@100z 20@80 m@90 40@60 m@70 60@40 m@50 80@20 m@30 100@0 m@10"},
        {"ticks keep their distance",
         [](TNZTickWalk& w) {
             w.Step = 4;
             w.ZMax = 30;
             w.Map = TNZScaleMap(0, 30, 101, false, false);
             w.Distance = 20;
         },
         "0@100z 8@73 16@47 24@20"},
        {"only the first", [](TNZTickWalk& w) { w.AllTicks = false; }, "0@100z"},
        {"given start",
         [](TNZTickWalk& w) {
             w.AutoStart = false;
             w.StartFrom = 5;
         },
         "5@95 25@75 45@55 65@35 85@15"},
        {"the step event vetoes a tick and widens the step",
         [](TNZTickWalk& w) {
             w.OnStep = [](double v, double& step, bool& draw) {
                 draw = v != 40;
                 if (v >= 60) step = 40;
             };
             w.AdjustStep = [](double step) { return step; };
         },
         "0@100z 20@80 60@40 100@0"},
        // Pixels count back from the extent's far end; ticks beyond it are dropped.
        {"a narrower extent",
         [](TNZTickWalk& w) {
             w.Lo = 30;
             w.Hi = 70;
         },
         "0@69z 20@49"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNZTickWalk w = YWalk(20);
        c.set(w);
        EXPECT_EQ(Text(GenerateTicks(w)), c.ticks);
    }
}

TEST(TickGenerator, MirroredWalkCountsZeroOnce)
{
    // An X axis: values grow to the right, so its map runs reversed from
    // the far end; the window crosses zero and both passes start there.
    TNZTickWalk w = YWalk(20);
    w.Map = TNZScaleMap(-40, 60, 101, false, true);
    w.ZMin = -40;
    w.ZMax = 60;
    w.Mirrored = true;
    EXPECT_EQ(Text(GenerateTicks(w)), "0@40z 20@60 40@80 60@100 -20@20 -40@0");
    // A Y axis's plain walk over the same window meets zero on both passes.
    w.Map = TNZScaleMap(-40, 60, 101, false, false);
    w.Mirrored = false;
    EXPECT_EQ(Text(GenerateTicks(w)), "0@60z -20@80 -40@100 0@60z 20@40 40@20 60@0");
}

} // namespace
