// The image forms of the signal units under the planes a caller may pass: rows
// at any byte (steps that are not a multiple of the element size), steps below
// 1, and the same array in and out.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <type_traits>
#include <vector>

#include "primitives/image_side/image_convert.h"
#include "primitives/image_side/image_rect.h"
#include "primitives/image_side/image_side.h"
#include "primitives/samples/sample_arith.h"
#include "primitives/samples/sample_convert.h"
#include "primitives/samples/sample_div.h"
#include "primitives/samples/sample_fill_copy.h"
#include "primitives/vectors/vector_copy.h"

namespace plane_arguments_test {
namespace {

// Which row steps a form refuses below 1 (-14).
enum class Checked { none, dst, both };

// A form reduced to (source plane, destination plane, region); forms of one
// plane use the destination, in-place forms of two take the source and the
// destination as the source-destination.
struct PlaneForm {
    const char* name;
    // Element sizes in bytes, from which the planes work out their row lengths.
    int srcBytes, dstBytes;
    // Chooses the tests that apply: forms that check a step are given bad ones, the others are
    // tried with extreme steps on a single row.
    Checked steps;
    // Arguments are source, source step, destination, destination step and region, with both steps
    // in bytes.
    std::function<IppStatus(const Ipp8u*, int, Ipp8u*, int, IppiSize)> call;
    // Each fill writes a packed run of elements from a count and a seed, without knowing about
    // steps or offsets.
    void (*fillSrc)(Ipp8u*, int, unsigned);
    void (*fillDst)(Ipp8u*, int, unsigned);
};

// count values of T from a fixed seed, each stored at its place as bytes;
// floats are whole and half numbers, integers wrap into their type.
template <class T>
void FillValues(Ipp8u* bytes, int count, unsigned seed)
{
    std::mt19937 gen(seed);
    // The range reaches past both 8-bit types, so conversions from wider types to 8 bits also meet
    // values they must limit.
    std::uniform_int_distribution<int> any(-300, 300);
    for (int i = 0; i < count; ++i) {
        // Halves give the rounding conversions ties to decide, such as 5 * 0.5 = 2.5. An integer
        // draw of 300 stored as an unsigned byte becomes 44.
        const T v = std::is_floating_point_v<T> ? static_cast<T>(any(gen) * 0.5) : static_cast<T>(any(gen));
        std::memcpy(bytes + static_cast<std::size_t>(i) * sizeof(T), &v, sizeof(T));
    }
}

template <class S, class D, class F>
PlaneForm Form(const char* name, Checked steps, F f)
{
    // The callable is captured by copy because the returned form outlives this function's
    // parameter.
    return {name,
            static_cast<int>(sizeof(S)),
            static_cast<int>(sizeof(D)),
            steps,
            [f](const Ipp8u* s, int ss, Ipp8u* d, int ds, IppiSize roi) {
                // The typed pointers may be misaligned for S and D, as the planes can start at odd
                // byte offsets.
                return f(reinterpret_cast<const S*>(s), ss, reinterpret_cast<D*>(d), ds, roi);
            },
            FillValues<S>,
            FillValues<D>};
}

using C16 = const Ipp16s*;
using C32 = const Ipp32s*;

const std::vector<PlaneForm>& Forms()
{
    // Built on the first call and shared by the tests. The lambdas bind whatever a form needs
    // beyond the five common arguments, such as a constant, scale factor or rounding mode;
    // functions that already have that shape are passed directly. A form that works on one plane
    // ignores its source, which is still built.
    static const std::vector<PlaneForm> forms = {
        Form<Ipp16s, Ipp16s>(
            "ippiAdd_16s_C1IRSfs", Checked::none,
            [](C16 s, int ss, Ipp16s* d, int ds, IppiSize r) { return own::ippiAdd_16s_C1IRSfs(s, ss, d, ds, r, 1); }),
        Form<Ipp16s, Ipp16s>(
            "ippiSub_16s_C1IRSfs", Checked::none,
            [](C16 s, int ss, Ipp16s* d, int ds, IppiSize r) { return own::ippiSub_16s_C1IRSfs(s, ss, d, ds, r, 0); }),
        Form<Ipp16s, Ipp16s>(
            "ippiMul_16s_C1IRSfs", Checked::none,
            [](C16 s, int ss, Ipp16s* d, int ds, IppiSize r) { return own::ippiMul_16s_C1IRSfs(s, ss, d, ds, r, -1); }),
        // A scale factor that zeroes every result goes through the fill.
        Form<Ipp16s, Ipp16s>(
            "ippiAdd_16s_C1IRSfs through the fill", Checked::dst,
            [](C16 s, int ss, Ipp16s* d, int ds, IppiSize r) { return own::ippiAdd_16s_C1IRSfs(s, ss, d, ds, r, 17); }),
        Form<Ipp16s, Ipp16s>("ippiAddC_16s_C1RSfs", Checked::none,
                             [](C16 s, int ss, Ipp16s* d, int ds, IppiSize r) {
                                 return own::ippiAddC_16s_C1RSfs(s, ss, 77, d, ds, r, 1);
                             }),
        Form<Ipp16s, Ipp16s>(
            "ippiMulC_16s_C1IRSfs", Checked::none,
            [](C16, int, Ipp16s* d, int ds, IppiSize r) { return own::ippiMulC_16s_C1IRSfs(3, d, ds, r, 0); }),
        Form<Ipp16s, Ipp16s>(
            "ippiDiv_16s_C1IRSfs", Checked::both,
            [](C16 s, int ss, Ipp16s* d, int ds, IppiSize r) { return own::ippiDiv_16s_C1IRSfs(s, ss, d, ds, r, -2); }),
        Form<Ipp16s, Ipp16s>("ippiDivC_16s_C1RSfs", Checked::both,
                             [](C16 s, int ss, Ipp16s* d, int ds, IppiSize r) {
                                 return own::ippiDivC_16s_C1RSfs(s, ss, 7, d, ds, r, 0);
                             }),
        Form<Ipp16s, Ipp16s>(
            "ippiDivC_16s_C1IRSfs", Checked::dst,
            [](C16, int, Ipp16s* d, int ds, IppiSize r) { return own::ippiDivC_16s_C1IRSfs(-3, d, ds, r, 1); }),
        Form<Ipp16s, Ipp16s>(
            "ippiSet_16s_C1R", Checked::dst,
            [](C16, int, Ipp16s* d, int ds, IppiSize r) { return own::ippiSet_16s_C1R(-1234, d, ds, r); }),
        Form<Ipp32s, Ipp32s>(
            "ippiSet_32s_C1R", Checked::dst,
            [](C32, int, Ipp32s* d, int ds, IppiSize r) { return own::ippiSet_32s_C1R(0x12345678, d, ds, r); }),
        Form<Ipp16s, Ipp16s>(
            "ippiCopy_16s_C1R", Checked::none,
            [](C16 s, int ss, Ipp16s* d, int ds, IppiSize r) { return own::ippiCopy_16s_C1R(s, ss, d, ds, r); }),
        Form<Ipp32s, Ipp32s>(
            "ippiCopy_32s_C1R", Checked::none,
            [](C32 s, int ss, Ipp32s* d, int ds, IppiSize r) { return own::ippiCopy_32s_C1R(s, ss, d, ds, r); }),
        Form<Ipp8u, Ipp16u>("ippiConvert_8u16u_C1R", Checked::both, own::ippiConvert_8u16u_C1R),
        Form<Ipp8u, Ipp32f>("ippiConvert_8u32f_C1R", Checked::both, own::ippiConvert_8u32f_C1R),
        Form<Ipp32f, Ipp8u>("ippiConvert_32f8u_C1R", Checked::both,
                            [](const Ipp32f* s, int ss, Ipp8u* d, int ds, IppiSize r) {
                                return own::ippiConvert_32f8u_C1R(s, ss, d, ds, r, ippRndNear);
                            }),
        Form<Ipp8u, Ipp16s>("ippiScale_8u16s_C1R", Checked::both, own::ippiScale_8u16s_C1R),
        Form<Ipp8u, Ipp32s>("ippiScale_8u32s_C1R", Checked::both, own::ippiScale_8u32s_C1R),
        Form<Ipp16s, Ipp8u>("ippiScale_16s8u_C1R", Checked::both,
                            [](C16 s, int ss, Ipp8u* d, int ds, IppiSize r) {
                                return own::ippiScale_16s8u_C1R(s, ss, d, ds, r, ippAlgHintAccurate);
                            }),
        Form<Ipp32s, Ipp8u>("ippiScale_32s8u_C1R", Checked::both,
                            [](C32 s, int ss, Ipp8u* d, int ds, IppiSize r) {
                                return own::ippiScale_32s8u_C1R(s, ss, d, ds, r, ippAlgHintFast);
                            }),
        Form<Ipp16s, Ipp32f>("ippiConvert_16s32f_C1R", Checked::both, own::ippiConvert_16s32f_C1R),
        Form<Ipp8s, Ipp32f>("ippiConvert_8s32f_C1R", Checked::both, own::ippiConvert_8s32f_C1R),
        Form<Ipp32f, Ipp16s>("ippiConvert_32f16s_C1R", Checked::both,
                             [](const Ipp32f* s, int ss, Ipp16s* d, int ds, IppiSize r) {
                                 return own::ippiConvert_32f16s_C1R(s, ss, d, ds, r, ippRndZero);
                             }),
        Form<Ipp32f, Ipp8s>("ippiConvert_32f8s_C1R", Checked::both,
                            [](const Ipp32f* s, int ss, Ipp8s* d, int ds, IppiSize r) {
                                return own::ippiConvert_32f8s_C1R(s, ss, d, ds, r, ippRndNear);
                            }),
    };
    return forms;
}

constexpr Ipp8u kGuard = 0xA5;

// One plane: `offset` bytes into its buffer, rows `pad` bytes longer than
// the region's; every byte outside the region's elements holds kGuard.
struct Plane {
    std::vector<Ipp8u> bytes;
    // Offset and step are in bytes, width and height in elements.
    int offset, step, elementBytes, width, height;

