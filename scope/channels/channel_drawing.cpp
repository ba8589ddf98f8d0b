// Channel drawing: the screen buffers of a channel (the visible part of the
// draw data, each sample's pixel, and a minimum and maximum per pixel column
// when there are many more samples than columns), cached until the data,
// the plot or the scales change, then the trace in the channel's mode.
//
// Pixels are limited to +-10,000,000 on both axes, so far-off values (the
// analyser's -1.7e308 for empty bins) never overflow the drawing calls.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/mainthread/application_exception.h"
#include "primitives/statistics/plain_extremes.h"
#include "primitives/support/simd_dispatch.h"
#include "scope/axes/display_axis.h"
#include "scope/channels/column_reduction.h"
#include "scope/channels/scope_channel.h"
#include "scope/channels/channel_scope.h"
#include "scope/display/display_host.h"
#include "scope/display/highlighting.h"
#include "scope/base/scope_math.h"
#include "scope/channels/channel_marker_drawing.h"
#include "scope/views/data_view.h"

using namespace platform;

namespace {

#if defined(__x86_64__)
// TracePixel on four values: the limits put a NaN through as the scalar clamp
// does (the second operand wins), and both conversions round in the current
// mode.
OWN_TARGET_AVX2 inline __m128i ToPixels4(__m256d AValues)
{
    const __m256d limited =
        _mm256_min_pd(_mm256_set1_pd(TracePixelLimit), _mm256_max_pd(_mm256_set1_pd(-TracePixelLimit), AValues));
    // A double is narrowed to float before it becomes an integer, so a value can round twice:
    // 3.4999999999 becomes 3.5 as a float and then 4, where one direct conversion gives 3. The
    // limit of 10,000,000 is below 2^24, so whole pixels within it survive the float exactly.
    return _mm_cvtps_epi32(_mm256_cvtpd_ps(limited));
}

// Rows of linear values: ABase - v * AFactor, or ABase - v for the display's
// markers +-1.7e308 when AKeepMarkers.
OWN_TARGET_AVX2 void RowsAvx2(const double* AValues, int ACount, double ABase, double AFactor, bool AKeepMarkers,
                              std::int32_t* APixels)
{
    const __m256d base = _mm256_set1_pd(ABase), factor = _mm256_set1_pd(AFactor);
    const __m256d high = _mm256_set1_pd(1.7e308), low = _mm256_set1_pd(-1.7e308);
    int i = 0;
    for (; i + 4 <= ACount; i += 4) {
        const __m256d v = _mm256_loadu_pd(AValues + i);
        __m256d scaled = _mm256_mul_pd(v, factor);
        if (AKeepMarkers) {
            // The comparisons are ordered, so a NaN is not taken for a marker and goes through the
            // multiplication like other values.
            const __m256d marker = _mm256_or_pd(_mm256_cmp_pd(v, high, _CMP_EQ_OQ), _mm256_cmp_pd(v, low, _CMP_EQ_OQ));
            // Marker lanes take the unscaled value back. With -1.7e308 the subtraction below gives
            // about +1.7e308, which ToPixels4 limits to +10,000,000.
            scaled = _mm256_blendv_pd(scaled, v, marker);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(APixels + i), ToPixels4(_mm256_sub_pd(base, scaled)));
    }
    // The last one to three samples don't fill a vector. This must stay the same formula as the
    // vector loop and the plain loop in Rows, or a sample's pixel would depend on its position in
    // the buffer.
    for (; i < ACount; ++i) {
        const double v = AValues[i];
        APixels[i] = TracePixel(ABase - (AKeepMarkers && (v == -1.7e308 || v == 1.7e308) ? v : v * AFactor));
    }
}

// Columns of linear values: t = v * AFactor, the real column t * ASpan /
// ALast and the pixel t + AShift.
OWN_TARGET_AVX2 void ColumnsAvx2(const double* AValues, int ACount, double AFactor, double AShift, double ASpan,
                                 double ALast, double* AReal, std::int32_t* APixels)
{
    const __m256d factor = _mm256_set1_pd(AFactor), shift = _mm256_set1_pd(AShift);
    const __m256d span = _mm256_set1_pd(ASpan), last = _mm256_set1_pd(ALast);
    int i = 0;
    for (; i + 4 <= ACount; i += 4) {
        const __m256d t = _mm256_mul_pd(_mm256_loadu_pd(AValues + i), factor);
        // The multiplication comes before the division, as in the scalar loops, because another
        // order could change the last bits of the result.
        _mm256_storeu_pd(AReal + i, _mm256_div_pd(_mm256_mul_pd(t, span), last));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(APixels + i), ToPixels4(_mm256_add_pd(t, shift)));
    }
    for (; i < ACount; ++i) {
        const double t = AValues[i] * AFactor;
        AReal[i] = t * ASpan / ALast;
        APixels[i] = TracePixel(t + AShift);
    }
}
#endif

// Turns values into pixels across the channel's X axis, with a result limited by TracePixel. The
// factor is subtracted, so with a positive factor larger values get smaller row numbers.
void Rows(const double* AValues, int ACount, double ABase, double AFactor, bool AKeepMarkers, std::int32_t* APixels)
{
#if defined(__x86_64__)
    // The AVX2 version may run only behind this check, since its instructions fault on a processor
    // without them.
    if (own::HasAvx2()) return RowsAvx2(AValues, ACount, ABase, AFactor, AKeepMarkers, APixels);
#endif
    for (int i = 0; i < ACount; ++i) {
        const double v = AValues[i];
        APixels[i] = TracePixel(ABase - (AKeepMarkers && (v == -1.7e308 || v == 1.7e308) ? v : v * AFactor));
    }
}

// Fills two results for each sample: the unrounded column in AReal and the limited pixel in
// APixels. Both output arrays need room for ACount entries.
void Columns(const double* AValues, int ACount, double AFactor, double AShift, double ASpan, double ALast,
             double* AReal, std::int32_t* APixels)
{
#if defined(__x86_64__)
    if (own::HasAvx2()) return ColumnsAvx2(AValues, ACount, AFactor, AShift, ASpan, ALast, AReal, APixels);
#endif
    for (int i = 0; i < ACount; ++i) {
        const double t = AValues[i] * AFactor;
        AReal[i] = t * ASpan / ALast;
        APixels[i] = TracePixel(t + AShift);
    }
}

