#pragma once
// A trace of many more samples than pixel columns is drawn as each column's
// lowest and highest point: a spike of one sample still reaches its row.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "data/buffers/pool_allocator.h"

// Pixel coordinates of a trace stay within this limit.
inline constexpr double TracePixelLimit = 10000000.0;

// A pixel coordinate of a trace: through single precision, rounded to
// nearest (halves to even), within the limit.
inline std::int32_t TracePixel(double AValue)
{
    const double limited = std::clamp(AValue, -TracePixelLimit, TracePixelLimit);
#if defined(__SSE2__)
    // The conversion rounds in the current mode, as nearbyint does, without
    // a library call per sample.
    return _mm_cvtss_si32(_mm_set_ss(static_cast<float>(limited)));
#else
    return static_cast<std::int32_t>(std::nearbyint(static_cast<float>(limited)));
#endif
}

// The smallest and the largest value of every Block values of a buffer (a
// shorter last block left out), taken while the values are copied in, so
// that a column reads two values per block it holds whole instead of the
// block's samples. Empty when a NaN is among the values, whose columns
// follow the element-by-element rule. Taken anew for every array of data
// set whole, they live in the storage pool, which keeps their pages from one
// array to the next.
struct TNZBlockExtremes {
    static constexpr std::int64_t Block = 32;
    std::vector<double, TNZPoolAllocator<double>> Low, High;
};

// Copies ACount values to ADest and takes their block extremes.
void CopyWithBlockExtremes(const double* AValues, std::int64_t ACount, double* ADest, TNZBlockExtremes& AExtremes);

// The smallest and the largest of AValues [AFrom, ATo) (AValues being the
// buffer ABlocks were taken of), reading the values outside the whole
// blocks of the range and the blocks' extremes for the rest. False when the
// range is empty or ABlocks are (a NaN among the values, or no whole block).
bool BlockRangeExtremes(const double* AValues, std::int64_t AFrom, std::int64_t ATo, const TNZBlockExtremes& ABlocks,
                        double& ALow, double& AHigh);

// The rows of ACount samples reduced to AColumns columns. Column j ends at
// sample (j + 1) * ACount / AColumns - 1 (the last at ACount - 1) and begins
// where the one before ended (the first at 0); ARows[2j] and ARows[2j + 1]
// are the rows ABase - s of its smallest and its largest scaled value s
// (v * AFactor, or SLog(v) * AFactor when ALog), rounded as every pixel of
// the trace is; a column of two samples gives them in their order. A NaN is
// taken as std::min and std::max take it, walking the column in order.
// ABlocks (optional) are the block extremes of the buffer AValues start at
// index AFirst of.
void ReduceToColumnRows(const double* AValues, std::int64_t ACount, int AColumns, double ABase, double AFactor,
                        bool ALog, std::int32_t* ARows, const TNZBlockExtremes* ABlocks = nullptr,
                        std::int64_t AFirst = 0);
