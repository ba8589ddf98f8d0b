#include "image/morphology/morphology.h"

#include "primitives/image_side/image_rows.h"
#include "primitives/support/aligned_block.h"
#include "primitives/support/simd_dispatch.h"
#include "primitives/support/kernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace own {
namespace {

// out[k] = the least (greatest) of from[0][k] .. from[count - 1][k], k < n:
// the one step every row core is made of, compiled for AVX2 and for the
// baseline (where each 32-byte vector is two 16-byte ones). Each vector is
// taken over all sources before it is stored, so the result goes to memory once.
using Bytes32 = Ipp8u __attribute__((vector_size(32)));

// (Vectors by reference: passed by value they would change the call ABI
// between the two copies.)
OWN_ALWAYS_INLINE void Load32(Bytes32& v, const Ipp8u* p) { std::memcpy(&v, p, sizeof v); }

// a := the least (greatest) of a and the 32 bytes at p.
template <bool Dilate>
OWN_ALWAYS_INLINE void Take(Bytes32& a, const Ipp8u* p)
{
    Bytes32 b;
    Load32(b, p);
    if constexpr (Dilate)
        a = a > b ? a : b;
    else
        a = a < b ? a : b;
}

template <bool Dilate>
OWN_ALWAYS_INLINE void ExtremeOfBody(const Ipp8u* const* from, int count, Ipp8u* __restrict out, int n)
{
    int k = 0;
    for (; k + 128 <= n; k += 128) {
        Bytes32 a, b, c, d;
        Load32(a, from[0] + k), Load32(b, from[0] + k + 32), Load32(c, from[0] + k + 64), Load32(d, from[0] + k + 96);
        for (int q = 1; q < count; ++q) {
            const Ipp8u* s = from[q] + k;
            Take<Dilate>(a, s), Take<Dilate>(b, s + 32), Take<Dilate>(c, s + 64), Take<Dilate>(d, s + 96);
        }
        std::memcpy(out + k, &a, sizeof a), std::memcpy(out + k + 32, &b, sizeof b);
        std::memcpy(out + k + 64, &c, sizeof c), std::memcpy(out + k + 96, &d, sizeof d);
    }
    for (; k + 32 <= n; k += 32) {
        Bytes32 a;
        Load32(a, from[0] + k);
        for (int q = 1; q < count; ++q)
            Take<Dilate>(a, from[q] + k);
        std::memcpy(out + k, &a, sizeof a);
    }
    for (; k < n; ++k) {
        Ipp8u v = from[0][k];
        for (int q = 1; q < count; ++q)
            v = Dilate ? std::max(v, from[q][k]) : std::min(v, from[q][k]);
        out[k] = v;
    }
}
#define EXTREME_PARAMS (const Ipp8u* const* from, int count, Ipp8u* __restrict out, int n)
OWN_DISPATCHED(LeastOf, EXTREME_PARAMS, ExtremeOfBody<false>, (from, count, out, n))
OWN_DISPATCHED(GreatestOf, EXTREME_PARAMS, ExtremeOfBody<true>, (from, count, out, n))
#undef EXTREME_PARAMS

// Pixels of one chunk: the row is walked in chunks so that the working rows
// stay on the stack and in the first-level cache, and the mask is walked once
// a chunk rather than once a pixel.
constexpr int kChunkPixels = 2048;
// Widest mask run the separable form buffers; wider masks take the cells one by one.
constexpr int kSeparableWidth = 64;

// The first row with cells when every row of the mask that has cells has the
// same cells as it (a rectangle of ones is the common case) and they span
// fewer than kSeparableWidth columns, [first, last]; otherwise null.
const Ipp8u* RowsAlike(const Ipp8u* mask, int maskW, int maskH, int* first, int* last)
{
    const Ipp8u* model = nullptr;
    for (int j = 0; j < maskH; ++j) {
        const Ipp8u* row = mask + static_cast<std::ptrdiff_t>(j) * maskW;
        if (std::all_of(row, row + maskW, [](Ipp8u v) { return v == 0; })) continue;
        if (model == nullptr) {
            model = row;
            continue;
        }
        for (int i = 0; i < maskW; ++i)
            if ((row[i] != 0) != (model[i] != 0)) return nullptr;
    }
    if (model == nullptr) return nullptr;
    *first = 0, *last = maskW - 1;
    while (model[*first] == 0)
        ++*first;
    while (model[*last] == 0)
        --*last;
    return *last - *first < kSeparableWidth ? model : nullptr;
}

// The cells a mask takes, laid out once a call: for a mask whose rows are
// alike (RowsAlike) the source rows taken, as offsets from a chunk's first
// pixel, and the model row's cells as offsets into the column extremes; for
// any other mask every cell as an offset from the chunk's first pixel.
struct MaskPlan {
    const Ipp8u* model = nullptr;
    int first = 0, last = 0;
    std::vector<std::ptrdiff_t> rows, cells;
};

MaskPlan PlanMask(const Ipp8u* mask, int maskW, int maskH, int srcStep, int P)
{
    MaskPlan plan;
    plan.model = RowsAlike(mask, maskW, maskH, &plan.first, &plan.last);
    if (plan.model != nullptr) {
        for (int j = 0; j < maskH; ++j)
            if (mask[static_cast<std::ptrdiff_t>(j) * maskW + plan.first] != 0) // alike rows all have the first cell
                plan.rows.push_back(static_cast<std::ptrdiff_t>(j) * srcStep +
                                    static_cast<std::ptrdiff_t>(plan.first) * P);
        for (int i = plan.first; i <= plan.last; ++i)
            if (plan.model[i] != 0) plan.cells.push_back(static_cast<std::ptrdiff_t>(i - plan.first) * P);
    } else {
        for (int j = 0; j < maskH; ++j)
            for (int i = 0; i < maskW; ++i)
                if (mask[j * maskW + i] != 0)
                    plan.rows.push_back(static_cast<std::ptrdiff_t>(j) * srcStep + static_cast<std::ptrdiff_t>(i) * P);
    }
    return plan;
}

// P: bytes a pixel; C: its leading bytes processed (P = 4, C = 3: the fourth
// byte is neither used nor written). Minima and maxima are exact, so the order
// in which cells are taken changes no result: a mask whose rows are alike is
// taken column-wise first (the extreme of its rows, over the chunk and the
// mask's width) and then row-wise over the model row's cells; any other mask
// cell by cell. `from` has room for the plan's rows and cells.
template <int P, int C, bool Dilate>
void PlannedRow(const MaskPlan& plan, const Ipp8u* src, Ipp8u* dst, int width, const Ipp8u** from)
{
    const auto extreme = Dilate ? GreatestOf : LeastOf;
    alignas(32) Ipp8u columns[(kChunkPixels + kSeparableWidth) * P];
    alignas(32) Ipp8u packed[kChunkPixels * P]; // the AC4 result before its three bytes are stored
    for (int x0 = 0; x0 < width; x0 += kChunkPixels) {
        const int n = std::min(kChunkPixels, width - x0);
        const Ipp8u* at = src + static_cast<std::ptrdiff_t>(x0) * P;
        Ipp8u* out = C == P ? dst + static_cast<std::ptrdiff_t>(x0) * P : packed;
        for (std::size_t q = 0; q < plan.rows.size(); ++q)
            from[q] = at + plan.rows[q];
        if (plan.model != nullptr) {
            extreme(from, static_cast<int>(plan.rows.size()), columns, (n + plan.last - plan.first) * P);
            for (std::size_t q = 0; q < plan.cells.size(); ++q)
                from[q] = columns + plan.cells[q];
            extreme(from, static_cast<int>(plan.cells.size()), out, n * P);
        } else {
            extreme(from, static_cast<int>(plan.rows.size()), out, n * P);
        }
        if constexpr (C != P) {
            Ipp8u* d = dst + static_cast<std::ptrdiff_t>(x0) * P;
            for (int x = 0; x < n; ++x)
                for (int c = 0; c < C; ++c)
                    d[x * P + c] = packed[x * P + c];
        }
    }
}

// Rows y .. of the destination, the mask laid out once for all of them.
template <int P, int C, bool Dilate>
void MaskRows(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, int width, int height, const Ipp8u* mask,
              int maskW, int maskH)
{
    const MaskPlan plan = PlanMask(mask, maskW, maskH, srcStep, P);
    std::vector<const Ipp8u*> from(std::max(plan.rows.size(), plan.cells.size()));
    for (int y = 0; y < height; ++y)
        PlannedRow<P, C, Dilate>(plan, RowAt(src, srcStep, y), RowAt(dst, dstStep, y), width, from.data());
}

template <int P, int C, bool Dilate>
void MaskRow(const Ipp8u* src, int srcStep, Ipp8u* dst, int width, const Ipp8u* mask, int maskW, int maskH)
{
    MaskRows<P, C, Dilate>(src, srcStep, dst, 0, width, 1, mask, maskW, maskH);
}

std::int64_t A16(std::int64_t v) { return (v + 15) & ~std::int64_t{15}; }

} // namespace

