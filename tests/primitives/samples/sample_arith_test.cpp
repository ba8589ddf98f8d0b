/*
 * Runs add, subtract and multiply with a scale factor through every form in two tables, one for
 * 8-bit unsigned and one for 16-bit signed samples. CheckForms computes each expected element by
 * passing the exact 64-bit result of Exact to the reference Scaled, which rounds and saturates,
 * and it watches the row padding for stray writes. The remaining tests pin down hand-worked
 * values, constants that change nothing, and which calls refuse a bad step, pointer or size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "primitives/samples/sample_arith.h"
#include "primitives/samples/sample_fill_copy.h"
#include "tests/primitives/sample_reference.h"

namespace {

using sample_reference::Scaled;

enum class Op { add, sub, mul };

// Works in 64 bits so that nothing is lost before scaling. The largest magnitude is -32768 *
// -32768 = 2^30, well inside the 2^40 limit of Scaled. An unsigned difference below zero counts as
// 0.
std::int64_t Exact(Op op, std::int64_t a, std::int64_t b, bool unsignedType)
{
    switch (op) {
    case Op::add: return a + b;
    case Op::sub: return unsignedType && a < b ? 0 : a - b;
    case Op::mul: return a * b;
    }
    return 0;
}

// The five forms of one operation on one element type.
template <class T>
struct Forms {
    const char* name;
    Op op;
    // The second plane is both left operand and result, so subtraction yields second minus first.
    IppStatus (*twoPlanes)(const T*, int, T*, int, IppiSize, int);
    // The constant comes first in the in-place forms but is still the right operand: data op
    // constant.
    IppStatus (*vectorInPlace)(T, T*, int, int);
    IppStatus (*vector)(const T*, T, T*, int, int);
    IppStatus (*imageInPlace)(T, T*, int, IppiSize, int);
    // Source and destination each have their own step, given in bytes.
    IppStatus (*image)(const T*, int, T, T*, int, IppiSize, int);
};

// Entries follow the field order of Forms. The five signatures differ, so a function in the wrong
// column does not compile, but a wrong Op or a function from another operation does and shows up
// only as a value mismatch.
const Forms<Ipp8u> kForms8u[] = {
    {"Add_8u", Op::add, own::ippiAdd_8u_C1IRSfs, own::ippsAddC_8u_ISfs, own::ippsAddC_8u_Sfs, own::ippiAddC_8u_C1IRSfs,
     own::ippiAddC_8u_C1RSfs},
    {"Sub_8u", Op::sub, own::ippiSub_8u_C1IRSfs, own::ippsSubC_8u_ISfs, own::ippsSubC_8u_Sfs, own::ippiSubC_8u_C1IRSfs,
     own::ippiSubC_8u_C1RSfs},
    {"Mul_8u", Op::mul, own::ippiMul_8u_C1IRSfs, own::ippsMulC_8u_ISfs, own::ippsMulC_8u_Sfs, own::ippiMulC_8u_C1IRSfs,
     own::ippiMulC_8u_C1RSfs},
};

const Forms<Ipp16s> kForms16s[] = {
    {"Add_16s", Op::add, own::ippiAdd_16s_C1IRSfs, own::ippsAddC_16s_ISfs, own::ippsAddC_16s_Sfs,
     own::ippiAddC_16s_C1IRSfs, own::ippiAddC_16s_C1RSfs},
    {"Sub_16s", Op::sub, own::ippiSub_16s_C1IRSfs, own::ippsSubC_16s_ISfs, own::ippsSubC_16s_Sfs,
     own::ippiSubC_16s_C1IRSfs, own::ippiSubC_16s_C1RSfs},
    {"Mul_16s", Op::mul, own::ippiMul_16s_C1IRSfs, own::ippsMulC_16s_ISfs, own::ippsMulC_16s_Sfs,
     own::ippiMulC_16s_C1IRSfs, own::ippiMulC_16s_C1RSfs},
};

// The least int cannot be negated without overflow; Scaled returns for sf below -20 before it
// negates sf.
constexpr int kLeastInt = std::numeric_limits<int>::min(), kLargestInt = std::numeric_limits<int>::max();
// The values sit around the points where results vanish. The largest 8-bit sum, 510, gives 1 at
// factor 9 (510/512) and 0 at 10 (510/1024). The largest 16-bit product, 2^30, gives 1 at 30 and
// at 31 is a tie, 0.5, that goes to 0.
const int kScaleFactors[] = {kLeastInt, -40, -17, -9, -8, -7, -2, -1, 0,  1,  2,    3,          7,
                             8,         9,   10,  15, 16, 17, 29, 30, 31, 64, 1000, kLargestInt};

// A region of kRoiW x kRoiH elements in planes whose rows are padded; the padding
// must survive every call.
constexpr int kRoiW = 7, kRoiH = 3, kPad = 3;
// Counted in elements: 7 in the region and 3 of padding. The functions take steps in bytes, so
// CheckForms multiplies by sizeof(T).
constexpr int kStride = kRoiW + kPad;

template <class T>
std::vector<T> RandomSamples(std::mt19937& gen, size_t n)
{
    // Drawn as int because the standard distribution is not defined for 8-bit types.
    std::uniform_int_distribution<int> any(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    std::vector<T> v(n);
    for (T& x : v)
        x = static_cast<T>(any(gen));
    // Extremes and small values, where saturation and ties show.
    const T special[] = {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), 0, 1, 2, 3, 5};
    // With 30 elements the special values go to indices 0, 3, up to 18. The first three fall
    // within the first 7 elements, which the vector forms use. Both operands come from this
    // function, so equal extremes meet, such as minimum times minimum.
    for (size_t i = 0; i < std::size(special) && i < n; ++i)
        v[i * 3 % n] = special[i];
    return v;
}

// 0 and 1 are the constants that leave data unchanged for some operations at scale factor 0;
// multiplying by 0 fixes every result. For unsigned types the minimum repeats the 0.
template <class T>
std::vector<T> Constants()
{
    return {0, 1, 2, 3, 100, std::numeric_limits<T>::max(), std::numeric_limits<T>::min(), T(77)};
}

// A failed ASSERT leaves only this function, so the tests still go on to the next table row.
template <class T>
void CheckForms(const Forms<T>& f)
{
    constexpr bool isUnsigned = std::is_unsigned_v<T>;
    std::mt19937 gen(42);
    const IppiSize roi{kRoiW, kRoiH};
    const int step = kStride * sizeof(T);
    const T sentinel = T(0x5A);
    for (int sf : kScaleFactors) {
        const std::vector<T> a = RandomSamples<T>(gen, kStride * kRoiH);
        const std::vector<T> b = RandomSamples<T>(gen, kStride * kRoiH);
        // Two planes, in place: srcDst := srcDst op src.
        std::vector<T> srcDst = a;
        // The padding gets a known value, so any write past column 6 shows in the comparison
        // below.
        for (int r = 0; r < kRoiH; ++r)
            for (int c = kRoiW; c < kStride; ++c)
                srcDst[r * kStride + c] = sentinel;
        ASSERT_EQ(f.twoPlanes(b.data(), step, srcDst.data(), step, roi, sf), 0) << f.name << " sf " << sf;
        for (int r = 0; r < kRoiH; ++r)
            for (int c = 0; c < kStride; ++c) {
                const int i = r * kStride + c;
                // The expected value is taken from a, since srcDst has already been overwritten.
                const T want = c < kRoiW ? Scaled<T>(Exact(f.op, a[i], b[i], isUnsigned), sf) : sentinel;
                // The unary plus promotes 8-bit values to int, so a failure prints numbers and not
                // characters.
                ASSERT_EQ(srcDst[i], want) << f.name << " sf " << sf << " " << +a[i] << " " << +b[i];
            }
        for (T value : Constants<T>()) {
            std::vector<T> vecI(a.begin(), a.begin() + kRoiW), vec(kRoiW, sentinel);
            ASSERT_EQ(f.vectorInPlace(value, vecI.data(), kRoiW, sf), 0);
            ASSERT_EQ(f.vector(a.data(), value, vec.data(), kRoiW, sf), 0);
            for (int i = 0; i < kRoiW; ++i) {
                const T want = Scaled<T>(Exact(f.op, a[i], value, isUnsigned), sf);
                ASSERT_EQ(vecI[i], want) << f.name << " sf " << sf << " " << +a[i] << " " << +value;
                ASSERT_EQ(vec[i], want) << f.name << " sf " << sf << " " << +a[i] << " " << +value;
            }
            // The image forms start from the result of the two-plane call, whose padding still
            // holds the sentinel. The copy in before keeps the inputs once imgI is overwritten.
            std::vector<T> imgI = srcDst, img(kStride * kRoiH, sentinel);
            const std::vector<T> before = imgI;
            ASSERT_EQ(f.imageInPlace(value, imgI.data(), step, roi, sf), 0);
            ASSERT_EQ(f.image(before.data(), step, value, img.data(), step, roi, sf), 0);
            for (int r = 0; r < kRoiH; ++r)
                for (int c = 0; c < kStride; ++c) {
                    const int i = r * kStride + c;
                    const T in = before[i];
                    const T want = c < kRoiW ? Scaled<T>(Exact(f.op, in, value, isUnsigned), sf) : in;
                    ASSERT_EQ(imgI[i], want) << f.name << " sf " << sf << " " << +in << " " << +value;
                    // The separate destination began as all sentinel, so its padding is compared
                    // with that and not with the source.
                    ASSERT_EQ(img[i], c < kRoiW ? want : sentinel) << f.name << " sf " << sf;
                }
        }
    }
}

TEST(SampleArith, EveryFormFollowsTheScaleFactorRule8u)
{
    for (const auto& f : kForms8u)
        CheckForms(f);
}

TEST(SampleArith, EveryFormFollowsTheScaleFactorRule16s)
{
    for (const auto& f : kForms16s)
        CheckForms(f);
}

TEST(SampleArith, DocumentedValues)
{
    struct Case {
        IppStatus (*vectorInPlace)(Ipp8u, Ipp8u*, int, int);
        Ipp8u x, value;
        int sf;
        Ipp8u want;
    };
    // The halves show ties going to even: 3/2 gives 2, 5/2 gives 2, and (5 + 2)/2 = 3.5 gives 4. A
    // factor of -2 multiplies by 4, so 100 saturates, while a zero product stays 0 even at -30.
    const Case cases8u[] = {
        {own::ippsAddC_8u_ISfs, 200, 100, 0, 255}, {own::ippsAddC_8u_ISfs, 200, 100, 1, 150},
        {own::ippsAddC_8u_ISfs, 3, 0, 1, 2},       {own::ippsAddC_8u_ISfs, 5, 0, 1, 2},
        {own::ippsAddC_8u_ISfs, 3, 2, 1, 2},       {own::ippsAddC_8u_ISfs, 5, 2, 1, 4},
        {own::ippsAddC_8u_ISfs, 100, 0, -2, 255},  {own::ippsMulC_8u_ISfs, 200, 2, 0, 255},
        {own::ippsMulC_8u_ISfs, 200, 0, -30, 0},   {own::ippsMulC_8u_ISfs, 9, 0, 5, 0},
    };
    for (const Case& c : cases8u) {
        Ipp8u x = c.x;
        ASSERT_EQ(c.vectorInPlace(c.value, &x, 1, c.sf), 0);
        EXPECT_EQ(x, c.want) << +c.x << " " << +c.value << " sf " << c.sf;
    }
    // 10 - 20 is negative, which an unsigned result turns into 0 whatever the scale.
    for (int sf = -20; sf <= 20; ++sf) {
        Ipp8u x = 10;
        ASSERT_EQ(own::ippsSubC_8u_ISfs(20, &x, 1, sf), 0);
        EXPECT_EQ(x, 0) << sf;
    }
    Ipp16s s = -32768, d = 0;
    ASSERT_EQ(own::ippsSubC_16s_Sfs(&s, 1, &d, 1, 0), 0);
    EXPECT_EQ(d, -32768);
    s = -3;
    // -3 halved is -1.5, a tie that goes to the even -2.
    ASSERT_EQ(own::ippsSubC_16s_Sfs(&s, 0, &d, 1, 1), 0);
    EXPECT_EQ(d, -2);
    struct Mul16 {
        Ipp16s x, value;
        int sf;
        Ipp16s want;
    };
    // 300 * 300 = 90000 saturates at factor 0 but fits at 2, where 90000 / 4 = 22500. The negative
    // products -180000 and -40000 clamp to the minimum.
    for (const Mul16& c : {Mul16{300, 300, 0, 32767}, Mul16{300, 300, 2, 22500}, Mul16{-300, 300, -1, -32768},
                           Mul16{-20000, 2, 0, -32768}}) {
        Ipp16s x = c.x;
        ASSERT_EQ(own::ippsMulC_16s_ISfs(c.value, &x, 1, c.sf), 0);
        EXPECT_EQ(x, c.want);
    }
}

TEST(SampleArith, IdentityConstantsCopyOrLeaveTheData)
{
    const Ipp8u src[] = {1, 2, 250};
    Ipp8u dst[] = {9, 9, 9};
    ASSERT_EQ(own::ippsAddC_8u_Sfs(src, 0, dst, 3, 0), 0);
    EXPECT_EQ(std::memcmp(src, dst, 3), 0);
    const Ipp16s s16[] = {-5, 7, 32767};
    Ipp16s d16[] = {0, 0, 0};
    ASSERT_EQ(own::ippsMulC_16s_Sfs(s16, 1, d16, 3, 0), 0);
    EXPECT_EQ(std::memcmp(s16, d16, sizeof s16), 0);
    // The in-place identity writes nothing, so even a step that the fills
    // would refuse is accepted.
    Ipp16s plane[] = {4, 5};
    ASSERT_EQ(own::ippiSubC_16s_C1IRSfs(0, plane, 0, {2, 1}, 0), 0);
    EXPECT_EQ(plane[0], 4);
    EXPECT_EQ(plane[1], 5);
}

// Steps are checked only where every result is fixed and the region fill
// writes it.
TEST(SampleArith, StepsAreCheckedOnlyByTheFills)
{
    Ipp8u data[] = {7, 7, 7};
    // At factor 10 even 510 rounds to 0, so the result does not depend on the data and the fill
    // refuses step 0.
    EXPECT_EQ(own::ippiAddC_8u_C1IRSfs(1, data, 0, {3, 1}, 10), -14);
    EXPECT_EQ(data[0], 7);
    EXPECT_EQ(own::ippiAddC_8u_C1IRSfs(1, data, 0, {3, 1}, 0), 0); // no step check
    EXPECT_EQ(data[0], 8);
    // Adding 1 makes each sum at least 1, and 1 * 256 already exceeds 255.
    EXPECT_EQ(own::ippiAddC_8u_C1IRSfs(1, data, 0, {3, 1}, -8), -14); // all 255
    EXPECT_EQ(own::ippiMulC_8u_C1IRSfs(0, data, -1, {3, 1}, 0), -14); // all 0
    EXPECT_EQ(own::ippiMulC_8u_C1IRSfs(3, data, 0, {3, 1}, 17), -14);

    Ipp16s a[] = {1, 2}, b[] = {3, 4};
    // The extreme sum -65536 over 2^17 is -0.5, a tie that goes to 0, so factor 17 fixes every
    // 16-bit sum.
    EXPECT_EQ(own::ippiAdd_16s_C1IRSfs(a, 0, b, 0, {2, 1}, 17), -14);
    EXPECT_EQ(own::ippiMul_16s_C1IRSfs(a, 0, b, 0, {2, 1}, 31), -14);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(own::ippiAdd_16s_C1IRSfs(a, 0, b, 0, {2, 1}, 0), 0);
    EXPECT_EQ(b[0], 4);
    Ipp16s out[] = {0, 0};
    EXPECT_EQ(own::ippiMulC_16s_C1RSfs(a, 0, 1, out, 0, {2, 1}, 0), 0); // the copy checks no step
    EXPECT_EQ(out[1], 2);
    // Multiplying by 0 is a fill again; the source step is usable, but the destination step of 0
    // is refused.
    EXPECT_EQ(own::ippiMulC_16s_C1RSfs(a, 4, 0, out, 0, {2, 1}, 0), -14);
}

TEST(SampleArith, PointersAreCheckedBeforeSizes)
{
    Ipp8u x[4] = {1, 2, 3, 4};
    Ipp16s y[4] = {1, 2, 3, 4};
    for (const auto& f : kForms8u) {
        EXPECT_EQ(f.twoPlanes(nullptr, 1, x, 1, {0, 0}, 0), -8);
        EXPECT_EQ(f.twoPlanes(x, 1, nullptr, 1, {1, 1}, 0), -8);
        EXPECT_EQ(f.twoPlanes(x, 1, x, 1, {0, 1}, 0), -6);
        EXPECT_EQ(f.twoPlanes(x, 1, x, 1, {1, -1}, 0), -6);
        EXPECT_EQ(f.vectorInPlace(1, nullptr, 0, 0), -8);
        EXPECT_EQ(f.vectorInPlace(1, x, 0, 0), -6);
        EXPECT_EQ(f.vector(nullptr, 1, x, 0, 0), -8);
        EXPECT_EQ(f.vector(x, 1, nullptr, 4, 0), -8);
        // Neither the constant 0 nor a scale factor of 100 may return early before the length is
        // checked.
        EXPECT_EQ(f.vector(x, 0, x, -1, 100), -6);
        EXPECT_EQ(f.imageInPlace(1, nullptr, 0, {0, 0}, 0), -8);
        EXPECT_EQ(f.imageInPlace(1, x, 0, {4, 0}, 100), -6);
        EXPECT_EQ(f.image(x, 0, 1, nullptr, 0, {4, 1}, 0), -8);
        EXPECT_EQ(f.image(x, 0, 1, x, 0, {0, 1}, 100), -6);
    }
    for (const auto& f : kForms16s) {
        EXPECT_EQ(f.twoPlanes(nullptr, 2, y, 2, {0, 0}, 0), -8);
        EXPECT_EQ(f.vectorInPlace(1, y, 0, 0), -6);
        EXPECT_EQ(f.vector(y, 1, nullptr, 0, 0), -8);
        EXPECT_EQ(f.imageInPlace(1, y, 0, {1, 0}, 0), -6);
        EXPECT_EQ(f.image(nullptr, 0, 1, y, 0, {1, 1}, 0), -8);
    }
    // None of the refused calls may have written to the data.
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(y[0], 1);
}

} // namespace