// Rounds in the current floating-point mode, which by default sends halves to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4. The rounded value must fit in 32 bits, because the cast is
// undefined beyond that.
std::int32_t Round(double AValue) { return static_cast<std::int32_t>(std::nearbyint(AValue)); }

void MinMax(const Ref<INZIntegerBuffer>& ABuffer, std::int32_t& AMin, std::int32_t& AMax)
{
    const std::int32_t* p = ABuffer->Read();
    const std::uint32_t n = ABuffer->GetSize();
    // An empty buffer reports -1 for both, as minmax_element would return the end pointer, which
    // must not be read.
    if (n == 0) {
        AMin = AMax = -1;
        return;
    }
    const auto [lo, hi] = std::minmax_element(p, p + n);
    AMin = *lo;
    AMax = *hi;
}

} // namespace

// The plot and the axes' mappings for one drawing.
struct TNZScopeChannel::TDrawGeometry {
    // When set, the channel's X axis runs down the plot, so X pixels are rows and Y pixels are
    // columns. The pixel buffers keep X and Y apart, and the two are swapped where points are
    // formed for the canvas.
    bool Vertical = false;
    // Pixels along the channel's X axis, where they begin, and across it.
    int Length = 0, XBegin = 0, AcrossLength = 0, YBegin = 0;
    // The X axis's visible real range, as data, and its offset and factor.
    double AxisMin = 0, AxisMax = 0, DataMin = 0, DataMax = 0, XOffset = 0, XFactor = 0;
    // The Y axis's visible data range, and its offset and factor.
    double AxisYMin = 0, AxisYMax = 0, YOffset = 0, YFactor = 0;
    bool LogX = false, LogY = false;
    // A reversed axis maps every value to another pixel.
    bool ReversedX = false, ReversedY = false;
    // The row (column when vertical) of value 0.
    double Base = 0;
};

// The part of the draw data on screen, and how many points stand for it.
struct TNZScopeChannel::TScreenRange {
    double XMin = 0, XMax = 0;
    // Index in the draw data of the first screen sample. Gap positions count from the start of the
    // draw data, so they are compared after subtracting this.
    std::int64_t Start = 0;
    // Screen samples, of them the pairs drawn, and the points drawn: two per
    // column when reduced, else one per pair.
    int Count = 0, Drawn = 0, Points = 0;
};

// Folds both orientations into lengths along and across the X axis, so the mapping code needs no
// cases of its own. A plot 800 wide and 600 high gives Length 800 and AcrossLength 600, or the
// reverse when vertical.
TNZScopeChannel::TDrawGeometry TNZScopeChannel::DrawGeometry(const TRect& ARect)
{
    TNZDisplayAxis* xAxis = GetXAxis();
    TNZDisplayAxis* yAxis = GetYAxis();
    TDrawGeometry g;
    g.Vertical = IsVertical();
    g.Length = g.Vertical ? ARect.Bottom - ARect.Top : ARect.Right - ARect.Left;
    g.XBegin = g.Vertical ? ARect.Top : ARect.Left;
    g.AcrossLength = g.Vertical ? ARect.Right - ARect.Left : ARect.Bottom - ARect.Top;
    g.YBegin = g.Vertical ? ARect.Left : ARect.Top;
    g.AxisMin = xAxis->RealZoomedMin();
    g.AxisMax = xAxis->RealZoomedMax();
    // A range without width is opened by one on both sides, so 5..5 becomes 4..6. This comes
    // before the data limits and the factor are derived, so they all rest on the widened range.
    if (g.AxisMin == g.AxisMax) {
        g.AxisMin -= 1;
        g.AxisMax += 1;
    }
    g.DataMin = xAxis->RealToData(g.AxisMin);
    g.DataMax = xAxis->RealToData(g.AxisMax);
    xAxis->GetValueRange(g.XOffset, g.XFactor, g.AxisMin, g.AxisMax);
    // Columns adds the scaled value to a shift while Rows subtracts it from a base, so the X
    // factor takes the opposite sign.
    g.XFactor = -g.XFactor;
    g.AxisYMin = yAxis->DataZoomedMin();
    g.AxisYMax = yAxis->DataZoomedMax();
    yAxis->GetValueRange(g.YOffset, g.YFactor, g.AxisYMin, g.AxisYMax);
    g.LogY = yAxis->GetLogScale();
    g.LogX = xAxis->GetLogScale();
    g.ReversedX = xAxis->GetValueDirectionReversed();
    g.ReversedY = yAxis->GetValueDirectionReversed();
    // With an offset of 100, a plot whose bottom is 600 has value 0 at row 500, and a vertical one
    // whose right edge is 800 has it at column 699.
    g.Base = g.Vertical ? ARect.Right - g.YOffset - 1 : ARect.Bottom - g.YOffset;
    return g;
}

