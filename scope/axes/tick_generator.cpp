#include "scope/axes/tick_generator.h"

#include <algorithm>
#include <cmath>

#include "primitives/binding/nz_basic_dispatcher.h"
#include "primitives/binding/nz_scope_dispatcher.h"
#include "scope/base/scope_math.h"

namespace {

constexpr int kMaxWalkedValues = 100000;

// One walk: the shared state of the downward and upward passes.
struct Walker {
    const TNZTickWalk& w;
    std::vector<TNZTick>& out;
    float base;
    double c;
    int pTop = 0;
    int visited = 0;
    bool zeroPainted = false;

    // Pixels are placed in single precision from the far end, as the plot
    // draws its traces, so a tick and a trace at the same value meet.
    int Pixel(double v) const
    {
        Ipp32f s = static_cast<Ipp32f>(w.Map.Factor() * w.Map.Scaled(v));
        NZScopeDispatcher::ippsSubCRev_32f_I(base, &s, 1);
        Ipp32s p = 0;
        NZBasicDispatcher::ippsConvert_32f32s_Sfs(&s, &p, 1, ippRndNear, 0);
        return p;
    }
    bool IsZero(double v) const { return std::fabs(v) < std::min(w.Step / 2, 1.5e-45); }
    void Minor(int a, int b) const
    {
        const int n = w.MinorCount;
        for (int i = 0; i < n; ++i) {
            a += (b - a) / (n - i + 1);
            if (w.Lo <= a && a < w.Hi) out.push_back({0.0, a, true, false});
        }
    }
    // Walks from AStart towards larger values (AUp) or smaller ones. The
    // distance test runs from ALast in the direction the pixels move;
    // ATopTest: 0 none, 1 kept only at or after pTop, -1 at or before it.
    // AEventSign: the sign of the step the step event sees; AAdjustAlways:
    // the event's step is adjusted after every call.
    void Run(double AStart, bool AUp, int ALast, bool APixelsGrow, int ATopTest, double AEventSign, bool AAdjustAlways)
    {
        const bool log = w.Map.Log();
        double v = AStart;
        int last = ALast;
        bool havePrev = false;
        for (;;) {
            double stepNow = w.Step;
            bool draw = true;
            if (w.OnStep) {
                double s = AEventSign * stepNow;
                w.OnStep(v, s, draw);
                if (AAdjustAlways || s != AEventSign * stepNow) stepNow = AEventSign * w.AdjustStep(s);
            }
            const int p = Pixel(v);
            const int moved = APixelsGrow ? p - last : last - p;
            if (moved > w.Distance) {
                const bool inWindow = ATopTest == 0 || (ATopTest > 0 ? p >= pTop : p <= pTop);
                if (inWindow) {
                    const bool zero = IsZero(v);
                    const bool keepZeroAgain = !(w.Mirrored && zero && zeroPainted);
                    if (draw && w.Lo <= p && p < w.Hi && keepZeroAgain) {
                        out.push_back({v, p, false, zero});
                        if (zero) zeroPainted = true;
                    }
                    if (havePrev && last != p) Minor(last, p);
                    if (!w.AllTicks) return;
                }
                last = p;
                havePrev = true;
            }
            const double decade = log ? std::fabs(SignedPower10(std::trunc(SLog(AUp ? v - c : v + c)))) : 1.0;
            const double next = AUp ? v + decade * stepNow : v - decade * stepNow;
            if (next == v || ++visited > kMaxWalkedValues) return;
            if (AUp ? next > w.ZMax + stepNow : next < w.ZMin - stepNow) return;
            v = next;
        }
    }
};

} // namespace

std::vector<TNZTick> GenerateTicks(const TNZTickWalk& AWalk)
{
    std::vector<TNZTick> ticks;
    const double offset = AWalk.Map.Offset();
    Walker walker{AWalk, ticks, static_cast<float>(AWalk.FromEnd ? AWalk.Hi - offset - 1 : offset),
                  AWalk.Decades ? 1.0 : 0.0};
    walker.pTop = walker.Pixel(AWalk.ZMax);
    double down = 0, up = 0;
    if (!AWalk.AutoStart) {
        down = -AWalk.StartFrom;
        up = AWalk.StartFrom;
    } else {
        const double j = (AWalk.ZMin < 0 && 0 < AWalk.ZMax) ? 0 : (AWalk.ZMin >= 0 ? AWalk.ZMin : AWalk.ZMax);
        down = up = std::trunc(j / AWalk.Step) * AWalk.Step;
    }
    if (AWalk.Mirrored) {
        if (AWalk.ZMax > 0) walker.Run(up, true, -100, true, -1, 1.0, false);
        if (AWalk.ZMin < 0) walker.Run(down, false, AWalk.Hi + 100, false, 0, -1.0, true);
    } else {
        if (AWalk.ZMin < 0) walker.Run(down, false, -100, true, 1, 1.0, false);
        if (AWalk.ZMax > 0) walker.Run(up, true, AWalk.Hi + 100, false, 0, 1.0, false);
    }
    return ticks;
}
