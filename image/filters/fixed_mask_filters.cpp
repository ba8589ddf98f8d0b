/*
 * Applies small constant masks (edge, Laplace, Gauss, box, high-pass and sharpening) to 8-bit
 * images. Each public function picks a pixel layout, a mask and a rounding rule as template
 * arguments; FixedFilter or CodedFilter checks the operands and ApplyMask chooses AVX2 or baseline
 * code at run time. The masks are analysed at compile time into row pairs and groups of equal
 * weight, from which MaskRowsBody computes each row in chunks; the 5x5 Gauss has a faster AVX2
 * route with the same results. No border is made up, so the source must be readable around the
 * region as far as the mask's weights reach. RegisterFixedMaskFilters hands the functions to
 * FYDispatcher.
 */
#include "image/filters/fixed_mask_filters.h"

#include "image/binding/fy_dispatcher.h"
#include "image/common/image_checks.h"
#include "primitives/support/simd_dispatch.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// A mask of radius 1 (3x3, held in the centre of the 5x5 grid) or 2, applied
// unflipped: w[2 + dy][2 + dx] weights the source pixel (x + dx, y + dy).
// Cells of weight 0 are never read, so the 2x2 Roberts masks read only their
// own neighbours.
struct MaskDef {
    int radius;
    int w[5][5];
};

