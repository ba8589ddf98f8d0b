// The crossing queries of a channel: where the last drawn trace crosses a
// given X value (its Y values) or a given Y value (its X values). They read
// the screen buffers of the last drawing, on the main thread.

#include <cmath>
#include <cstdint>

#include "scope/axes/display_axis.h"
#include "scope/base/scope_math.h"
#include "scope/channels/display_channel.h"
#include "scope/display/display_host.h"
#include "scope/views/data_view.h"

using namespace platform;

namespace {

// How a value meets the segment from sample i to i + 1: on sample i itself, going up, or going
// down. The fraction passed with it counts from the lower end, so for Falling it starts at sample
// i + 1.
enum class TCrossing { Exact, Rising, Falling };

// Only the offset is rounded, and in the default rounding mode halves go to the even number: from
// 10 to 15 at 0.5 gives 10 + 2 = 12.
int Interpolate(int AFrom, int ATo, double T) { return AFrom + static_cast<int>(std::nearbyint(T * (ATo - AFrom))); }

} // namespace

// Tests the segments starting at AFirst up to ALast - 1 and also reads sample ALast, so ALast must
// be a valid index. A sample equal to the value is reported by the segment it starts, not by the
// one it ends, so it is not found twice.
template <class F>
void TNZDisplayChannel::ForEachCrossing(bool AAlongX, double AValue, int AFirst, int ALast, bool ALog, F AFound)
{
    const Ref<INZRealBuffer>& values = AAlongX ? FXScreenDataBuffer : FYScreenDataBuffer;
    const double* v = values->Read();
    const std::int32_t* gaps = FDrawGapsBuffer->Read();
    const int gapCount = static_cast<int>(FDrawGapsBuffer->GetSize());
    int g = 0;
    auto t = [ALog](double x) { return ALog ? SLog(x) : x; };
    const double q = t(AValue);
    for (int i = AFirst; i < ALast; ++i) {
        // Gaps are indexes into the channel's data while i counts from FScreenStartIndex. With a
        // start of 100 and a gap at 105, the segment from i = 4 is skipped, as no line leads into
        // sample 105.
        const std::int64_t next = std::int64_t{FScreenStartIndex} + i + 1;
        // g only moves forward, so the gaps must be in ascending order.
        while (g < gapCount && gaps[g] < next)
            ++g;
        if (g < gapCount && gaps[g] == next && gaps[g] > FScreenStartIndex) continue;
        const double a = t(v[i]), b = t(v[i + 1]);
        // The strict comparisons below mean a and b differ, so neither division is by zero. From 8
        // down to 2 with q = 4 the fraction is (4 - 2) / (8 - 2) = 1/3, measured back from the 2.
        if (q == a)
            AFound(i, TCrossing::Exact, 0.0);
        else if (a < q && q < b)
            AFound(i, TCrossing::Rising, (q - a) / (b - a));
        else if (a > q && q > b)
            AFound(i, TCrossing::Falling, (q - b) / (a - b));
    }
}

void TNZDisplayChannel::ForEachYPointAtValue(void* AData, double AValue, const TNZPointAtValueProc& ACallback)
{
    if (!FXScreenDataBuffer || !FYScreenDataBuffer) return;
    MapScreenSamples();
    const int n = static_cast<int>(FScaledIntDrawBufferY->GetSize());
    // A segment needs two samples, and the scan indexes the X buffers up to n - 1.
    if (n < 2 || static_cast<int>(FXScreenDataBuffer->GetSize()) < n ||
        static_cast<int>(FScaledIntDrawBufferX->GetSize()) < n)
        return;
    TNZDisplayAxis* xAxis = GetXAxis();
    TNZDisplayAxis* yAxis = GetYAxis();
    const bool logX = xAxis->GetLogScale();
    const bool logY = yAxis->GetLogScale();
    const bool vertical = IsVertical();
    int first = 0, last = n - 1;
    // On an index ramp the position follows from the value, so only a window around the estimate
    // is scanned.
    if (!logX && FIsRamp && FScreenUsedWidth > 0 && FScreenUsedWidth < n - 8) {
        const double* xs = FXScreenDataBuffer->Read();
        const double x0 = xs[0], xn = xs[n - 1];
        if (xn != x0) {
            // The margin is two pixels' worth of X, but at least 2.
            const double d = std::max(2.0, (xn - x0) * 2 / FScreenUsedWidth);
            // With 1000 samples from 0 to 999 over 500 pixels, the margin is 3.996 and the value
            // 500 scans from 490 to 511. Each end is clamped on one side only, so a value far
            // outside the data leaves an empty range.
            first = static_cast<int>(
                std::max<std::int64_t>(0, static_cast<std::int64_t>((n - 8) * (AValue - x0 - d) / (xn - x0)) - 2));
            last = static_cast<int>(std::min<std::int64_t>(
                n - 1, static_cast<std::int64_t>(std::nearbyint((n + 8) * (AValue - x0 + d) / (xn - x0))) + 2));
        }
    }
    const double* ys = FYScreenDataBuffer->Read();
    const std::int32_t* sx = FScaledIntDrawBufferX->Read();
    const std::int32_t* sy = FScaledIntDrawBufferY->Read();
    const double xValue = logX ? SLog(AValue) : AValue;
    const TRect view = FOwner->GetDataView()->DrawRect();
    auto across = [&](int AAcross) {
        return yAxis->PixelToAxisValue(AAcross, view, yAxis->DataZoomedMin(), yAxis->DataZoomedMax());
    };
    ForEachCrossing(true, AValue, first, last, logX, [&](int i, TCrossing AKind, double T) {
        int along = sx[i], acrossPx = sy[i];
        double y = ys[i];
        if (AKind != TCrossing::Exact) {
            // T counts from the lower sample, which is the later one on a falling segment.
            const int from = AKind == TCrossing::Rising ? i : i + 1;
            const int to = AKind == TCrossing::Rising ? i + 1 : i;
            along = Interpolate(sx[from], sx[to], T);
            // A step holds the Y of sample i until the next sample, so only the position along X
            // is interpolated.
            if (FChannelMode == cmStep) {
                acrossPx = sy[i];
                along = Interpolate(sx[from], sx[to], T);
                y = logX ? across(sy[i]) : ys[i];
            } else {
                acrossPx = Interpolate(sy[from], sy[to], T);
                // Interpolating the values is right only when both axes are linear. Otherwise the
                // drawn line is straight in pixels only, so Y is read back from the pixel.
                y = !logX && !logY ? ys[from] + T * (ys[to] - ys[from]) : across(acrossPx);
            }
        }
        // On a vertical channel the X axis runs down the screen, so the pixel pair is swapped.
        const int px = vertical ? acrossPx : along;
        const int py = vertical ? along : acrossPx;
        ACallback(AData, px, py, xValue, y, vertical);
    });
}