// Picks the samples to draw and also sets FScreenUsedWidth, FScreenStartIndex and the two screen
// data buffers. The caller must have set FScreenUsedWidth to the full length first, because it is
// replaced here only when the axis shows more than the data covers.
TNZScopeChannel::TScreenRange TNZScopeChannel::ScreenRange(const TDrawGeometry& G)
{
    const int n = static_cast<int>(FYDrawDataBuffer->GetSize());
    const int m = G.Length;
    const double dMin = G.DataMin, dMax = G.DataMax;
    TScreenRange r;
    // The X data's extremes (read again after the cache was reset; the X
    // axis has read them already). New Y data recompute every Y pixel, so
    // the Y extremes need no place in the cache's key.
    r.XMin = FCurrentXMin;
    r.XMax = FCurrentXMax;
    if (FDataChanged || FCurrentDataSize < 0) {
        int count = 0;
        GetXDataRange(r.XMin, r.XMax, count);
    }

    // The columns the data covers.
    if (dMax > r.XMax || dMin < r.XMin) {
        // Equal limits would divide by zero. Otherwise data from 0 to 50 on an axis from 0 to 100
        // and 800 pixels long uses (50 - 0) * 800 / 100 = 400 columns; data wholly outside the
        // axis gives a negative width, which is raised to 0.
        if (dMax == dMin)
            FScreenUsedWidth = 0;
        else
            FScreenUsedWidth =
                std::max(0, Round((std::min(dMax, r.XMax) - std::max(dMin, r.XMin)) * m / (dMax - dMin)));
    }

    // The visible part of evenly spaced data, with a margin.
    std::int64_t start = 0, count = n;
    // With even spacing a sample's index is proportional to its X value, so the visible part is
    // computed without a search. Other data keep their full count. The range must be positive
    // because it is the divisor below.
    if (FIsRamp && r.XMax > r.XMin) {
        const double range = r.XMax - r.XMin;
        if (dMin > r.XMin) {
            // For 1000 samples over X 0 to 100 and a view from 20 to 60, the start is 20 * 1000 /
            // 100 = 200 and the count 40 * 1000 / 100 = 400.
            start = static_cast<std::int64_t>((dMin - r.XMin) * n / range);
            count = dMax >= r.XMax ? n - start : Round((dMax - dMin) * n / range);
        } else if (dMax < r.XMax) {
            count = Round((dMax - r.XMin) * n / range);
        }
        // Holds the start inside the data even when the view lies past its end; n itself is
        // allowed and leaves nothing to draw.
        start = std::clamp<std::int64_t>(start, 0, n);
        // Stepping back four samples lets the line enter from outside the plot: start 200 becomes
        // 196, and with the eight added to the count below, 400 samples become 408, covering 196
        // to 603. With far more samples than columns the start stays, so the first column begins
        // at the first visible sample.
        if (G.LogX || count - 8 <= 2 * std::int64_t{FScreenUsedWidth}) start = std::max<std::int64_t>(0, start - 4);
        // The margin is cut at the end of the data. The count can still be negative when the view
        // ends before the data begins, hence the lower bound on the next line.
        count = n - start < count + 8 ? n - start : count + 8;
        count = std::max<std::int64_t>(0, count);
    }
    r.Start = start;
    r.Count = static_cast<int>(count);
    FScreenStartIndex = static_cast<std::int32_t>(start);

    // The screen values.
    const int d = r.Count;
    // With the whole data on screen the screen buffers refer to the draw buffers themselves.
    // Otherwise new buffers are made for the visible part.
    if (d == n) {
        FXScreenDataBuffer = FXDrawDataBuffer;
        FYScreenDataBuffer = FYDrawDataBuffer;
    } else {
        const std::uint32_t xn = FXDrawDataBuffer->GetSize();
        auto xs = TNZRealBuffer::CreateSize(static_cast<std::uint32_t>(d));
        auto ys = TNZRealBuffer::CreateData(FYDrawDataBuffer->Read() + start, static_cast<std::uint32_t>(d));
        // X data may end inside or before the visible part. With 100 X values, a start of 96 and
        // 20 screen samples, 4 values are copied and 16 are zeros; a start past the end copies
        // none.
        const std::uint32_t xCount =
            static_cast<std::uint32_t>(std::clamp<std::int64_t>(std::int64_t{xn} - start, 0, d));
        double* xw = xs->Write();
        if (xCount) std::memcpy(xw, FXDrawDataBuffer->Read() + start, sizeof(double) * xCount);
        std::fill(xw + xCount, xw + d, 0.0);
        FXScreenDataBuffer = xs;
        FYScreenDataBuffer = ys;
    }
    // X values shorter than Y (X/Y data of two sizes) draw only the pairs.
    r.Drawn = std::min<int>(d, static_cast<int>(FXScreenDataBuffer->GetSize()));

    // Many more evenly spaced samples than columns: a minimum and a maximum
    // per column.
    r.Points = r.Drawn;
    // With 800 columns, 10,000 samples are reduced to 1600 points, as 1600 < 9992, while 1600
    // samples stay one point each. A logarithmic X axis is not reduced, since columns are formed
    // by splitting the samples into equal index ranges, which fits only evenly spaced pixels.
    if (!G.LogX && FIsRamp && 2 * FScreenUsedWidth < r.Drawn - 8) r.Points = 2 * FScreenUsedWidth;
    return r;
}

// Compares this drawing with the values kept by KeepDrawKey. AXChanged is reported apart so that
// the caller can leave the X pixels alone when the Y side alone changed.
bool TNZScopeChannel::DrawKeyChanged(const TDrawGeometry& G, const TScreenRange& R, bool& AXChanged)
{
    const int n = static_cast<int>(FYDrawDataBuffer->GetSize());
    const int h = R.Points;
    // The data size and the number of points appear in both tests, because they set the length of
    // the X and the Y buffers alike.
    AXChanged = n != FCurrentDataSize || h != FCurrentDownsampledDataSize || G.Length != FCurrentWidth ||
                G.XBegin != FCurrentXBegin || ColumnOffset(G, R) != FCurrentXDataOffset || R.XMin != FCurrentXMin ||
                R.XMax != FCurrentXMax || G.AxisMin != FCurrentAxisXMin || G.AxisMax != FCurrentAxisXMax ||
                G.LogX != FCurrentXLogarithmic || G.ReversedX != FCurrentXReversed || G.XOffset != FCurrentXOffset ||
                G.XFactor != FCurrentXFactor;
    const bool yChanged = n != FCurrentDataSize || h != FCurrentDownsampledDataSize ||
                          G.AcrossLength != FCurrentHeight || G.YBegin != FCurrentYBegin ||
                          G.AxisYMin != FCurrentAxisYMin || G.AxisYMax != FCurrentAxisYMax ||
                          G.LogY != FCurrentYLogarithmic || G.ReversedY != FCurrentYReversed ||
                          G.YOffset != FCurrentYOffset || G.YFactor != FCurrentYFactor;
    // These four flags are stored here and not in KeepDrawKey, so a second call for the same
    // drawing would no longer see their change. Call this once per drawing and act on its result.
    FCurrentXLogarithmic = G.LogX;
    FCurrentYLogarithmic = G.LogY;
    FCurrentXReversed = G.ReversedX;
    FCurrentYReversed = G.ReversedY;
    return AXChanged || yChanged;
}

// Tells how far the first column of reduced data lies from the plot's start, as zero or a negative
// number. Unreduced points carry their own positions and need no offset.
std::int32_t TNZScopeChannel::ColumnOffset(const TDrawGeometry& G, const TScreenRange& R)
{
    if (R.Points >= R.Drawn) return 0;
    // With a length of 800 and an offset of 700 this is 700 - 799 = -99, and MapX places the first
    // column 99 pixels into the plot. A positive result means the data begin before the plot, so
    // the columns start at its edge.
    const double c = G.XOffset - (G.Length - 1);
    return c <= 0 ? Round(c) : 0;
}