    // Lays the same seeded elements out at a chosen offset and padding. For a 5 x 3 region of
    // 2-byte elements with offset 3 and padding 5, the step is 15, the rows start at bytes 3, 18
    // and 33, and the buffer holds 3 + 45 + 8 = 56 bytes.
    Plane(int elementBytes_, IppiSize roi, int offset_, int pad, void (*fill)(Ipp8u*, int, unsigned), unsigned seed)
        : offset(offset_),
          step(roi.width * elementBytes_ + pad),
          elementBytes(elementBytes_),
          width(roi.width),
          height(roi.height)
    {
        // The eight extra bytes leave guards after the last row even when the padding is 0.
        bytes.assign(static_cast<std::size_t>(offset + step * height + 8), kGuard);
        // Filling a packed array first makes the elements depend only on type, region size and
        // seed. Planes with different offsets and paddings therefore hold equal elements, which
        // the comparisons between layouts rely on.
        std::vector<Ipp8u> packed(static_cast<std::size_t>(width * height * elementBytes));
        fill(packed.data(), width * height, seed);
        for (int r = 0; r < height; ++r)
            std::memcpy(Row(r), packed.data() + r * width * elementBytes,
                        static_cast<std::size_t>(width) * elementBytes);
    }

    Ipp8u* First() { return bytes.data() + offset; }
    // The row number is multiplied by the step in bytes, before any cast to the element type.
    Ipp8u* Row(int r) { return First() + r * step; }