// Scans every segment, since Y values have no order that would allow a window as for X.
void TNZDisplayChannel::ForEachXPointAtValue(void* AData, double AValue, const TNZPointAtValueProc& ACallback)
{
    if (!FXScreenDataBuffer || !FYScreenDataBuffer) return;
    MapScreenSamples();
    const int n = static_cast<int>(FScaledIntDrawBufferY->GetSize());
    if (n < 2 || static_cast<int>(FXScreenDataBuffer->GetSize()) < n ||
        static_cast<int>(FScaledIntDrawBufferX->GetSize()) < n)
        return;
    const bool logY = GetYAxis()->GetLogScale();
    const bool vertical = IsVertical();
    const double* xs = FXScreenDataBuffer->Read();
    const std::int32_t* sx = FScaledIntDrawBufferX->Read();
    const std::int32_t* sy = FScaledIntDrawBufferY->Read();
    const double yValue = logY ? SLog(AValue) : AValue;
    // The X value at a fractional screen index, along the drawn X values.
    auto xAt = [&](double k) {
        // The clamp and the test for a next sample keep k = n - 1 from reading past the end.
        const int i = std::clamp(static_cast<int>(std::floor(k)), 0, n - 1);
        const double f = k - i;
        return i + 1 < n ? xs[i] + f * (xs[i + 1] - xs[i]) : xs[i];
    };
    ForEachCrossing(false, AValue, 0, n - 1, logY, [&](int i, TCrossing AKind, double T) {
        int along = sx[i], acrossPx = sy[i];
        double k = i;
        if (AKind != TCrossing::Exact) {
            const int from = AKind == TCrossing::Rising ? i : i + 1;
            const int to = AKind == TCrossing::Rising ? i + 1 : i;
            // Turns T into an index counted from the left: falling from i = 4 with T = 1/3 gives
            // 4.667.
            const double f = AKind == TCrossing::Rising ? i + T : i + 1 - T;
            if (logY) {
                along = Interpolate(sx[from], sx[to], T);
                acrossPx = Interpolate(sy[from], sy[to], T) - 1;
                k = f;
            } else if (FChannelMode == cmStep) {
                // A step changes its Y at the next sample, so the crossing lies on the riser
                // there.
                along = sx[i + 1];
                acrossPx = Interpolate(sy[from], sy[to], T);
                k = i + 1;
            } else {
                along = Interpolate(sx[from], sx[to], T);
                acrossPx = Interpolate(sy[from], sy[to], T);
                k = f;
            }
        }
        const int px = vertical ? acrossPx : along;
        const int py = vertical ? along : acrossPx;
        ACallback(AData, px, py, xAt(k), yValue, vertical);
    });
}

TNZScopeRealPoints TNZDisplayChannel::GetYPointsAtValue(double XValue)
{
    TNZScopeRealPoints result;
    ForEachYPointAtValue(nullptr, XValue, [&](void*, int, int, double, double AY, bool) { result.push_back(AY); });
    return result;
}

// A flat run at YValue adds an entry for each segment that starts in it, so the result can hold
// many neighbouring values.
TNZScopeRealPoints TNZDisplayChannel::GetXPointsAtValue(double YValue)
{
    TNZScopeRealPoints result;
    ForEachXPointAtValue(nullptr, YValue, [&](void*, int, int, double AX, double, bool) { result.push_back(AX); });
    return result;
}