// Puts m[r][c] at w[r + 1][c + 1], so m[1][1] becomes the centre w[2][2].
constexpr MaskDef Mask3(const int (&m)[3][3])
{
    // The empty braces zero the outer ring, which keeps those cells out of the extent and the
    // weight groups.
    MaskDef def{1, {}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            def.w[r + 1][c + 1] = m[r][c];
    return def;
}

// Every cell -1, the centre `centre`; or every cell 1 (a box sum).
constexpr MaskDef CentreWeighted(int radius, int centre)
{
    // Cells outside the radius stay 0, so a radius of 1 gives a 3x3 mask inside the 5x5 grid.
    MaskDef def{radius, {}};
    for (int r = 2 - radius; r <= 2 + radius; ++r)
        for (int c = 2 - radius; c <= 2 + radius; ++c)
            def.w[r][c] = centre == 0 ? 1 : -1;
    // A centre of 0 is the marker for the box sum, so there the centre keeps its 1.
    if (centre) def.w[2][2] = centre;
    return def;
}

// Left column minus right column. The weights add up to 0, so flat areas give 0, and a row pair
// with equal weights can be added first.
constexpr MaskDef kSobelVert = Mask3({{1, 0, -1}, {2, 0, -2}, {1, 0, -1}});
// Row below minus row above. The two rows have opposite weights, so their difference is taken
// once, and the all-zero centre row is not loaded.
constexpr MaskDef kSobelHoriz = Mask3({{-1, -2, -1}, {0, 0, 0}, {1, 2, 1}});
constexpr MaskDef kPrewittVert = Mask3({{1, 0, -1}, {1, 0, -1}, {1, 0, -1}});
constexpr MaskDef kPrewittHoriz = Mask3({{-1, -1, -1}, {0, 0, 0}, {1, 1, 1}});
// Centre minus its upper left neighbour.
constexpr MaskDef kRobertsDown = Mask3({{-1, 0, 0}, {0, 1, 0}, {0, 0, 0}});
// Centre minus its upper right neighbour.
constexpr MaskDef kRobertsUp = Mask3({{0, 0, -1}, {0, 1, 0}, {0, 0, 0}});
// Eight times the centre minus its eight neighbours, 0 on flat areas. It also serves as the 3x3
// high-pass mask.
constexpr MaskDef kLaplace3 = CentreWeighted(1, 8);
// The weights add up to 0: 44 on the positive side against 44 on the negative.
constexpr MaskDef kLaplace5{
    2, {{-1, -3, -4, -3, -1}, {-3, 0, 6, 0, -3}, {-4, 6, 20, 6, -4}, {-3, 0, 6, 0, -3}, {-1, -3, -4, -3, -1}}};
// The weights add up to 16, the divisor of Norm::gauss3.
constexpr MaskDef kGauss3 = Mask3({{1, 2, 1}, {2, 4, 2}, {1, 2, 1}});
// The weights add up to 571, the divisor of Norm::gauss5: two rows of 30, two of 128 and a centre
// row of 255. Gauss5Avx2 and ProfilesOf32 repeat these weights as literals, so a change here must
// be made there too.
constexpr MaskDef kGauss5{
    2, {{2, 7, 12, 7, 2}, {7, 31, 52, 31, 7}, {12, 52, 127, 52, 12}, {7, 31, 52, 31, 7}, {2, 7, 12, 7, 2}}};
// The centre of 24 balances 24 neighbours of -1, so flat areas give 0.
constexpr MaskDef kHipass5 = CentreWeighted(2, 24);
constexpr MaskDef kBox3 = CentreWeighted(1, 0);
constexpr MaskDef kBox5 = CentreWeighted(2, 0);
// 16 minus 8 neighbours leaves a weight of 8, which Norm::sharpen divides out, so flat areas keep
// their value.
constexpr MaskDef kSharpen = CentreWeighted(1, 16);

// How a weighted sum becomes the stored byte.
enum class Norm {
    saturate, // positive part, at most 255
    gauss3,   // v / 16, nearest, ties to even
    gauss5,   // v / 571, nearest
    box3,     // v / 9, nearest
    box5,     // v / 25, nearest
    sharpen,  // v / 8, nearest, ties to even, saturated
};

// Clamps to 0..255; negative sums, such as an edge of the opposite direction, become 0.
constexpr Ipp8u Saturate(int v) { return static_cast<Ipp8u>(v <= 0 ? 0 : (v >= 255 ? 255 : v)); }

// Turns an exact mask sum into a byte by the rule N. The multiply-and-shift forms replace
// divisions and are meant for the range of sums that their own mask can produce, not for any int.
template <Norm N>
constexpr Ipp8u Normalise(int v)
{
    if constexpr (N == Norm::saturate) return Saturate(v);
    // Adding the quotient's low bit sends ties to the even side: 24 (1.5) gives (24 + 1 + 7) >> 4
    // = 2, and 40 (2.5) gives (40 + 0 + 7) >> 4 = 2.
    if constexpr (N == Norm::gauss3) return static_cast<Ipp8u>((v + ((v >> 4) & 1) + 7) >> 4);
    // 29382 / 2^24 is slightly below 1/571, and the 286 makes up for it: 285 gives 571 x 29382 =
    // 16777122, just short of 2^24, so 0, while 286 gives 1. The largest sum, 145605, gives a
    // product of 4286569362, which fits 32 bits only as unsigned.
    if constexpr (N == Norm::gauss5) return static_cast<Ipp8u>((static_cast<std::uint32_t>(v + 286) * 29382u) >> 24);
    // 455 / 4096 is slightly below 1/9: a sum of 4 gives 9 x 455 = 4095 and so 0, a sum of 5 gives
    // 4550 and so 1. The largest sum, 2295, gives 255, so no clamp is needed.
    if constexpr (N == Norm::box3) return static_cast<Ipp8u>(((v + 5) * 455) >> 12);
    // 10485 / 2^18 is slightly below 1/25: a sum of 12 gives 25 x 10485 = 262125, under 262144, so
    // 0, and 13 gives 1. The largest sum, 6375, gives 255.
    if constexpr (N == Norm::box5) return static_cast<Ipp8u>(((v + 13) * 10485) >> 18);
    // Ties go to even as for gauss3: 12 (1.5) gives 16 >> 3 = 2 and 20 (2.5) gives 23 >> 3 = 2.
    // This sum can be negative or exceed 8 x 255, hence the clamp.
    if constexpr (N == Norm::sharpen) return Saturate((v + ((v >> 3) & 1) + 3) >> 3);
}

// The columns and rows of the mask that hold weights: only they are read.
struct Extent {
    // Offsets from the centre, both ends included. left fixes where reading starts in a source
    // row, and right - left how many more pixels are read than written.
    int left, right, top, bottom;
};

// Finds the bounding box of the non-zero cells. For kRobertsUp, with weights at the centre and the
// upper right, it gives left 0, right 1, top -1 and bottom 0.
constexpr Extent ExtentOf(const MaskDef& m)
{
    // Starts inside out, so the first non-zero cell sets all four bounds. A mask needs at least
    // one weight for the result to be a proper range.
    Extent e{2, -2, 2, -2};
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (m.w[2 + dy][2 + dx] != 0) {
                e.left = dx < e.left ? dx : e.left, e.right = dx > e.right ? dx : e.right;
                e.top = dy < e.top ? dy : e.top, e.bottom = dy > e.bottom ? dy : e.bottom;
            }
    return e;
}

// How the rows d above and d below the centre combine before the row weights
// are applied: their sum when their weights are equal, their difference when
// opposite; otherwise each is weighted on its own.
enum class Pair { none, same, opposite, apart };

// Compares row 2 - d with row 2 + d of the mask, cell by cell. At d = 1 kSobelVert gives same,
// kSobelHoriz gives opposite, and kRobertsDown, with nothing below the centre, gives apart.
constexpr Pair PairOf(const MaskDef& m, int d)
{
    bool up = false, down = false, same = true, opposite = true;
    for (int dx = 0; dx < 5; ++dx) {
        const int a = m.w[2 - d][dx], b = m.w[2 + d][dx];
        up = up || a != 0, down = down || b != 0;
        same = same && a == b, opposite = opposite && a == -b;
    }
    // Neither row has a weight, so neither is loaded. This must come first, since two zero rows
    // would also pass as same.
    if (!up && !down) return Pair::none;
    // At distance 0 both are the centre row, and adding it to itself would count it twice. With
    // one side empty there is nothing to combine.
    if (d == 0 || !up || !down) return Pair::apart;
    return same ? Pair::same : (opposite ? Pair::opposite : Pair::apart);
}

// The cells of one weight: rows[dist][side] (side 1: the row below, when the
// rows at distance dist are weighted apart), `column` pixels right of the
// leftmost column read. Cells of equal weight are added (in 16 bits: at most
// 25 of them, each at most 2 x 255 in size) before the one multiplication.
struct Cell {
    int dist, side, column;
};

// The first `count` entries of cells are in use; 25 is room for a whole 5x5 mask of one weight.
struct WeightGroup {
    int weight, count;
    Cell cells[25];
};

// Only the first `count` groups are valid. 25 is enough even if every cell had a weight of its
// own.
struct GroupList {
    WeightGroup groups[25];
    int count;
};

// Collects the mask's cells by weight, after row pairs have been folded into one. kGauss5 shrinks
// from 25 cells to 15 and needs 6 multiplications, for the weights 12, 52, 127, 7, 31 and 2; kBox5
// ends as one group of 15 cells.
constexpr GroupList GroupsOf(const MaskDef& m)
{
    GroupList list{};
    const Extent e = ExtentOf(m);
    for (int dist = 0; dist <= 2; ++dist) {
        const Pair pair = PairOf(m, dist);
        for (int side = 0; side < 2; ++side) {
            // Side 1 counts only when the two rows stay apart. For same and opposite the lower row
            // is already inside the combined one, and the centre row has a single side.
            if (pair == Pair::none || (side == 1 && (pair != Pair::apart || dist == 0))) continue;
            for (int dx = e.left; dx <= e.right; ++dx) {
                // A combined pair takes the upper row's weight. For an opposite pair the stored
                // row is up - down, so that weight also gives the lower row its reversed sign.
                const int w = m.w[side == 0 ? 2 - dist : 2 + dist][2 + dx];
                if (w == 0) continue;
                // Looks for a group that already has this weight; g == count afterwards means
                // there is none, and a new one is opened.
                int g = 0;
                while (g < list.count && list.groups[g].weight != w)
                    ++g;
                if (g == list.count) list.groups[list.count++].weight = w;
                WeightGroup& group = list.groups[g];
                // Columns are counted from e.left because the rows in MaskRowsBody start at that
                // column, which keeps the index from going negative.
                group.cells[group.count++] = Cell{dist, side, dx - e.left};
            }
        }
    }
    return list;
}

// Built once per mask at compile time, so its counts and weights can size the index sequences and
// the additions unroll with constant indices.
template <const MaskDef& M>
inline constexpr GroupList kGroups = GroupsOf(M);

// Adds the cells of group G for the output byte i. A cell's column is multiplied by P, so a byte
// is combined only with bytes of the same channel.
template <const MaskDef& M, int Span, int G, std::size_t... C>
__attribute__((always_inline)) inline int GroupSum(const std::int16_t (&v)[3][2][Span], int i, int P,
                                                   std::index_sequence<C...>)
{
    constexpr const WeightGroup& g = kGroups<M>.groups[G];
    // The cast loses nothing, as 25 cells of at most 510 reach 12750, and it tells the compiler
    // that 16-bit lanes are enough.
    return static_cast<std::int16_t>((0 + ... + v[g.cells[C].dist][g.cells[C].side][i + g.cells[C].column * P]));
}

// The mask's whole sum at byte i: each group's cell sum times its weight, expanded at compile time
// with no loop left over the groups.
template <const MaskDef& M, int Span, std::size_t... G>
__attribute__((always_inline)) inline int WeightedSum(const std::int16_t (&v)[3][2][Span], int i, int P,
                                                      std::index_sequence<G...>)
{
    return (0 + ... +
            (kGroups<M>.groups[G].weight *
             GroupSum<M, Span, static_cast<int>(G)>(v, i, P, std::make_index_sequence<kGroups<M>.groups[G].count>{})));
}

// The largest magnitude a mask's sum reaches over bytes.
constexpr int LargestSum(const MaskDef& m)
{
    // For kGauss5 this is 571 x 255 = 145605, too large for 16 bits; for kLaplace5 it is 88 x 255
    // = 22440, which fits.
    int sum = 0;
    for (const auto& row : m.w)
        for (int w : row)
            sum += (w < 0 ? -w : w) * 255;
    return sum;
}

// A sum that fits 16 bits is taken as one (its terms' 16-bit wraps cancel),
// so that the vectoriser works in 16-bit lanes, twice as many as 32-bit ones.
template <const MaskDef& M>
__attribute__((always_inline)) inline int Narrowed(int sum)
{
    // Of the masks defined here only kGauss5 exceeds the limit and keeps its 32-bit sum.
    if constexpr (LargestSum(M) <= 32767)
        return static_cast<std::int16_t>(sum);
    else
        return sum;
}

// One template for every fixed mask, the layout an argument: pixels P bytes
// apart, the first `channels` bytes of each filtered (AC4: 4 and 3; the alpha
// byte is never written, and no result depends on it). A row is evaluated in chunks of
// bytes: the rows at equal distance above and below are first added (or
// subtracted) where the mask is symmetric, then each byte's weighted sum is
// taken along the row from those 16-bit rows. The sums are exact integers, so
// the order of evaluation changes no result.
template <const MaskDef& M, Norm N>
__attribute__((always_inline)) inline void MaskRowsBody(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep,
                                                        ImageSize roi, int P, int channels)
{
    constexpr Extent E = ExtentOf(M);
    // 480 is a multiple of 1, 3 and 4, so a chunk starts on a pixel boundary, which the copy for
    // pixels with an unfiltered byte relies on.
    constexpr int kChunkBytes = 480; // output bytes, whole pixels of 1, 3 or 4 bytes
    // Room for the extra columns at the widest pixel, four bytes, since P is not known at compile
    // time.
    constexpr int kSpan = kChunkBytes + (E.right - E.left) * 4;
    // Settled per mask at compile time, so fill contains just the loop that each distance needs.
    constexpr Pair kPairs[3] = {PairOf(M, 0), PairOf(M, 1), PairOf(M, 2)};
    // Rows above (index 0) and below (1) the centre at distance d, combined when paired.
    alignas(32) std::int16_t v[3][2][kSpan];
    // Holds results only when some byte of each pixel must not reach dst.
    alignas(32) Ipp8u packed[kChunkBytes];
    const int bytes = roi.width * P;
    // Loads the rows at distance d into v. The distance comes in as an integral_constant, so that
    // it can be read from the argument's type and used in if constexpr.
    const auto fill = [&](auto dist, const Ipp8u* base, int span) {
        constexpr int d = decltype(dist)::value;
        constexpr Pair pair = kPairs[d];
        const Ipp8u* up = base - static_cast<std::ptrdiff_t>(d) * srcStep;
        const Ipp8u* down = base + static_cast<std::ptrdiff_t>(d) * srcStep;
        // Two bytes add up to at most 510, well inside 16 bits.
        if constexpr (pair == Pair::same) {
            for (int i = 0; i < span; ++i)
                v[d][0][i] = static_cast<std::int16_t>(up[i] + down[i]);
        } else if constexpr (pair == Pair::opposite) {
            // Upper minus lower, the order that GroupsOf assumes when it takes the upper row's
            // weight.
            for (int i = 0; i < span; ++i)
                v[d][0][i] = static_cast<std::int16_t>(up[i] - down[i]);
        } else if constexpr (pair == Pair::apart) {
            // Tells whether the upper row has a weight at all; a row without one is not read, so
            // it need not exist in the source.
            constexpr bool upUsed = [] {
                for (int dx = 0; dx < 5; ++dx)
                    if (M.w[2 - d][dx] != 0) return true;
                return false;
            }();
            constexpr bool downUsed = [] {
                for (int dx = 0; dx < 5; ++dx)
                    if (M.w[2 + d][dx] != 0) return true;
                return false;
            }();
            if constexpr (upUsed)
                for (int i = 0; i < span; ++i)
                    v[d][0][i] = up[i];
            // At distance 0 the lower row is the centre row again, which side 0 already holds.
            if constexpr (downUsed && d != 0)
                for (int i = 0; i < span; ++i)
                    v[d][1][i] = down[i];
        }
    };
    // Rows are written while later rows still need their upper neighbours from src, so an
    // overlapping dst would feed filtered bytes back in.
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = src + static_cast<std::ptrdiff_t>(y) * srcStep;
        Ipp8u* d = dst + static_cast<std::ptrdiff_t>(y) * dstStep;
        for (int k0 = 0; k0 < bytes; k0 += kChunkBytes) {
            const int n = bytes - k0 < kChunkBytes ? bytes - k0 : kChunkBytes;
            // The outputs plus the columns to either side: for a 3x3 Sobel mask on three-byte
            // pixels a full chunk reads 480 + 2 x 3 = 486 bytes per row.
            const int span = n + (E.right - E.left) * P;
            // E.left is zero or negative, so this moves back to the leftmost column read; v[..][i]
            // then belongs to the mask's left edge for output i.
            const Ipp8u* base = s + k0 + E.left * P;
            // All three distances are filled before any sum is taken, and again for every chunk. A
            // distance without weights expands to nothing, and its part of v stays unset and
            // unread.
            fill(std::integral_constant<int, 0>{}, base, span);
            fill(std::integral_constant<int, 1>{}, base, span);
            fill(std::integral_constant<int, 2>{}, base, span);
            // Where every byte is filtered the results go straight to dst; otherwise they wait in
            // packed.
            Ipp8u* out = channels == P ? d + k0 : packed;
            for (int i = 0; i < n; ++i)
                out[i] = Normalise<N>(
                    Narrowed<M>(WeightedSum<M, kSpan>(v, i, P, std::make_index_sequence<kGroups<M>.count>{})));
            // Copies just the filtered bytes of each pixel, so the last byte in dst keeps its
            // value. The loop over whole pixels works because n is a multiple of P.
            if (channels != P)
                for (int i = 0; i < n; i += P)
                    for (int c = 0; c < channels; ++c)
                        d[k0 + i + c] = packed[i + c];
        }
    }
}