void DilateMask_8u_C1(const Ipp8u* s, int st, Ipp8u* d, int w, const Ipp8u* m, int mw, int mh)
{
    MaskRow<1, 1, true>(s, st, d, w, m, mw, mh);
}
void ErodeMask_8u_C1(const Ipp8u* s, int st, Ipp8u* d, int w, const Ipp8u* m, int mw, int mh)
{
    MaskRow<1, 1, false>(s, st, d, w, m, mw, mh);
}
void DilateMask_8u_C3(const Ipp8u* s, int st, Ipp8u* d, int w, const Ipp8u* m, int mw, int mh)
{
    MaskRow<3, 3, true>(s, st, d, w, m, mw, mh);
}
void ErodeMask_8u_C3(const Ipp8u* s, int st, Ipp8u* d, int w, const Ipp8u* m, int mw, int mh)
{
    MaskRow<3, 3, false>(s, st, d, w, m, mw, mh);
}
void DilateMask_8u_AC4(const Ipp8u* s, int st, Ipp8u* d, int w, const Ipp8u* m, int mw, int mh)
{
    MaskRow<4, 3, true>(s, st, d, w, m, mw, mh);
}
void ErodeMask_8u_AC4(const Ipp8u* s, int st, Ipp8u* d, int w, const Ipp8u* m, int mw, int mh)
{
    MaskRow<4, 3, false>(s, st, d, w, m, mw, mh);
}