// Stores the X mapping in FSampleMapping and fills the X pixels to draw. When the data are
// reduced, the pixels of the single samples stay pending until MapScreenSamples is called. The
// result is the column offset that KeepDrawKey stores.
std::int32_t TNZScopeChannel::MapX(const TDrawGeometry& G, const TScreenRange& R)
{
    TNZDisplayAxis* xAxis = GetXAxis();
    const int drawn = R.Drawn, m = G.Length, h = R.Points;
    xAxis->InvalidateCachedValues(false);
    const double dataRange = xAxis->DataFullMax() - xAxis->DataFullMin();
    // Real units per data unit: data of 0 to 1000 shown as 0 to 1 give 0.001. A data range of zero
    // is divided by 1 instead.
    const double k = (xAxis->RealFullMax() - xAxis->RealFullMin()) / (dataRange == 0 ? 1.0 : dataRange);
    auto& s = FSampleMapping;
    s.XCount = drawn;
    s.LogX = G.LogX;
    s.XScale = G.XFactor;
    s.XRealToData = k;
    // On a linear axis both factors merge into one multiplication. On a logarithmic one the unit
    // factor belongs inside the logarithm, so XScale and XRealToData are kept separately too.
    s.XFactor = G.XFactor * k;
    s.XShift = G.XBegin - (G.XOffset - (m - 1));
    s.XSpan = G.AxisMax - G.AxisMin == 0 ? 1.0 : G.AxisMax - G.AxisMin;
    s.XLast = m - 1;
    s.XPending = true;
    // Without reduction a drawn point is a sample, so the samples are mapped at once and both
    // names refer to the same pixel buffer.
    if (h >= drawn) {
        MapXSamples();
        FDownsampledIntDrawBufferX = FScaledIntDrawBufferX;
        return 0;
    }
    // Reduced: one column after the other from the plot's first.
    const std::int32_t columnOffset = ColumnOffset(G, R);
    FDownsampledIntDrawBufferX = TNZIntegerBuffer::CreateSize(static_cast<std::uint32_t>(h));
    std::int32_t* dx = FDownsampledIntDrawBufferX->Write();
    // The two points of a pair share one column, so the line between them is a stroke from one
    // extreme of the column to the other. With XBegin 10 and an offset of -99 the pixels run 109,
    // 109, 110, 110 and so on.
    for (int j = 0; j < h / 2; ++j)
        dx[2 * j] = dx[2 * j + 1] = G.XBegin - columnOffset + j;
    return columnOffset;
}

// Works from the stored FSampleMapping and the current screen data alone, so it can run right away
// from MapX or later from MapScreenSamples.
void TNZScopeChannel::MapXSamples()
{
    auto& s = FSampleMapping;
    s.XPending = false;
    // The stored count is cut to the buffer's present size, so a late call doesn't read past its
    // end.
    const int drawn = std::min(s.XCount, static_cast<int>(FXScreenDataBuffer->GetSize()));
    FScaledIntDrawBufferX = TNZIntegerBuffer::CreateSize(static_cast<std::uint32_t>(drawn));
    FScaledRealDrawBufferX = TNZRealBuffer::CreateSize(static_cast<std::uint32_t>(drawn));
    const double* xv = FXScreenDataBuffer->Read();
    std::int32_t* px = FScaledIntDrawBufferX->Write();
    double* rx = FScaledRealDrawBufferX->Write();
    if (!s.LogX) {
        Columns(xv, drawn, s.XFactor, s.XShift, s.XSpan, s.XLast, rx, px);
    } else {
        for (int i = 0; i < drawn; ++i) {
            rx[i] = SLog(xv[i]) * s.XScale * s.XSpan / s.XLast;
            px[i] = TracePixel(SLog(xv[i] * s.XRealToData) * s.XScale + s.XShift);
        }
    }
}

// Stores the Y mapping. Reduced data leave the samples' rows pending, because ReduceToColumns
// works from the values and not from their pixels.
void TNZScopeChannel::MapY(const TDrawGeometry& G, const TScreenRange& R)
{
    GetYAxis()->InvalidateCachedValues(false);
    auto& s = FSampleMapping;
    s.YCount = R.Drawn;
    s.LogY = G.LogY;
    s.YBase = G.Base;
    s.YFactor = G.YFactor;
    s.YPending = true;
    if (R.Points >= R.Drawn) MapYSamples();
}

// The Y counterpart of MapXSamples: a deferred step that needs nothing but the stored mapping and
// the screen data.
void TNZScopeChannel::MapYSamples()
{
    auto& s = FSampleMapping;
    s.YPending = false;
    const int drawn = std::min(s.YCount, static_cast<int>(FYScreenDataBuffer->GetSize()));
    const double sy = s.YFactor;
    const double* yv = FYScreenDataBuffer->Read();
    FScaledIntDrawBufferY = TNZIntegerBuffer::CreateSize(static_cast<std::uint32_t>(drawn));
    std::int32_t* py = FScaledIntDrawBufferY->Write();
    // Magnified, the display's markers stay where they are (at the limit).
    if (!s.LogY) {
        Rows(yv, drawn, s.YBase, sy, sy > 1.0, py);
    } else {
        for (int i = 0; i < drawn; ++i)
            py[i] = TracePixel(s.YBase - SLog(yv[i]) * sy);
    }
}

// Needed before FScaledIntDrawBufferX, FScaledRealDrawBufferX or FScaledIntDrawBufferY is read for
// reduced data, as they may still hold the pixels of an earlier drawing. The pending flags make a
// repeated call cost nothing.
void TNZScopeChannel::MapScreenSamples()
{
    if (FSampleMapping.XPending) MapXSamples();
    if (FSampleMapping.YPending) MapYSamples();
}