// The shared body is inlined here and compiled with AVX2 enabled. It may be called only after
// HasAvx2 has said yes.
template <const MaskDef& M, Norm N>
OWN_TARGET_AVX2 void MaskRowsAvx2(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, int pixelBytes,
                                  int channels)
{
    MaskRowsBody<M, N>(src, srcStep, dst, dstStep, roi, pixelBytes, channels);
}

// The same body for the build's default instruction set. Both copies work in exact integers and
// give identical bytes.
template <const MaskDef& M, Norm N>
void MaskRowsBaseline(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, int pixelBytes,
                      int channels)
{
    MaskRowsBody<M, N>(src, srcStep, dst, dstStep, roi, pixelBytes, channels);
}

#if defined(__x86_64__)
// The 5x5 Gauss mask by column profiles. Its rows pair (the rows one and two
// away weigh alike), so with S2 and S1 the sums of the source rows two and one
// away and c the centre row, the mask's columns two, one and zero away from
// the centre take A = 2 S2 + 7 S1 + 12 c, B = 7 S2 + 31 S1 + 52 c and
// C = 12 S2 + 52 S1 + 127 c of a source column, once per column rather than
// once per output; an output is A(x - 2) + A(x + 2) + B(x - 1) + B(x + 1) +
// C(x), the same exact integer as the mask's sum. A <= 7650, B <= 32640 and
// C <= 65025 fit 16-bit lanes, as do A + A + B <= 47940; the rest of the sum
// and the division take 32 bits.
constexpr int kGaussChunk = 1024; // output bytes a pass over the profiles

