// Counting is bound by stores: each increment is a read-modify-write of a
// counter, and this core commits about one store a cycle to scattered lines.
// Two ways share the work, chosen row by row:
// - Most rows count their samples two at a time, one 8-bit counter for each
//   pair of neighbouring values (a 64 KB table, mostly in the first-level
//   cache): half the stores. A counter that wraps adds 256 to both of its
//   values at once, and the table is folded into the 256 counts at the end.
// - A row whose pairs repeat close together (a flat area, a short period)
//   would make each increment wait for the previous store of the same
//   counter, so it is counted a sample at a time into sixteen tables, table k
//   taking samples k and k + 16 of each run of 32: a flat area then spreads
//   over sixteen counters.
// Both give exact counts; only the time differs.

#include "image/pixel/byte_counts.h"

#include "image/common/c_helpers.h"
#include "primitives/image_side/image_rows.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace own {
namespace {

constexpr int kTables = 16, kRun = 2 * kTables;
// The pair table costs 64 KB to clear and fold, so it pays only on images
// much larger than that, and on rows long enough to be judged by probes.
constexpr long long kPairSamplesAtLeast = 1 << 18;
constexpr int kPairRowAtLeast = 64;
constexpr int kRowsAJudgement = 4;

// The pair starting at row[x] as row[x] | row[x + 1] << 8, read as one
// 16-bit load where the byte order allows.
inline std::uint16_t PairAt(const Ipp8u* row, int x)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint16_t pair;
        std::memcpy(&pair, row + x, 2);
        return pair;
    } else {
        return static_cast<std::uint16_t>(row[x] | row[x + 1] << 8);
    }
}

class SingleCounts {
public:
    SingleCounts()
    {
        for (auto& table : part_)
            FillInt32(0, table, 256);
    }

    void Row(const Ipp8u* row, int width)
    {
        int x = 0;
        for (; x + kRun <= width; x += kRun)
            for (int k = 0; k < kTables; ++k) {
                ++part_[k][row[x + k]];
                ++part_[k][row[x + k + kTables]];
            }
        for (; x < width; ++x)
            ++part_[0][row[x]];
    }

    void AddTo(Ipp32s* counts) const
    {
        for (const auto& table : part_)
            for (int v = 0; v < 256; ++v)
                counts[v] += table[v];
    }

private:
    Ipp32s part_[kTables][256];
};

class PairCounts {
public:
    PairCounts() : table_(new std::uint8_t[1 << 16]()) {}

    // counts takes the 256s of wrapped counters and the odd last sample.
    void Row(const Ipp8u* row, int width, Ipp32s* counts)
    {
        std::uint8_t* table = table_.get();
        int x = 0;
        for (; x + 2 <= width; x += 2) {
            const unsigned pair = PairAt(row, x);
            if (__builtin_expect(++table[pair] == 0, 0)) {
                counts[pair & 255] += 256;
                counts[pair >> 8] += 256;
            }
        }
        if (x < width) ++counts[row[x]];
    }

    // Entry first | second << 8 counts the pairs (first, second): a line of
    // 256 entries (one second value) sums to the pairs ending in that value,
    // a column (one first value) to the pairs starting with it.
    void AddTo(Ipp32s* counts) const
    {
        std::uint16_t firsts[256] = {}; // at most 256 * 255: fits
        for (int second = 0; second < 256; ++second) {
            const std::uint8_t* line = table_.get() + (second << 8);
            Ipp32s sum = 0;
            for (int first = 0; first < 256; ++first) {
                firsts[first] = static_cast<std::uint16_t>(firsts[first] + line[first]);
                sum += line[first];
            }
            counts[second] += sum;
        }
        for (int v = 0; v < 256; ++v)
            counts[v] += firsts[v];
    }

private:
    std::unique_ptr<std::uint8_t[]> table_;
};

// Probes sixteen places of the row for a pair equal to one of the next three:
// two or more such repeats mark a row with flat or periodic stretches.
bool PairsRepeatClosely(const Ipp8u* row, int width)
{
    constexpr int kProbes = 16;
    const int stride = (width - 8) / (kProbes - 1);
    int repeats = 0;
    for (int k = 0, x = 0; k < kProbes; ++k, x += stride) {
        const std::uint16_t pair = PairAt(row, x);
        repeats += (pair == PairAt(row, x + 2)) + (pair == PairAt(row, x + 4)) + (pair == PairAt(row, x + 6));
    }
    return repeats >= 2;
}

} // namespace

void CountBytes(const Ipp8u* src, int srcStep, ImageSize roi, Ipp32s counts[256])
{
    FillInt32(0, counts, 256);
    SingleCounts singles;
    const bool pairsPay =
        roi.width >= kPairRowAtLeast && static_cast<long long>(roi.width) * roi.height >= kPairSamplesAtLeast;
    std::unique_ptr<PairCounts> pairs; // made for the first row that takes it
    bool pairRows = false;
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* row = RowAt(src, srcStep, y);
        // Neighbouring rows look alike: one judges the next few.
        if (pairsPay && y % kRowsAJudgement == 0) pairRows = !PairsRepeatClosely(row, roi.width);
        if (pairRows) {
            if (!pairs) pairs = std::make_unique<PairCounts>();
            pairs->Row(row, roi.width, counts);
        } else {
            singles.Row(row, roi.width);
        }
    }
    singles.AddTo(counts);
    if (pairs) pairs->AddTo(counts);
}

} // namespace own