    // The region's elements, rows packed.
    std::vector<Ipp8u> Elements()
    {
        // Leaving out offset and padding lets planes of different layouts be compared directly.
        std::vector<Ipp8u> out;
        for (int r = 0; r < height; ++r)
            out.insert(out.end(), Row(r), Row(r) + width * elementBytes);
        return out;
    }

    // Whether every byte outside the region's elements still holds kGuard.
    bool GuardsKept()
    {
        // Marks the region first, so an element that happens to equal the guard value is not
        // mistaken for padding and a changed element is not reported as damage.
        std::vector<bool> inside(bytes.size(), false);
        for (int r = 0; r < height; ++r)
            for (int b = 0; b < width * elementBytes; ++b)
                inside[static_cast<std::size_t>(offset + r * step + b)] = true;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (!inside[i] && bytes[i] != kGuard) return false;
        return true;
    }
};

struct Outcome {
    IppStatus status;
    // Holds the region's elements only; the bytes around them are summed up in guardsKept.
    std::vector<Ipp8u> dst;
    bool guardsKept;
};

// Runs a form once on fresh planes. The seeds are the same in each call, so two outcomes for one
// form and region can differ only through the layout, and in-place forms start again from
// unmodified destinations.
Outcome RunForm(const PlaneForm& f, IppiSize roi, int srcOffset, int srcPad, int dstOffset, int dstPad)
{
    Plane src(f.srcBytes, roi, srcOffset, srcPad, f.fillSrc, 1);
    Plane dst(f.dstBytes, roi, dstOffset, dstPad, f.fillDst, 2);
    // The call must come before the destination is read and its guards are checked.
    const IppStatus status = f.call(src.First(), src.step, dst.First(), dst.step, roi);
    return {status, dst.Elements(), dst.GuardsKept()};
}

TEST(PlaneArguments, RowsAtOddAddressesGiveTheResultsOfAlignedRows)
{
    // Odd starts and odd row paddings put elements of every size at odd
    // addresses; the packed, aligned call is what they must give.
    const IppiSize roi{5, 3};
    for (const PlaneForm& f : Forms()) {
        const Outcome aligned = RunForm(f, roi, 0, 0, 0, 0);
        // Both steps become odd for 1-, 2- and 4-byte elements, so successive rows alternate
        // between odd and even starts.
        const Outcome odd = RunForm(f, roi, 1, 1, 3, 5);
        // The status is compared with the aligned call's and not with ippStsNoErr, so a form that
        // reports a warning for its data still has to report the same one.
        EXPECT_EQ(odd.status, aligned.status) << f.name;
        EXPECT_EQ(odd.dst, aligned.dst) << f.name;
        EXPECT_TRUE(odd.guardsKept) << f.name;
    }
}

TEST(PlaneArguments, StepsBelowOneAreRefusedWhereTheFormChecksThem)
{
    const IppiSize roi{4, 3};
    for (const PlaneForm& f : Forms()) {
        // With three rows, a form that accepts any step would follow these steps outside the
        // buffer.
        if (f.steps == Checked::none) continue;
        // Zero, an ordinary negative step and the least int, whose negation does not fit in an
        // int.
        for (const int bad : {0, -1, INT_MIN}) {
            for (const bool srcBad : {false, true}) {
                // A form that checks only its destination step is not given a bad source step.
                if (srcBad && f.steps != Checked::both) continue;
                // Both planes have valid positive steps of their own. Just one is replaced in the
                // call, so the refusal can be put down to that step.
                Plane src(f.srcBytes, roi, 0, 2, f.fillSrc, 1);
                Plane dst(f.dstBytes, roi, 0, 2, f.fillDst, 2);
                // Copies the whole buffer, guards included, so that a write anywhere in it is
                // noticed.
                const std::vector<Ipp8u> before = dst.bytes;
                const IppStatus st =
                    f.call(src.First(), srcBad ? bad : src.step, dst.First(), srcBad ? dst.step : bad, roi);
                EXPECT_EQ(st, ippStsStepErr) << f.name << (srcBad ? " source step " : " destination step ") << bad;
                EXPECT_EQ(dst.bytes, before) << f.name << " wrote after refusing step " << bad;
            }
        }
    }
}

TEST(PlaneArguments, FormsThatTakeAnyStepDoNotUseItForOneRow)
{
    // A region of one row never steps: the least int as both steps changes nothing.
    const IppiSize roi{6, 1};
    for (const PlaneForm& f : Forms()) {
        if (f.steps != Checked::none) continue;
        // The reference result uses ordinary steps on the same elements.
        const Outcome want = RunForm(f, roi, 0, 0, 0, 0);
        // Fresh planes with the seeds used by RunForm are needed, since the reference call worked
        // on planes of its own.
        Plane src(f.srcBytes, roi, 0, 0, f.fillSrc, 1);
        Plane dst(f.dstBytes, roi, 0, 0, f.fillDst, 2);
        // A form that multiplied the step by the row number sees only row 0 here, so the offset is
        // 0 whatever the step.
        EXPECT_EQ(f.call(src.First(), INT_MIN, dst.First(), INT_MIN, roi), want.status) << f.name;
        EXPECT_EQ(dst.Elements(), want.dst) << f.name;
    }
}

// Calls whose source is their destination: a copy, or a constant that keeps
// the source and so is done as a copy.
struct SameArrayCase {
    const char* name;
    // The step is in bytes; the signal forms among the cases ignore it and work on the first row
    // only.
    std::function<IppStatus(Ipp8u* data, int step, IppiSize roi)> call;
};

TEST(PlaneArguments, TheSameArrayInAndOutIsLeftAsItIs)
{
    const SameArrayCase cases[] = {
        {"ippiCopy_8u_C1R", [](Ipp8u* p, int s, IppiSize r) { return own::ippiCopy_8u_C1R(p, s, p, s, r); }},
        {"ippiCopy_16s_C1R",
         [](Ipp8u* p, int s, IppiSize r) {
             auto* q = reinterpret_cast<Ipp16s*>(p);
             return own::ippiCopy_16s_C1R(q, s, q, s, r);
         }},
        {"ippiCopy_32s_C1R",
         [](Ipp8u* p, int s, IppiSize r) {
             auto* q = reinterpret_cast<Ipp32s*>(p);
             return own::ippiCopy_32s_C1R(q, s, q, s, r);
         }},
        {"ippiCopy_8u_C4R",
         [](Ipp8u* p, int s, IppiSize r) {
             // One four-channel pixel per row, in place of the region's eight elements.
             return own::ippiCopy_8u_C4R(p, s, p, s, {1, r.height});
         }},
        {"ippiAddC_8u_C1RSfs of 0",
         [](Ipp8u* p, int s, IppiSize r) { return own::ippiAddC_8u_C1RSfs(p, s, 0, p, s, r, 0); }},
        {"ippiMulC_16s_C1RSfs of 1",
         [](Ipp8u* p, int s, IppiSize r) {
             auto* q = reinterpret_cast<Ipp16s*>(p);
             return own::ippiMulC_16s_C1RSfs(q, s, 1, q, s, r, 0);
         }},
        {"ippsSubC_8u_Sfs of 0", [](Ipp8u* p, int, IppiSize r) { return own::ippsSubC_8u_Sfs(p, 0, p, r.width, 0); }},
        {"ippsMulC_16s_Sfs of 1",
         [](Ipp8u* p, int, IppiSize r) {
             // A signal form takes a length instead of a region, here the eight elements of the
             // first row.
             auto* q = reinterpret_cast<Ipp16s*>(p);
             return own::ippsMulC_16s_Sfs(q, 1, q, r.width, 0);
         }},
        {"ippsCopy_64f",
         [](Ipp8u* p, int, IppiSize r) {
             // Eight divided by four makes two doubles, 16 bytes, which stay within the first row.
             auto* q = reinterpret_cast<Ipp64f*>(p);
             return own::ippsCopy_64f(q, q, r.width / 4);
         }},
    };
    const IppiSize roi{8, 3};
    // The widest rows take 8 * 4 = 32 bytes, leaving 8 bytes between rows. As a multiple of 8 the
    // step also keeps each row aligned for the element types used.
    constexpr int kStep = 40;
    for (const SameArrayCase& c : cases) {
        // The byte array is read as 16-, 32- and 64-bit elements, so it needs the alignment of the
        // largest.
        alignas(8) Ipp8u data[kStep * 3];
        // As 37 is odd, the values repeat only after 256 bytes; all 120 differ, and a byte copied
        // to the wrong place shows.
        for (int i = 0; i < kStep * 3; ++i)
            data[i] = static_cast<Ipp8u>(i * 37 + 11);
        const std::vector<Ipp8u> before(data, data + kStep * 3);
        EXPECT_EQ(c.call(data, kStep, roi), ippStsNoErr) << c.name;
        // Compares the gaps between rows as well as the elements.
        EXPECT_EQ(std::vector<Ipp8u>(data, data + kStep * 3), before) << c.name;
    }
}

} // namespace
} // namespace plane_arguments_test