// The mask is symmetric, so these six cells stand for all 25. A changed weight stops the build
// here, as a reminder of the literal weights in the code below.
static_assert(kGauss5.w[0][0] == 2 && kGauss5.w[0][1] == 7 && kGauss5.w[0][2] == 12 && kGauss5.w[1][1] == 31 &&
              kGauss5.w[1][2] == 52 && kGauss5.w[2][2] == 127);

#define GAUSS_AVX2 static inline OWN_TARGET_AVX2 __attribute__((always_inline))

// s2 x w2 + s1 x w1 + c x w0 in 16-bit lanes. The largest case, 12 x 510 + 52 x 510 + 127 x 255 =
// 65025, fits as unsigned, so the lanes must be read as unsigned later.
GAUSS_AVX2 __m256i Weigh(__m256i s2, __m256i s1, __m256i c, short w2, short w1, short w0)
{
    return _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(s2, _mm256_set1_epi16(w2)), _mm256_mullo_epi16(s1, _mm256_set1_epi16(w1))),
        _mm256_mullo_epi16(c, _mm256_set1_epi16(w0)));
}

// Reads exactly 16 bytes and widens them to 16-bit lanes in their original order, unlike the
// unpack instructions, which work within lanes.
GAUSS_AVX2 __m256i LoadWidened(const Ipp8u* p)
{
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// An unaligned load, because the profiles are read at shifts of P to 4P entries.
GAUSS_AVX2 __m256i LoadProfile(const std::uint16_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Normalise<Norm::gauss5> of eight sums.
GAUSS_AVX2 __m256i DivideBy571(__m256i v)
{
    // The product can pass 2^31, so the shift has to be the logical one, which treats it as
    // unsigned.
    return _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_add_epi32(v, _mm256_set1_epi32(286)), _mm256_set1_epi32(29382)),
                             24);
}
// The three profiles of 32 source columns by byte multiply-adds: the rows
// two and one away interleaved (up two, up one; down two, down one) and the
// centre row with zeros, each pair of bytes times a pair of weights (at most
// 64 x 255, so never saturated) into 16 bits. The interleaves work within
// lanes: the results hold columns 0-7 and 16-23 (low) and 8-15 and 24-31
// (high), and are put in order as they are stored.
GAUSS_AVX2 void ProfilesOf32(const Ipp8u* up2, const Ipp8u* up1, const Ipp8u* centre, const Ipp8u* down1,
                             const Ipp8u* down2, std::uint16_t (*profile)[kGaussChunk + 16], int at)
{
    // Each load takes 32 bytes, so the caller must have that many columns left in all five rows.
    const __m256i u2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(up2));
    const __m256i u1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(up1));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(centre));
    const __m256i d1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(down1));
    const __m256i d2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(down2));
    const __m256i zero = _mm256_setzero_si256();
    // Puts each byte from two rows away before its neighbour from one row away, the order in which
    // the weight pairs below are packed.
    const __m256i ups[2] = {_mm256_unpacklo_epi8(u2, u1), _mm256_unpackhi_epi8(u2, u1)};
    const __m256i downs[2] = {_mm256_unpacklo_epi8(d2, d1), _mm256_unpackhi_epi8(d2, d1)};
    const __m256i centres[2] = {_mm256_unpacklo_epi8(c, zero), _mm256_unpackhi_epi8(c, zero)};
    // Outer weights go with rows two away, inner with rows one away, middle with the centre row.
    // The multiply-add takes weights as signed bytes, and 127 is the largest that fits.
    constexpr char kOuter[3] = {2, 7, 12}, kInner[3] = {7, 31, 52}, kMiddle[3] = {12, 52, 127};
    for (int p = 0; p < 3; ++p) {
        // The outer weight sits in the low byte and the inner in the high byte; for p = 1 that is
        // 31 x 256 + 7 = 7943.
        const __m256i pair = _mm256_set1_epi16(static_cast<short>((kInner[p] << 8) | kOuter[p]));
        // The high byte is 0 and meets the zeros interleaved with the centre row. The product is
        // at most 127 x 255 = 32385, still below the signed limit of 32767.
        const __m256i centreWeight = _mm256_set1_epi16(kMiddle[p]);
        __m256i half[2];
        for (int h = 0; h < 2; ++h)
            half[h] = _mm256_add_epi16(
                _mm256_add_epi16(_mm256_maddubs_epi16(ups[h], pair), _mm256_maddubs_epi16(downs[h], pair)),
                _mm256_maddubs_epi16(centres[h], centreWeight));
        // An aligned store: `at` must be a multiple of 16 entries. The selector 0x20 joins the two
        // low lanes, columns 0-7 and 8-15.
        _mm256_store_si256(reinterpret_cast<__m256i*>(profile[p] + at),
                           _mm256_permute2x128_si256(half[0], half[1], 0x20));
        // 0x31 joins the two high lanes, columns 16-23 and 24-31.
        _mm256_store_si256(reinterpret_cast<__m256i*>(profile[p] + at + 16),
                           _mm256_permute2x128_si256(half[0], half[1], 0x31));
    }
}
#undef GAUSS_AVX2