// Answers a range's Y extremes from the precomputed blocks instead of a scan. Without blocks, for
// other storage or for a range outside the values it returns false before the outputs are touched,
// so the caller must check the result.
bool TNZScopeChannel::AxisChannelYExtremes(const INZRealBuffer::Ptr& AValues, std::int32_t AFirst, std::int32_t ALast,
                                           double& AMin, double& AMax)
{
    std::shared_ptr<const TYBlocks> blocks;
    {
        // The lock covers just the copying of the pointer. The shared ownership then keeps these
        // blocks alive even if the channel replaces them while they are being read.
        TGKCriticalSectionGuard draw(FDrawCriticalSection);
        blocks = FYDrawBlocks;
    }
    // The blocks hold for values on their storage with their size only.
    return blocks && AValues && blocks->Values->Read() == AValues->Read() &&
           blocks->Values->GetSize() == AValues->GetSize() && AFirst >= 0 &&
           ALast <= static_cast<std::int32_t>(AValues->GetSize()) &&
           BlockRangeExtremes(AValues->Read(), AFirst, ALast, blocks->Extremes, AMin, AMax);
}

void TNZScopeChannel::ReduceToColumns(const TDrawGeometry& G, const TScreenRange& R)
{
    const int drawn = R.Drawn, h = R.Points;
    // Unreduced data need no columns: the drawn rows and gaps are those of the samples. MapY must
    // have run before this, since it makes the rows taken over here.
    if (h >= drawn) {
        FDownsampledIntDrawBufferY = FScaledIntDrawBufferY;
        FDownsampledGapsBuffer = FDrawGapsBuffer;
        return;
    }
    const int columns = h / 2;
    auto dy = TNZIntegerBuffer::CreateSize(static_cast<std::uint32_t>(h));
    // Block extremes taken of the draw data's values.
    const TNZBlockExtremes* blocks = FYDrawBlocks && FYDrawBlocks->Values->Read() == FYDrawDataBuffer->Read() &&
                                             FYDrawBlocks->Values->GetSize() == FYDrawDataBuffer->GetSize()
                                         ? &FYDrawBlocks->Extremes
                                         : nullptr;
    // The screen values begin at R.Start of the draw data while the blocks count from its
    // beginning, so the start is passed along to line them up.
    ReduceToColumnRows(FYScreenDataBuffer->Read(), drawn, columns, G.Base, G.YFactor, G.LogY, dy->Write(), blocks,
                       R.Start);
    // A gap breaks the line at the column that holds it.
    const std::int64_t start = R.Start;
    const std::int32_t* gaps = FDrawGapsBuffer->Read();
    const int gapCount = static_cast<int>(FDrawGapsBuffer->GetSize());
    std::vector<std::int32_t> columnGaps;
    // Both the gaps and the columns are walked once, forwards, which relies on the gap positions
    // being in ascending order.
    int g = 0;
    std::int64_t first = 0;
    for (int j = 0; j < columns && g < gapCount; ++j) {
        // Last sample of the column: 1000 samples in 4 columns end at 249, 499, 749 and 999. The
        // product is formed in 64 bits because columns times samples can exceed 32.
        // DrawnPointSample must use the same split.
        const std::int64_t e = j == columns - 1 ? drawn - 1 : (std::int64_t{j} + 1) * drawn / columns - 1;
        // A gap at or before the column's first sample lies in front of its segments or was dealt
        // with in the column before, so it is passed over.
        while (g < gapCount && gaps[g] - start <= first)
            ++g;
        if (g < gapCount && gaps[g] - start <= e) {
            // The position is written in drawn points, two per column, plus the start that
            // DrawLines adds to its index: with start 200, column 1 gives 202, breaking the line
            // before point 2. Column 0 gives the start itself, which DrawLines skips because
            // nothing is drawn before it.
            columnGaps.push_back(static_cast<std::int32_t>(start + 2 * j));
            while (g < gapCount && gaps[g] - start <= e)
                ++g;
        }
        // The next column begins with this column's last sample, so the segment between two
        // columns is covered and a gap there is noticed.
        first = e;
    }
    FDownsampledIntDrawBufferY = dy;
    FDownsampledGapsBuffer =
        TNZIntegerBuffer::CreateData(columnGaps.data(), static_cast<std::uint32_t>(columnGaps.size()));
}

// Stores what DrawKeyChanged compares next time, apart from the logarithmic and reversed flags,
// which that method keeps itself. It runs last because the pixel extremes below are taken from the
// finished buffers.
void TNZScopeChannel::KeepDrawKey(const TDrawGeometry& G, const TScreenRange& R, std::int32_t AColumnOffset)
{
    FCurrentDownsampledDataSize = R.Points;
    FCurrentDataSize = static_cast<std::int32_t>(FYDrawDataBuffer->GetSize());
    FCurrentWidth = G.Length;
    FCurrentHeight = G.AcrossLength;
    FCurrentXBegin = G.XBegin;
    FCurrentYBegin = G.YBegin;
    FCurrentXMin = R.XMin;
    FCurrentXMax = R.XMax;
    FCurrentAxisXMin = G.AxisMin;
    FCurrentAxisXMax = G.AxisMax;
    FCurrentAxisYMin = G.AxisYMin;
    FCurrentAxisYMax = G.AxisYMax;
    FCurrentXDataOffset = AColumnOffset;
    FCurrentXOffset = G.XOffset;
    FCurrentXFactor = G.XFactor;
    FCurrentYOffset = G.YOffset;
    FCurrentYFactor = G.YFactor;
    MinMax(FDownsampledIntDrawBufferX, FXDrawMinValue, FXDrawMaxValue);
    MinMax(FDownsampledIntDrawBufferY, FYDrawMinValue, FYDrawMaxValue);
}

// The frame shared by the drawing methods: it works out geometry and range, rebuilds the pixel
// buffers if the data or the key changed, and then calls ADraw. ADraw also runs when the cached
// buffers still fit, but not for a hidden or empty channel.
void TNZScopeChannel::DrawScreenBuffers(const TRect& ARect,
                                        const std::function<void(int ADrawn, double AYOffset)>& ADraw)
{
    if (!FVisible || FYDrawDataBuffer->GetSize() == 0) return;
    try {
        const TDrawGeometry g = DrawGeometry(ARect);
        // Starting value for ScreenRange, which narrows it when the data cover just part of the
        // axis.
        FScreenUsedWidth = g.Length;
        // The handler is called before the flag is cleared below, so it can tell new data from a
        // mere repaint.
        if (FOnChannelDraw)
            FOnChannelDraw(FScope ? FOwner->Control() : nullptr, Index(), FYDrawDataBuffer->Read(),
                           static_cast<int>(FYDrawDataBuffer->GetSize()), FDataChanged);
        const TScreenRange r = ScreenRange(g);
        bool xChanged = false;
        const bool keyChanged = DrawKeyChanged(g, r, xChanged);
        if (FDataChanged || keyChanged) {
            const bool dataChanged = FDataChanged;
            FDataChanged = false;
            // When the X side is unchanged its pixels are kept, and so is the offset they were
            // made with. New data force the mapping even if sizes and extremes happen to match.
            const std::int32_t columnOffset = dataChanged || xChanged ? MapX(g, r) : FCurrentXDataOffset;
            // The rows are remade on a change of either axis, because scrolling along X also
            // brings other samples onto the screen.
            MapY(g, r);
            ReduceToColumns(g, r);
            KeepDrawKey(g, r, columnOffset);
        }
        ADraw(r.Drawn, g.YOffset);
    } catch (...) {
        // A channel that fails to draw leaves the rest of the scene intact;
        // what failed goes to the application's handler.
        HandleApplicationException(std::current_exception());
    }
}

