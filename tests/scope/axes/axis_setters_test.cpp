// test-labels: gui threads
// test-app: gui
// Axis settings written through the lock's setters: a new value is stored
// and announced once, the same value again is not announced, and nothing is
// stored or announced while another thread holds the display's stop lock
// (a store then would race with the thread that is stopping the display).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scope/axes/scope_axes.h"
#include "tests/scope/support/fake_display.h"
#include "tests/scope/support/stop_lock_holder.h"

namespace axis_setters_test {

TEST(AxisSetters, StoreAndAnnounceOnlyUnderARealHold)
{
    scopefix::FakeDisplay d;
    TNZScopeXAxis x{d.scope};
    TNZScopeYAxis y{d.scope};
    int announced = 0;
    const platform::TNotifyEvent count([&](platform::TObject*) { ++announced; });
    y.MinorTicks()->SetOnChange(count);
    y.MajorTicks()->SetOnChange(count);
    y.MajorTicks()->StartFrom()->SetOnChange(count);

    struct Case {
        std::string name;
        std::function<void()> set;
        std::function<double()> get;
        double before, after;
        bool announces; // through OnChange (the sample count through the display)
    };
    const Case cases[] = {
        {"minor tick count", [&] { y.MinorTicks()->SetCount(5); }, [&] { return y.MinorTicks()->Count(); }, 0, 5, true},
        {"major step", [&] { y.MajorTicks()->SetStep(2.5); }, [&] { return y.MajorTicks()->Step(); }, 10, 2.5, true},
        {"ticks start", [&] { y.MajorTicks()->StartFrom()->SetStartFrom(3); },
         [&] { return y.MajorTicks()->StartFrom()->StartFrom(); }, 0, 3, true},
        {"major tick mode", [&] { y.MajorTicks()->SetMode(mtmCustom); }, [&] { return y.MajorTicks()->Mode(); },
         mtmAuto, mtmCustom, true},
        {"sample count", [&] { x.SetSampleCount(512); }, [&] { return x.Samples(); }, 0, 512, false},
        {"X ticks mode", [&] { x.SetTicksMode(atmTime); }, [&] { return x.TicksMode(); }, atmAuto, atmTime, false},
        {"X scale mode", [&] { x.SetScaleMode(smLogarithmic); }, [&] { return x.GetScaleMode(); }, smLinear,
         smLogarithmic, false},
    };
    for (const Case& c : cases) {
        announced = 0;
        {
            scopefix::StopLockHolder holder(d.scope->Lock());
            c.set();
            EXPECT_EQ(c.get(), c.before) << c.name << ": stored under another thread's stop lock";
            EXPECT_EQ(announced, 0) << c.name;
        }
        c.set();
        EXPECT_EQ(c.get(), c.after) << c.name;
        EXPECT_EQ(announced, c.announces ? 1 : 0) << c.name;
        c.set();
        EXPECT_EQ(announced, c.announces ? 1 : 0) << c.name << ": the same value announced again";
    }
}

} // namespace axis_setters_test