// Works row by row and chunk by chunk: first the three profiles of every source column needed,
// then the outputs from sums of shifted profiles. It writes all P bytes of each pixel, so it does
// not suit layouts with a byte to be left alone.
OWN_TARGET_AVX2 void Gauss5Avx2(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, int P)
{
    // A row of 1040 two-byte entries takes 2080 bytes, a multiple of 32, so all three rows start
    // aligned for the aligned stores.
    alignas(32) std::uint16_t profile[3][kGaussChunk + 16];
    const int bytes = roi.width * P;
    const __m256i zero = _mm256_setzero_si256();
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* centre = src + static_cast<std::ptrdiff_t>(y) * srcStep;
        const Ipp8u* up2 = centre - 2 * static_cast<std::ptrdiff_t>(srcStep);
        const Ipp8u* up1 = centre - srcStep;
        const Ipp8u* down1 = centre + srcStep;
        const Ipp8u* down2 = centre + 2 * static_cast<std::ptrdiff_t>(srcStep);
        Ipp8u* d = dst + static_cast<std::ptrdiff_t>(y) * dstStep;
        // Each pass gives up 4P entries to the neighbours on both sides; for P = 4 that leaves
        // 1008 outputs. A pass may start in the middle of a pixel, which is harmless because all
        // bytes are treated alike.
        for (int k0 = 0; k0 < bytes; k0 += kGaussChunk - 4 * P) {
            const int n = bytes - k0 < kGaussChunk - 4 * P ? bytes - k0 : kGaussChunk - 4 * P;
            const int m = n + 4 * P; // columns k0 - 2P .. k0 + n + 2P
            // Profile entry i belongs to source byte k0 - 2P + i, so the centre of output j is at
            // entry j + 2P.
            const int o = k0 - 2 * P;
            int i = 0;
            // The vector loops stop at m and the scalar loop finishes, so no source byte beyond
            // the mask's reach is read.
            for (; i + 32 <= m; i += 32)
                ProfilesOf32(up2 + o + i, up1 + o + i, centre + o + i, down1 + o + i, down2 + o + i, profile, i);
            // Runs at most once, for 16 to 31 remaining columns. i is a multiple of 32 here, so
            // the aligned stores hold.
            for (; i + 16 <= m; i += 16) {
                const __m256i s2 = _mm256_add_epi16(LoadWidened(up2 + o + i), LoadWidened(down2 + o + i));
                const __m256i s1 = _mm256_add_epi16(LoadWidened(up1 + o + i), LoadWidened(down1 + o + i));
                const __m256i c = LoadWidened(centre + o + i);
                _mm256_store_si256(reinterpret_cast<__m256i*>(profile[0] + i), Weigh(s2, s1, c, 2, 7, 12));
                _mm256_store_si256(reinterpret_cast<__m256i*>(profile[1] + i), Weigh(s2, s1, c, 7, 31, 52));
                _mm256_store_si256(reinterpret_cast<__m256i*>(profile[2] + i), Weigh(s2, s1, c, 12, 52, 127));
            }
            // The last columns, fewer than 16, with the same weights in plain integers.
            for (; i < m; ++i) {
                const int s2 = up2[o + i] + down2[o + i], s1 = up1[o + i] + down1[o + i], c = centre[o + i];
                profile[0][i] = static_cast<std::uint16_t>(2 * s2 + 7 * s1 + 12 * c);
                profile[1][i] = static_cast<std::uint16_t>(7 * s2 + 31 * s1 + 52 * c);
                profile[2][i] = static_cast<std::uint16_t>(12 * s2 + 52 * s1 + 127 * c);
            }
            int j = 0;
            for (; j + 16 <= n; j += 16) {
                // Profile A of the columns two pixels to the left (entry j) and two to the right
                // (entry j + 4P).
                const __m256i both = _mm256_add_epi16(LoadProfile(profile[0] + j), LoadProfile(profile[0] + j + 4 * P));
                // One B profile still fits: 7650 + 7650 + 32640 = 47940. Adding the second B could
                // pass 65535, so it waits for the 32-bit sums.
                const __m256i outer = _mm256_add_epi16(both, LoadProfile(profile[1] + j + P));
                const __m256i inner = LoadProfile(profile[1] + j + 3 * P), middle = LoadProfile(profile[2] + j + 2 * P);
                // Unpacked within lanes and packed back within lanes: the order holds.
                const __m256i low = DivideBy571(_mm256_add_epi32(
                    _mm256_add_epi32(_mm256_unpacklo_epi16(outer, zero), _mm256_unpacklo_epi16(inner, zero)),
                    _mm256_unpacklo_epi16(middle, zero)));
                // Unpacking against zero widens the lanes as unsigned, which values above 32767
                // need.
                const __m256i high = DivideBy571(_mm256_add_epi32(
                    _mm256_add_epi32(_mm256_unpackhi_epi16(outer, zero), _mm256_unpackhi_epi16(inner, zero)),
                    _mm256_unpackhi_epi16(middle, zero)));
                // Each quotient is at most 255, so neither packing step clamps anything.
                const __m256i words = _mm256_packus_epi32(low, high);
                // Packing words with itself leaves the wanted eight bytes in quarters 0 and 2 of
                // the register; 0x08 brings them together in the low half.
                const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k0 + j), _mm256_castsi256_si128(packed));
            }
            // The remaining outputs use the scalar Normalise, which the vector division matches
            // exactly.
            for (; j < n; ++j)
                d[k0 + j] = Normalise<Norm::gauss5>(profile[0][j] + profile[0][j + 4 * P] + profile[1][j + P] +
                                                    profile[1][j + 3 * P] + profile[2][j + 2 * P]);
        }
    }
}
#endif