void TNZScopeChannel::DrawChannel(TCanvas* ACanvas, TColor AColor, bool APrinting, const TRect& ARect,
                                  const TNZChannelDrawCallback& ACallback, void* AData)
{
    DrawScreenBuffers(ARect, [&](int ADrawn, double AYOffset) {
        // The callback reads each screen sample's pixels.
        MapScreenSamples();
        // The callback gets one pixel pair per sample even when the trace itself is reduced. Mind
        // the order: pixels go Y before X, values X before Y.
        ACallback(AData, ACanvas, AColor, APrinting, FScaledIntDrawBufferY, FScaledIntDrawBufferX, ADrawn,
                  FXScreenDataBuffer->Read(), FYScreenDataBuffer->Read(), AYOffset, ARect);
    });
}

bool TNZScopeChannel::IsDrawnHighlighted() const
{
    const TNZScopeDataView* view = DataView();
    if (!view || !FScope) return false;
    const TNZChannelItemHighlighting* settings = FScope->Highlighting()->Channels();
    // The legend and the mouse are separate sources of highlighting, and either one counts only
    // while its own setting is on.
    return (view->FExtHighlightChannel == this && settings->HiglightFromLegend()) ||
           (view->FHighlightedItem == this && settings->HiglightFromMouse());
}

void TNZScopeChannel::Draw(TCanvas* ACanvas, const TRect& ARect, bool APrinting)
{
    DrawScreenBuffers(
        ARect, [&](int ADrawn, double AYOffset) { SceneDrawCallback(ACanvas, APrinting, ADrawn, AYOffset, ARect); });
    // Stands outside the drawing step, so the pen has width 1 again even if the channel was
    // hidden, empty or failed to draw.
    ACanvas->Pen()->SetWidth(1);
}

// Draws the trace in a colour given by the caller. Unlike Draw, it leaves out the channel's
// markers.
void TNZScopeChannel::PaintChannel(TCanvas* ACanvas, TColor AColor, bool APrinting, const TRect& ARect)
{
    DrawScreenBuffers(ARect, [&](int ADrawn, double AYOffset) {
        PaintDrawCallback(ACanvas, AColor, APrinting, ADrawn, AYOffset, ARect);
    });
    ACanvas->Pen()->SetWidth(1);
}

void TNZScopeChannel::SceneDrawCallback(TCanvas* ACanvas, bool APrinting, int, double AYOffset, const TRect& ARect)
{
    // The highlight goes first and is two wider, so the normal trace drawn over it leaves a rim
    // visible. Printing leaves it out.
    if (!APrinting && IsDrawnHighlighted()) DrawTrace(ACanvas, FColor, AYOffset, ARect, false, true);
    DrawTrace(ACanvas, FColor, AYOffset, ARect, false, false);
    DrawChannelMarkers(this, ACanvas, APrinting, ARect);
}

void TNZScopeChannel::PaintDrawCallback(TCanvas* ACanvas, TColor AColor, bool APrinting, int, double AYOffset,
                                        const TRect& ARect)
{
    if (!APrinting && IsDrawnHighlighted()) DrawTrace(ACanvas, AColor, AYOffset, ARect, true, true);
    DrawTrace(ACanvas, AColor, AYOffset, ARect, true, false);
}

// Draws one pass of the trace. For an FWidth of 1 the widths are 1 plain, 3 coloured, 3 for the
// highlight and 5 for the coloured highlight.
void TNZScopeChannel::DrawTrace(TCanvas* ACanvas, TColor AColor, double AYOffset, const TRect& ARect, bool AColored,
                                bool AHighlightPass)
{
    const int count =
        static_cast<int>(std::min(FDownsampledIntDrawBufferX->GetSize(), FDownsampledIntDrawBufferY->GetSize()));
    // The line and step modes read point 0 without a check, so an empty buffer must stop here.
    if (count == 0) return;

    TColor colour = AColored ? AColor : FColor;
    int width = AColored ? FWidth + 2 : FWidth;
    if (AHighlightPass) {
        colour = AColored ? AColor : (FScope ? FScope->Highlighting()->Channels()->Color() : FColor);
        width = AColored ? FWidth + 4 : FWidth + 2;
    }
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Pen()->SetColor(colour);
    ACanvas->Brush()->SetColor(colour);
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Pen()->SetWidth(width);

    switch (FChannelMode) {
    case cmLine: DrawLines(ACanvas, colour, count); break;
    case cmStep: DrawSteps(ACanvas, colour, count); break;
    case cmBar: DrawSticks(ACanvas, AYOffset, ARect, count, AHighlightPass); break;
    case cmPoint:
        // Visible point marks take the place of the dots, which are drawn only when the channel's
        // own points are hidden.
        if (!FPoints->Visible()) DrawDots(ACanvas, colour, count, AHighlightPass);
        break;
    }

    // Comes after the mode's drawing so that the marks lie on top of the trace, whatever the mode.
    DrawPointMarks(ACanvas, AColor, AColored, AHighlightPass);
}

// Joins the two pixel buffers into a canvas point and swaps them for a vertical channel. The index
// is not checked and must lie below the size of both buffers.
TPoint TNZScopeChannel::DrawnPoint(int AIndex) const
{
    const std::int32_t x = FDownsampledIntDrawBufferX->Read()[AIndex];
    const std::int32_t y = FDownsampledIntDrawBufferY->Read()[AIndex];
    return IsVertical() ? TPoint{y, x} : TPoint{x, y};
}