#define OWN_MASK_ROWS(name, P, C, dilate)                                                                              \
    void name(const Ipp8u* s, int st, Ipp8u* d, int ds, int w, int h, const Ipp8u* m, int mw, int mh)                  \
    {                                                                                                                  \
        MaskRows<P, C, dilate>(s, st, d, ds, w, h, m, mw, mh);                                                         \
    }
OWN_MASK_ROWS(DilateMaskRows_8u_C1, 1, 1, true)
OWN_MASK_ROWS(ErodeMaskRows_8u_C1, 1, 1, false)
OWN_MASK_ROWS(DilateMaskRows_8u_C3, 3, 3, true)
OWN_MASK_ROWS(ErodeMaskRows_8u_C3, 3, 3, false)
OWN_MASK_ROWS(DilateMaskRows_8u_AC4, 4, 3, true)
OWN_MASK_ROWS(ErodeMaskRows_8u_AC4, 4, 3, false)
#undef OWN_MASK_ROWS

void AnalyseMorphologyMask(const Ipp8u* mask, int maskW, int maskH, int anchorX, int anchorY, int* kind,
                           std::int32_t* shape, int extraMisses)
{
    const bool empty = maskH < 1 || std::all_of(mask, mask + static_cast<std::ptrdiff_t>(maskW) * maskH,
                                                [](Ipp8u v) { return v == 0; });
    if (empty) {
        *kind = MaskEmpty;
        shape[0] = 1, shape[1] = 1, shape[2] = 0, shape[3] = 0;
        return;
    }
    if (maskH >= 256) {
        *kind = MaskGeneral;
        return;
    }
    int rows[256], lengths[256], offsets[256];
    int n = 0, left = maskW, right = 0, misses = extraMisses;
    for (int y = 0; y < maskH; ++y) {
        const Ipp8u* r = mask + static_cast<std::ptrdiff_t>(y) * maskW;
        int s = 0;
        while (s < maskW && r[s] == 0)
            ++s;
        if (s == maskW) continue;
        int e = s;
        while (e < maskW && r[e] != 0)
            ++e;
        for (int q = e; q < maskW; ++q)
            if (r[q] != 0) {
                *kind = MaskGeneral; // two runs in one row
                return;
            }
        left = std::min(left, s);
        right = std::max(right, e);
        if (anchorX < s || anchorX >= e) ++misses;
        rows[n] = y, lengths[n] = e - s, offsets[n] = anchorX - s;
        ++n;
    }
    const int first = rows[0], last = rows[n - 1];
    if (anchorY < first || anchorY > last) ++misses;
    bool rectangle = n == last - first + 1;
    for (int i = 1; i < n && rectangle; ++i)
        rectangle = lengths[i] == lengths[0] && offsets[i] == offsets[0];
    if (rectangle) {
        *kind = MaskRectangle;
        shape[0] = right - left, shape[1] = n, shape[2] = anchorX - left, shape[3] = anchorY - first;
        return;
    }
    if (misses > 0) {
        *kind = MaskGeneral;
        return;
    }
    int listLengths[256], listOffsets[256], g = 0;
    for (int i = 0; i < n; ++i) {
        int pos = 0;
        while (pos < g && listLengths[pos] > lengths[i])
            ++pos;
        if (pos < g && listLengths[pos] == lengths[i]) {
            if (listOffsets[pos] != offsets[i]) {
                *kind = MaskGeneral;
                return;
            }
            continue;
        }
        std::copy_backward(listLengths + pos, listLengths + g, listLengths + g + 1);
        std::copy_backward(listOffsets + pos, listOffsets + g, listOffsets + g + 1);
        listLengths[pos] = lengths[i], listOffsets[pos] = offsets[i];
        ++g;
    }
    *kind = MaskRowRuns;
    shape[0] = right - left, shape[1] = last - first + 1, shape[2] = anchorX - left, shape[3] = anchorY - first;
    shape[6] = n, shape[7] = g;
    std::int32_t* rowList = shape + 12;
    std::int32_t* indexList = rowList + n;
    std::int32_t* lengthList = indexList + n;
    std::int32_t* offsetList = lengthList + g;
    shape[8] = 48, shape[9] = 48 + 4 * n, shape[10] = 48 + 8 * n, shape[11] = 48 + 8 * n + 4 * g;
    for (int i = 0; i < n; ++i) {
        rowList[i] = rows[i] - first;
        indexList[i] = static_cast<int>(std::find(listLengths, listLengths + g, lengths[i]) - listLengths);
    }
    std::copy(listLengths, listLengths + g, lengthList);
    std::copy(listOffsets, listOffsets + g, offsetList);
}