// Chooses the row code for one mask and layout, with operands that have already been checked.
template <int PixelBytes, int Channels, const MaskDef& M, Norm N>
void ApplyMask(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
#if defined(__x86_64__)
    // The mask is recognised by its address at compile time. Layouts with an unfiltered byte are
    // left out, since Gauss5Avx2 would overwrite it.
    if constexpr (&M == &kGauss5 && PixelBytes == Channels) {
        // Without AVX2 the 5x5 Gauss falls through to the general template below.
        if (own::HasAvx2()) {
            Gauss5Avx2(src, srcStep, dst, dstStep, roi, PixelBytes);
            return;
        }
    }
#endif
    (own::HasAvx2() ? MaskRowsAvx2<M, N> : MaskRowsBaseline<M, N>)(src, srcStep, dst, dstStep, roi, PixelBytes,
                                                                   Channels);
}

// The route for filters with a single mask, which therefore have no mask-size code to check.
template <int PixelBytes, int Channels, const MaskDef& M, Norm N>
IppStatus FixedFilter(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    // Any non-zero status goes back to the caller before a pixel is written.
    if (IppStatus status = CheckImageOperands(src, srcStep, dst, dstStep, roi)) return status;
    ApplyMask<PixelBytes, Channels, M, N>(src, srcStep, dst, dstStep, roi);
    return StatusOk;
}