// Draws one polyline per stretch between gaps. ACount must be at least 1, since the first run
// begins with point 0.
void TNZScopeChannel::DrawLines(TCanvas* ACanvas, TColor AColour, int ACount)
{
    const bool vertical = IsVertical();
    const std::int32_t* xs = FDownsampledIntDrawBufferX->Read();
    const std::int32_t* ys = FDownsampledIntDrawBufferY->Read();
    auto point = [&](int i) { return vertical ? TPoint{ys[i], xs[i]} : TPoint{xs[i], ys[i]}; };
    // The segment starts above the first screen sample break the line.
    const std::int32_t* gaps = FDownsampledGapsBuffer->Read();
    const int gapCount = static_cast<int>(FDownsampledGapsBuffer->GetSize());
    int g = 0;
    // Gaps up to the first screen sample are skipped, as no segment on screen leads to that
    // sample.
    while (g < gapCount && gaps[g] <= FScreenStartIndex)
        ++g;
    std::vector<TPoint> run{point(0)};
    run.reserve(static_cast<std::size_t>(ACount));
    for (int i = 1; i < ACount; ++i) {
        // The gap names the point that starts a new run: with a start of 200 and a gap at 205,
        // points 0 to 4 are drawn and point 5 begins the next line.
        if (g < gapCount && i + FScreenStartIndex == gaps[g]) {
            ACanvas->Polyline(run);
            run.clear();
            ++g;
        }
        run.push_back(point(i));
    }
    if (run.size() > 1)
        ACanvas->Polyline(run);
    else
        ACanvas->MoveTo(run.back().X, run.back().Y);
    const TPoint last = point(ACount - 1);
    // Setting the last point by itself also makes a trace of a single point visible, for which the
    // branch above merely moves the pen.
    ACanvas->SetPixel(last.X, last.Y, AColour);
}

void TNZScopeChannel::DrawSteps(TCanvas* ACanvas, TColor AColour, int ACount)
{
    const bool vertical = IsVertical();
    std::vector<TPoint> run{DrawnPoint(0)};
    run.reserve(2 * static_cast<std::size_t>(ACount));
    for (int i = 1; i < ACount; ++i) {
        const TPoint a = DrawnPoint(i - 1), b = DrawnPoint(i);
        // The old value is held until the next X: from (0, 5) to (10, 8) the corner is (10, 5).
        // For a vertical channel the value is the canvas X, so the coordinates come from the
        // opposite points.
        run.push_back(vertical ? TPoint{a.X, b.Y} : TPoint{b.X, a.Y});
        run.push_back(b);
    }
    ACanvas->Polyline(run);
    const TPoint last = DrawnPoint(ACount - 1);
    ACanvas->SetPixel(last.X, last.Y, AColour);
}

void TNZScopeChannel::DrawSticks(TCanvas* ACanvas, double AYOffset, const TRect& ARect, int ACount, bool AHighlightPass)
{
    const bool vertical = IsVertical();
    const std::int32_t* xs = FDownsampledIntDrawBufferX->Read();
    const std::int32_t* ys = FDownsampledIntDrawBufferY->Read();
    // The bar's thickness comes from the rectangle's edges and not from the pen, which is
    // therefore set back to 1.
    ACanvas->Pen()->SetWidth(1);
    const int v = AHighlightPass ? FWidth + 2 : FWidth;
    const int u = AHighlightPass ? 1 : 0;
    const bool reversed = GetYAxis()->Reversed();
    int baseline = 0;
    if (FShadeMode == csmTop)
        baseline = vertical ? (reversed ? ARect.Right : ARect.Left) : (reversed ? ARect.Bottom + 1 : ARect.Top);
    else if (FShadeMode == csmBottom)
        baseline = vertical ? (reversed ? ARect.Left : ARect.Right) : (reversed ? ARect.Top : ARect.Bottom + 1);
    // Place of value 0, the start of the bars in csmZero. It corresponds to Base in DrawGeometry
    // but with the offset rounded to a whole pixel.
    const int zero = vertical ? ARect.Right - Round(AYOffset) - 1 : ARect.Bottom - Round(AYOffset);
    const double* xv = FXScreenDataBuffer->Read();
    const double* yv = FYScreenDataBuffer->Read();
    const int values = static_cast<int>(std::min(FXScreenDataBuffer->GetSize(), FYScreenDataBuffer->GetSize()));
    for (int i = 0; i < ACount; ++i) {
        const int x = xs[i], y = ys[i];
        bool defaultDraw = true;
        if (FSampleDraw && i < values) {
            TCanvas* canvas = ACanvas;
            FSampleDraw(this, xv[i], yv[i], canvas, AHighlightPass, defaultDraw);
        }
        // The handler can clear defaultDraw to keep the standard bar from being drawn for this
        // point.
        if (!defaultDraw) continue;
        // Halving this way keeps the distance between the edges equal to v for odd widths too: at
        // x 10 a width of 3 gives 9 and 12, and a width of 1 gives 10 and 11.
        const int lo = x - v / 2, hi = x + v - v / 2;
        int a = 0, b = 0;
        if (FShadeMode != csmZero) {
            a = baseline;
            b = y - u;
        } else if (y < zero) {
            // Bars on either side of zero include the zero row itself. With zero at 100, y 90
            // gives edges 101 and 90, y 110 gives 100 and 111, and y 100 gives 100 and 101, so a
            // zero value still shows.
            a = zero + 1;
            b = y - u;
        } else {
            a = zero;
            b = y + 1 + u;
        }
        if (vertical)
            ACanvas->Rectangle(a, lo, b, hi);
        else
            ACanvas->Rectangle(lo, a, hi, b);
    }
}

void TNZScopeChannel::DrawDots(TCanvas* ACanvas, TColor AColour, int ACount, bool AHighlightPass)
{
    if (!AHighlightPass) {
        for (int i = 0; i < ACount; ++i) {
            const TPoint p = DrawnPoint(i);
            ACanvas->SetPixel(p.X, p.Y, AColour);
        }
        return;
    }
    // Single pixels can't be made wider by the pen, so the highlight draws a small square around
    // each point instead.
    ACanvas->Pen()->SetWidth(1);
    for (int i = 0; i < ACount; ++i) {
        const TPoint p = DrawnPoint(i);
        ACanvas->Rectangle(p.X - 1, p.Y - 1, p.X + 2, p.Y + 2);
    }
}