namespace {
std::int64_t RectBufferBytes(int roiWidth, int boxHeight, int bytesPerPixel)
{
    const std::int64_t h = boxHeight;
    return 16 * h + 2 * h * (std::int64_t{roiWidth} * bytesPerPixel + 32) + 32;
}
} // namespace

IppStatus MorphRectBufferSize(int roiWidth, int boxWidth, int boxHeight, int bytesPerPixel, int* size)
{
    if (size == nullptr) return StatusNullPointer;
    if (roiWidth <= 0) return StatusSizeError;
    if (boxHeight <= 0 || boxWidth <= 0) return StatusMaskSizeError;
    return StoreBufferSize(RectBufferBytes(roiWidth, boxHeight, bytesPerPixel), size);
}

std::int64_t MorphRunsBufferSize(int roiWidth, int boxHeight, int lengths, int typeCode, int channels)
{
    const std::int64_t e = typeCode == 9 ? 4 : 1, h = boxHeight;
    return 20 * h + 36 + (h * lengths + 1) * (std::int64_t{roiWidth} * channels * e + 32);
}

IppStatus CopyVector_8u(const Ipp8u* src, Ipp8u* dst, int n)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (n < 1) return StatusSizeError;
    CopyBytes(src, dst, static_cast<std::size_t>(n));
    return StatusOk;
}

IppStatus ZeroVector_8u(Ipp8u* dst, int n)
{
    if (dst == nullptr) return StatusNullPointer;
    if (n < 1) return StatusSizeError;
    ZeroBytes(dst, static_cast<std::size_t>(n));
    return StatusOk;
}