// Filters with a mask-size code: 33 the 3x3 mask, 55 the 5x5 mask.
template <int PixelBytes, int Channels, const MaskDef& M3, Norm N3, const MaskDef& M5, Norm N5>
IppStatus CodedFilter(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, int mask)
{
    // Operands are checked before the mask code, so when both are bad the operand error is the one
    // reported.
    if (IppStatus status = CheckImageOperands(src, srcStep, dst, dstStep, roi)) return status;
    if (mask == 33)
        ApplyMask<PixelBytes, Channels, M3, N3>(src, srcStep, dst, dstStep, roi);
    else if (mask == 55)
        ApplyMask<PixelBytes, Channels, M5, N5>(src, srcStep, dst, dstStep, roi);
    else
        return StatusMaskSizeError;
    // Reached only for 33 and 55; any other code has returned StatusMaskSizeError with dst
    // untouched.
    return StatusOk;
}

} // namespace

namespace own {

// Bright-to-dark steps from left to right show up, the reverse gives 0: columns of 100 on the left
// and 50 on the right give 4 x 50 = 200.
IppStatus ippiFilterSobelVert_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<1, 1, kSobelVert, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterSobelVert_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<3, 3, kSobelVert, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Template arguments 4 and 3 mean four-byte pixels with three bytes filtered; the fourth byte in
// dst keeps its value. The other AC4R functions work the same way.
IppStatus ippiFilterSobelVert_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<4, 3, kSobelVert, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Positive where the row below is brighter than the row above; the opposite step is clamped to 0.
IppStatus ippiFilterSobelHoriz_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<1, 1, kSobelHoriz, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterSobelHoriz_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<3, 3, kSobelHoriz, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterSobelHoriz_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<4, 3, kSobelHoriz, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Like the Sobel version but with equal row weights: 100 on the left and 50 on the right give 3 x
// 50 = 150.
IppStatus ippiFilterPrewittVert_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<1, 1, kPrewittVert, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterPrewittVert_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<3, 3, kPrewittVert, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterPrewittVert_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<4, 3, kPrewittVert, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Sum of the three pixels below minus the three above, with negative results stored as 0.
IppStatus ippiFilterPrewittHoriz_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<1, 1, kPrewittHoriz, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterPrewittHoriz_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<3, 3, kPrewittHoriz, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterPrewittHoriz_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<4, 3, kPrewittHoriz, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Reads the pixel and its upper left neighbour only, so just one row above and one column to the
// left must be readable.
IppStatus ippiFilterRobertsDown_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<1, 1, kRobertsDown, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterRobertsDown_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<3, 3, kRobertsDown, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterRobertsDown_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<4, 3, kRobertsDown, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Reads the pixel and its upper right neighbour, so it needs one row above and one column to the
// right.
IppStatus ippiFilterRobertsUp_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<1, 1, kRobertsUp, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterRobertsUp_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<3, 3, kRobertsUp, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterRobertsUp_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<4, 3, kRobertsUp, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// A pixel of 110 among neighbours of 100 gives 16 x 110 - 800 = 960, and 960 / 8 = 120: the
// difference from the surroundings doubles.
IppStatus ippiFilterSharpen_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<1, 1, kSharpen, Norm::sharpen>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterSharpen_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<3, 3, kSharpen, Norm::sharpen>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiFilterSharpen_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize)
{
    return FixedFilter<4, 3, kSharpen, Norm::sharpen>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// mask is 33 or 55. With 33 a pixel of 110 among neighbours of 100 gives 8 x 10 = 80, while a
// pixel darker than its surroundings gives 0.
IppStatus ippiFilterLaplace_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                   int mask)
{
    return CodedFilter<1, 1, kLaplace3, Norm::saturate, kLaplace5, Norm::saturate>(pSrc, srcStep, pDst, dstStep,
                                                                                   roiSize, mask);
}
IppStatus ippiFilterLaplace_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                   int mask)
{
    return CodedFilter<3, 3, kLaplace3, Norm::saturate, kLaplace5, Norm::saturate>(pSrc, srcStep, pDst, dstStep,
                                                                                   roiSize, mask);
}
IppStatus ippiFilterLaplace_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                    int mask)
{
    return CodedFilter<4, 3, kLaplace3, Norm::saturate, kLaplace5, Norm::saturate>(pSrc, srcStep, pDst, dstStep,
                                                                                   roiSize, mask);
}
// The sums are divided by the total of the weights, so flat areas keep their value. Code 33 rounds
// ties to even; 571 is odd, so ties cannot occur with 55.
IppStatus ippiFilterGauss_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize, int mask)
{
    return CodedFilter<1, 1, kGauss3, Norm::gauss3, kGauss5, Norm::gauss5>(pSrc, srcStep, pDst, dstStep, roiSize, mask);
}
IppStatus ippiFilterGauss_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize, int mask)
{
    return CodedFilter<3, 3, kGauss3, Norm::gauss3, kGauss5, Norm::gauss5>(pSrc, srcStep, pDst, dstStep, roiSize, mask);
}
// All four bytes are filtered, so code 55 can take the Gauss5Avx2 route.
IppStatus ippiFilterGauss_8u_C4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize, int mask)
{
    return CodedFilter<4, 4, kGauss3, Norm::gauss3, kGauss5, Norm::gauss5>(pSrc, srcStep, pDst, dstStep, roiSize, mask);
}
// The fourth byte is left alone, so code 55 goes through the general mask code even with AVX2.
IppStatus ippiFilterGauss_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize, int mask)
{
    return CodedFilter<4, 3, kGauss3, Norm::gauss3, kGauss5, Norm::gauss5>(pSrc, srcStep, pDst, dstStep, roiSize, mask);
}
// Code 33 uses the same mask as the Laplace filter and gives the same result; only 55 differs,
// with 24 times the centre minus the 24 pixels around it.
IppStatus ippiFilterHipass_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize, int mask)
{
    return CodedFilter<1, 1, kLaplace3, Norm::saturate, kHipass5, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize,
                                                                                  mask);
}
IppStatus ippiFilterHipass_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize, int mask)
{
    return CodedFilter<3, 3, kLaplace3, Norm::saturate, kHipass5, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize,
                                                                                  mask);
}
IppStatus ippiFilterHipass_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                   int mask)
{
    return CodedFilter<4, 3, kLaplace3, Norm::saturate, kHipass5, Norm::saturate>(pSrc, srcStep, pDst, dstStep, roiSize,
                                                                                  mask);
}
// Mean of 9 or 25 pixels, rounded to nearest: a 3x3 sum of 13 (1.44) gives 1 and a sum of 14
// (1.56) gives 2.
IppStatus ippiFilterLowpass_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                   int mask)
{
    return CodedFilter<1, 1, kBox3, Norm::box3, kBox5, Norm::box5>(pSrc, srcStep, pDst, dstStep, roiSize, mask);
}
IppStatus ippiFilterLowpass_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                   int mask)
{
    return CodedFilter<3, 3, kBox3, Norm::box3, kBox5, Norm::box5>(pSrc, srcStep, pDst, dstStep, roiSize, mask);
}
IppStatus ippiFilterLowpass_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                    int mask)
{
    return CodedFilter<4, 3, kBox3, Norm::box3, kBox5, Norm::box5>(pSrc, srcStep, pDst, dstStep, roiSize, mask);
}

} // namespace own