// Finds the sample behind a drawn point, so that zones can be tested against its real values. For
// reduced data the samples' rows must already be mapped by MapScreenSamples.
int TNZScopeChannel::DrawnPointSample(int APoint) const
{
    const int drawn = static_cast<int>(FScaledIntDrawBufferY->GetSize());
    const int points = static_cast<int>(FDownsampledIntDrawBufferY->GetSize());
    if (points >= drawn || points < 2) return std::min(APoint, drawn - 1);
    // A downsampled point is a column's minimum or maximum: the first sample
    // of the column drawn at its pixel, as the downsampling split the
    // samples into columns.
    const int columns = points / 2;
    const int j = APoint / 2;
    auto last = [&](int AColumn) {
        // The same split as in ReduceToColumns; if the two differed, the search below would look
        // in the wrong samples.
        return AColumn == columns - 1 ? drawn - 1 : static_cast<int>((std::int64_t{AColumn} + 1) * drawn / columns - 1);
    };
    // A column also takes in the last sample of the one before. With 1000 samples in 4 columns,
    // point 3 belongs to column 1 and is searched from 249 to 499.
    const int first = j == 0 ? 0 : last(j - 1);
    const int end = last(j);
    const std::int32_t pixel = FDownsampledIntDrawBufferY->Read()[APoint];
    const std::int32_t* ys = FScaledIntDrawBufferY->Read();
    for (int k = first; k <= end; ++k)
        if (ys[k] == pixel) return k;
    // If no sample has exactly that pixel, an even point falls back to the column's first sample
    // and an odd one to its last, which keeps the index inside the column.
    return APoint % 2 == 0 ? first : end;
}

// Marks the drawn points with the channel's point settings, or with those of a zone that contains
// the point. Pen and brush are restored at the end with the pen at width 1, as they are saved
// after that width is set.
void TNZScopeChannel::DrawPointMarks(TCanvas* ACanvas, TColor AColor, bool AColored, bool AHighlightPass)
{
    // A zone link is in the list only while its points show, so any entry
    // asks for marks inside its zone.
    const std::vector<INZPointZone*>& zones = FHighlightZonesList;
    if (!FPoints->Visible() && zones.empty()) return;
    // A zone finds a column's extreme among the samples' pixels.
    if (!zones.empty()) MapScreenSamples();
    const bool vertical = IsVertical();
    const int count =
        static_cast<int>(std::min(FDownsampledIntDrawBufferX->GetSize(), FDownsampledIntDrawBufferY->GetSize()));
    const std::int32_t* xs = FDownsampledIntDrawBufferX->Read();
    const std::int32_t* ys = FDownsampledIntDrawBufferY->Read();

    ACanvas->Pen()->SetWidth(1);
    TNZDisplayPen savedPen;
    savedPen.Assign(ACanvas->Pen());
    TNZDisplayBrush savedBrush;
    savedBrush.Assign(ACanvas->Brush());
    int u = 0;
    if (!AHighlightPass) {
        if (AColored) {
            ACanvas->Pen()->SetColor(AColor);
            ACanvas->Brush()->SetColor(AColor);
            u = 1;
        } else if (FPoints->UseChannelColor()) {
            ACanvas->Pen()->SetColor(FColor);
            ACanvas->Brush()->SetColor(FColor);
        } else {
            ACanvas->SetPen(FPoints->Pen());
            ACanvas->SetBrush(FPoints->Brush());
        }
    } else {
        const TNZScopePointsShape shape = FPoints->Shape();
        // These shapes consist of strokes, so their highlight needs a thicker pen and an extra
        // reach in u.
        if (shape == psPlus || shape == psCross || shape == psStar) {
            ACanvas->Pen()->SetWidth(ACanvas->Pen()->Width() + (AColored ? 4 : 2));
            u = AColored ? 2 : 1;
        }
    }
    // The canvas a zone's own pen and brush are drawn over, put back after
    // each of its points.
    TNZDisplayPen basePen;
    TNZDisplayBrush baseBrush;
    // The links' zones and points, the last link first: the later link wins
    // where zones overlap.
    std::vector<std::pair<INZValueRegion*, TNZScopePoints*>> inside;
    for (auto z = zones.rbegin(); z != zones.rend(); ++z)
        if (INZValueRegion* zone = (*z)->PointRegion()) inside.emplace_back(zone, (*z)->PointLook());
    // Taken after the colours are chosen above, so points outside zones get this pass's look back
    // and not the one saved on entry.
    if (!inside.empty()) {
        basePen.Assign(ACanvas->Pen());
        baseBrush.Assign(ACanvas->Brush());
    }
    const double* xv = FXScreenDataBuffer->Read();
    const double* yv = FYScreenDataBuffer->Read();
    // Enlarges a mark for the highlight and the coloured pass: a size of 4 grows to 6 when both
    // apply, giving a box from x - 6 to x + 7.
    const int grow = (AHighlightPass ? 1 : 0) + (AColored ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        TNZScopePoints* settings = FPoints.get();
        bool ownColours = false;
        if (!inside.empty()) {
            // Zones are tested with the sample's values and not its pixels, so the result doesn't
            // depend on the zoom.
            const int k = DrawnPointSample(i);
            for (const auto& [zone, points] : inside) {
                if (!zone->ContainsPoint(xv[k], yv[k])) continue;
                settings = points;
                // A coloured pass keeps the caller's colour even inside a zone that has a pen and
                // brush of its own.
                ownColours = !settings->UseChannelColor() && !AColored;
                break;
            }
        }
        // The zone's setting replaces the channel's entirely: a zone can show marks on a channel
        // whose points are hidden, or hide them on one that shows them.
        if (!settings->Visible()) continue;
        if (ownColours) {
            ACanvas->SetPen(settings->Pen());
            ACanvas->SetBrush(settings->Brush());
        }
        const int x = vertical ? ys[i] : xs[i], y = vertical ? xs[i] : ys[i];
        const int s = static_cast<int>(settings->Size()) + grow;
        DrawPointShape(ACanvas, settings->Shape(), x - s, y - s, x + s + 1, y + s + 1, x, y, u);
        if (ownColours) {
            ACanvas->SetPen(&basePen);
            ACanvas->SetBrush(&baseBrush);
        }
    }
    ACanvas->SetPen(&savedPen);
    ACanvas->SetBrush(&savedBrush);
}