IppStatus MorphologyInitState(int typeCode, int channels, int roiWidth, const Ipp8u* mask, int maskW, int maskH,
                              int anchorX, int anchorY, Ipp8u** state, int* size, int mode, int extraMisses)
{
    if (mask == nullptr) return StatusNullPointer;
    if (roiWidth <= 0 || maskW <= 0 || maskH <= 0) return StatusSizeError;
    if (anchorX < 0 || anchorX >= maskW || anchorY < 0 || anchorY >= maskH) return StatusAnchorError;
    int kind = MaskGeneral;
    std::int32_t shape[kShapeWords] = {};
    AnalyseMorphologyMask(mask, maskW, maskH, anchorX, anchorY, &kind, shape, extraMisses);
    // Sizes in 64 bits: a block past INT_MAX bytes cannot be reported or made.
    const std::int64_t cells = std::int64_t{maskW} * maskH;
    const std::int64_t m = A16(cells);
    const int e = typeCode == 1 ? 1 : 4;
    std::int64_t total = 0, work = 0, rowLength = 0;
    int n = 0, g = 0;
    switch (kind) {
    case MaskEmpty: total = m + 80; break;
    case MaskRectangle: {
        work = RectBufferBytes(roiWidth, shape[1], e * channels); // the two formulas of the pair are the same
        total = m + work + 112;
        break;
    }
    case MaskRowRuns:
        n = shape[6], g = shape[7];
        work = MorphRunsBufferSize(roiWidth, shape[1], g, typeCode, channels);
        total = m + work + 8 * (n + g) + 128;
        break;
    default:
        rowLength = A16((std::int64_t{roiWidth} + maskW) * e * channels);
        total = m + 2 * maskH * rowLength + 96;
        break;
    }
    Ipp8u* block = nullptr;
    if (mode == 0) {
        if (size == nullptr) return StatusNullPointer;
        return StoreBufferSize(total, size);
    }
    if (state == nullptr) return StatusNullPointer;
    if (mode == 1) {
        if (*state == nullptr) return StatusNullPointer;
        if (total > INT32_MAX) return StatusSizeError;
        block = *state;
    } else {
        if (total > INT32_MAX) return StatusNoMemory;
        block = static_cast<Ipp8u*>(AlignedMalloc_8u(static_cast<int>(total)));
        if (block == nullptr) return StatusNoMemory;
        *state = block;
    }
    std::int32_t header[20] = {};
    int maskAt = 0;
    switch (kind) {
    case MaskEmpty:
        maskAt = 80;
        header[StateShapeOffset] = 80;
        header[StateWidth] = maskW, header[StateHeight] = maskH;
        break;
    case MaskRectangle:
        maskAt = 112;
        header[StateWorkOffset] = static_cast<std::int32_t>(112 + m);
        header[StateShapeOffset] = 80;
        std::memcpy(block + 80, shape, 24);
        break;
    case MaskRowRuns: {
        const int shapeBytes = 48 + 8 * (n + g);
        maskAt = 128 + 8 * (n + g);
        header[StateWorkOffset] = static_cast<std::int32_t>(maskAt + m);
        header[StateShapeOffset] = 80;
        std::memcpy(block + 80, shape, static_cast<std::size_t>(shapeBytes));
        break;
    }
    default:
        maskAt = 80; // the first multiple of 16 at or after byte 80
        header[StateMaskOffset1] = header[StateMaskOffset2] = maskAt;
        header[StateWorkOffset] = static_cast<std::int32_t>(maskAt + m);
        header[StateWidth] = maskW, header[StateHeight] = maskH;
        header[StateAnchorX] = anchorX, header[StateAnchorY] = anchorY;
        header[StateRight] = maskW - anchorX - 1, header[StateBelow] = maskH - anchorY - 1;
        header[StateRowLength] = static_cast<std::int32_t>(rowLength);
        break;
    }
    if (kind == MaskRectangle || kind == MaskRowRuns) {
        header[StateWidth] = shape[0], header[StateHeight] = shape[1];
        header[StateAnchorX] = shape[2], header[StateAnchorY] = shape[3];
    }
    header[StateMaskOffset] = maskAt;
    header[StateSize] = static_cast<std::int32_t>(total);
    header[StateType] = typeCode;
    header[StateChannels] = channels;
    header[StateRoiWidth] = roiWidth;
    header[StateMarker] = -1;
    header[StateKind] = kind;
    if (mode == 2) header[StateAllocatedTag] = static_cast<std::int32_t>(kMorphologyStateTag);
    std::memcpy(block, header, sizeof header);
    if (kind == MaskEmpty)
        ZeroVector_8u(block + maskAt, static_cast<int>(cells));
    else
        CopyVector_8u(mask, block + maskAt, static_cast<int>(cells));
    return StatusOk;
}

} // namespace own