// Ties each FYDispatcher entry to the function of the same name in own. Both names on a line must
// agree in filter and pixel layout, and a new filter needs a line here to be registered.
void RegisterFixedMaskFilters()
{
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterSobelVert_8u_C1R, &own::ippiFilterSobelVert_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterSobelVert_8u_C3R, &own::ippiFilterSobelVert_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterSobelVert_8u_AC4R, &own::ippiFilterSobelVert_8u_AC4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterSobelHoriz_8u_C1R, &own::ippiFilterSobelHoriz_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterSobelHoriz_8u_C3R, &own::ippiFilterSobelHoriz_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterSobelHoriz_8u_AC4R, &own::ippiFilterSobelHoriz_8u_AC4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterPrewittVert_8u_C1R, &own::ippiFilterPrewittVert_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterPrewittVert_8u_C3R, &own::ippiFilterPrewittVert_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterPrewittVert_8u_AC4R, &own::ippiFilterPrewittVert_8u_AC4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterPrewittHoriz_8u_C1R, &own::ippiFilterPrewittHoriz_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterPrewittHoriz_8u_C3R, &own::ippiFilterPrewittHoriz_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterPrewittHoriz_8u_AC4R, &own::ippiFilterPrewittHoriz_8u_AC4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterRobertsDown_8u_C1R, &own::ippiFilterRobertsDown_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterRobertsDown_8u_C3R, &own::ippiFilterRobertsDown_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterRobertsDown_8u_AC4R, &own::ippiFilterRobertsDown_8u_AC4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterRobertsUp_8u_C1R, &own::ippiFilterRobertsUp_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterRobertsUp_8u_C3R, &own::ippiFilterRobertsUp_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterRobertsUp_8u_AC4R, &own::ippiFilterRobertsUp_8u_AC4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterSharpen_8u_C1R, &own::ippiFilterSharpen_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterSharpen_8u_C3R, &own::ippiFilterSharpen_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterSharpen_8u_AC4R, &own::ippiFilterSharpen_8u_AC4R);
    // From here to the Lowpass entries the functions take a mask-size code as an extra last
    // argument.
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterLaplace_8u_C1R, &own::ippiFilterLaplace_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterLaplace_8u_C3R, &own::ippiFilterLaplace_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterLaplace_8u_AC4R, &own::ippiFilterLaplace_8u_AC4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterGauss_8u_C1R, &own::ippiFilterGauss_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterGauss_8u_C3R, &own::ippiFilterGauss_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterGauss_8u_C4R, &own::ippiFilterGauss_8u_C4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterGauss_8u_AC4R, &own::ippiFilterGauss_8u_AC4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterHipass_8u_C1R, &own::ippiFilterHipass_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterHipass_8u_C3R, &own::ippiFilterHipass_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterHipass_8u_AC4R, &own::ippiFilterHipass_8u_AC4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterLowpass_8u_C1R, &own::ippiFilterLowpass_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterLowpass_8u_C3R, &own::ippiFilterLowpass_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilterLowpass_8u_AC4R, &own::ippiFilterLowpass_8u_AC4R);
    // The general convolution is defined in convolution.cpp but declared in the same header as the
    // fixed filters, and is registered along with them.
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilter_8u_C1R, &own::ippiFilter_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilter_8u_C3R, &own::ippiFilter_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiFilter_8u_AC4R, &own::ippiFilter_8u_AC4R);
}
