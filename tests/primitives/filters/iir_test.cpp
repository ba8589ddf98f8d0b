/*
 * Tests the single-precision IIR filters, of arbitrary order and as cascaded biquads, against
 * difference equations evaluated in long double. The usual path builds taps from stable roots,
 * creates a state from them, filters seeded noise and compares the output within a tolerance
 * scaled by the signal's peak. Exact equality is used where the arithmetic is exact or where two
 * runs should do identical work. The state carries the delay line between calls, so samples must
 * be fed in order. Arbitrary-order states are allocated by the library and must be freed, while
 * biquad states live in a buffer the caller supplies and must keep alive.
 */
#include <gtest/gtest.h>

#include "primitives/filters/iir.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace iir_test {

using namespace own;

namespace {

// The same seed gives the same samples on every run, so a failure can be repeated. The values lie
// between -1 and 1.
std::vector<float> Noise(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> v(n);
    for (float& x : v)
        x = dist(rng);
    return v;
}

// Polynomial 1 + c1 z^-1 + ... with the given real roots: a stable
// denominator when every root lies inside the unit circle.
std::vector<long double> FromRoots(const std::vector<long double>& roots)
{
    std::vector<long double> p{1.0L};
    for (long double r : roots) {
        // Each pass multiplies p by (1 - r z^-1), which adds one coefficient. Roots 0.5 and -0.25
        // take {1} to {1, -0.5} and then to {1, -0.25, -0.125}. The first coefficient stays
        // exactly 1, and no roots at all give {1}.
        std::vector<long double> q(p.size() + 1, 0.0L);
        for (std::size_t i = 0; i < p.size(); ++i) {
            q[i] += p[i];
            q[i + 1] -= r * p[i];
        }
        p = q;
    }
    return p;
}

// Direct form I, straight from the difference equation, in long double.
std::vector<long double> ReferenceIIR(const std::vector<long double>& b, const std::vector<long double>& a,
                                      const std::vector<float>& x)
{
    // The k <= n limits treat samples before the start as zero. The outputs fed back are unrounded
    // long doubles. With b = {1}, a = {2, -1} and x = {1, 0}, y[0] = 1 / 2 = 0.5 and y[1] = (0 +
    // 0.5) / 2 = 0.25.
    std::vector<long double> y(x.size());
    for (std::size_t n = 0; n < x.size(); ++n) {
        long double acc = 0;
        for (std::size_t k = 0; k < b.size() && k <= n; ++k)
            acc += b[k] * x[n - k];
        for (std::size_t k = 1; k < a.size() && k <= n; ++k)
            acc -= a[k] * y[n - k];
        y[n] = acc / a[0];
    }
    return y;
}

struct Filter {
    std::vector<float> taps; // b0..bN, a0..aN
    // Both halves of taps hold order + 1 values, so a0 sits at index order + 1.
    int order;
};

// Numerator with arbitrary values, denominator from stable roots; every tap is
// a float exactly, so the reference uses the very same filter.
Filter MakeFilter(int order, unsigned seed)
{
    // The roots are drawn before the numerator from one generator, so swapping the two loops would
    // change every filter. Scaling by 0.95 keeps each root within about 0.9 * 0.95 = 0.855, which
    // leaves a margin to the unit circle.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-0.9f, 0.9f);
    std::vector<long double> roots;
    for (int i = 0; i < order; ++i)
        roots.push_back(static_cast<float>(dist(rng) * 0.95f));
    std::vector<long double> a = FromRoots(roots);
    Filter f{std::vector<float>(2 * order + 2), order};
    for (int k = 0; k <= order; ++k)
        f.taps[k] = dist(rng);
    // The coefficients are rounded to float here, and the tests build their reference from these
    // rounded taps, not from the roots. Otherwise the rounding would count as filter error.
    for (int k = 0; k <= order; ++k)
        f.taps[order + 1 + k] = static_cast<float>(a[k]);
    return f;
}

// Lets unique_ptr release a state through the library's own function. unique_ptr does not call its
// deleter on a null pointer, so a state that was never created causes no call.
struct StateDeleter {
    void operator()(IppsIIRState_32f* s) const { ippsIIRFree_32f(s); }
};
using StatePtr = std::unique_ptr<IppsIIRState_32f, StateDeleter>;

// Returns an owning pointer, so a state is freed even when an ASSERT leaves the test early.
// Without a delay argument, null is passed on to the library.
StatePtr MakeIirState(const Filter& f, const float* delay = nullptr)
{
    IppsIIRState_32f* s = nullptr;
    EXPECT_EQ(ippsIIRInitAlloc_32f(&s, f.taps.data(), f.order, delay), 0);
    return StatePtr(s);
}

// Within relTol of the signal's peak: float rounding of the outputs and delay values.
void ExpectNear(const std::vector<float>& got, const std::vector<long double>& want, double relTol)
{
    // Equal sizes are asserted first because the loop below indexes both vectors by the length of
    // got. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    long double peak = 0;
    for (long double w : want)
        peak = std::max(peak, std::fabs(w));
    // One absolute tolerance for the whole signal: a peak of 2 with relTol 1e-5 allows 2e-5 at
    // each sample. A purely relative test would be too strict where the output passes near zero.
    const double tol = relTol * static_cast<double>(peak);
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_NEAR(got[i], static_cast<double>(want[i]), tol) << "sample " << i;
}

} // namespace

TEST(IIR, OrderZeroHalvesTheInput)
{
    // Order zero has just b0 and a0, so the gain is 2 / 4 = 0.5. Halving these inputs is exact in
    // float, even for 1e-30, so the outputs are compared with EXPECT_EQ.
    const float taps[] = {2.0f, 4.0f};
    IppsIIRState_32f* state = nullptr;
    ASSERT_EQ(ippsIIRInitAlloc_32f(&state, taps, 0, nullptr), 0);
    const std::vector<float> x = {1.0f, -3.0f, 0.25f, 1e-30f, 65536.0f};
    std::vector<float> y(x.size());
    ASSERT_EQ(ippsIIR_32f(x.data(), y.data(), static_cast<int>(x.size()), state), 0);
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(y[i], x[i] / 2);
    EXPECT_EQ(ippsIIRFree_32f(state), 0);
}

TEST(IIR, ArbitraryOrderFollowsTheDifferenceEquation)
{
    for (int order : {1, 2, 3, 4, 7}) {
        SCOPED_TRACE(order);
        const Filter f = MakeFilter(order, 11u + order);
        const std::vector<float> x = Noise(301, 5u);
        // Splits the taps into b0..bN and a0..aN and widens them to long double, which changes no
        // value.
        const std::vector<long double> b(f.taps.begin(), f.taps.begin() + order + 1);
        const std::vector<long double> a(f.taps.begin() + order + 1, f.taps.end());
        StatePtr state = MakeIirState(f);
        std::vector<float> y(x.size());
        ASSERT_EQ(ippsIIR_32f(x.data(), y.data(), static_cast<int>(x.size()), state.get()), 0);
        ExpectNear(y, ReferenceIIR(b, a, x), 1e-5);
    }
}

TEST(IIR, TapsAreNormalisedByA0)
{
    Filter unit = MakeFilter(3, 3u);
    Filter scaled = unit;
    for (float& t : scaled.taps)
        t *= 4.0f; // a power of two: the normalised taps are the same floats
    const std::vector<float> x = Noise(64, 9u);
    std::vector<float> y1(x.size()), y2(x.size());
    StatePtr s1 = MakeIirState(unit), s2 = MakeIirState(scaled);
    ASSERT_EQ(ippsIIR_32f(x.data(), y1.data(), 64, s1.get()), 0);
    ASSERT_EQ(ippsIIR_32f(x.data(), y2.data(), 64, s2.get()), 0);
    EXPECT_EQ(y1, y2);
}

TEST(IIR, SplitCallsOfOddAndEvenLengthsContinueOneSignal)
{
    for (int order : {1, 2, 5}) {
        SCOPED_TRACE(order);
        const Filter f = MakeFilter(order, 21u + order);
        const std::vector<float> x = Noise(200, 7u);
        StatePtr whole = MakeIirState(f);
        std::vector<float> once(x.size());
        ASSERT_EQ(ippsIIR_32f(x.data(), once.data(), 200, whole.get()), 0);

        StatePtr split = MakeIirState(f);
        std::vector<float> chunks(x.begin(), x.end());
        int at = 0;
        // The lengths add up to exactly the 200 samples. Each call filters its own piece of chunks
        // in place and relies on the delay line left by the call before.
        for (int len : {1, 2, 3, 7, 8, 13, 66, 100}) {
            ASSERT_EQ(ippsIIR_32f_I(chunks.data() + at, len, split.get()), 0);
            at += len;
        }
        ASSERT_EQ(at, 200);
        // Split and whole runs may round differently, so a small difference is allowed: for an
        // output of 0.5 the limit is 1.5e-5.
        for (int i = 0; i < 200; ++i)
            ASSERT_NEAR(chunks[i], once[i], 1e-5 * (1 + std::fabs(once[i]))) << i;
    }
}

TEST(IIR, InitialDelayLineResumesAFilter)
{
    const Filter f = MakeFilter(4, 31u);
    const std::vector<float> x = Noise(40, 2u);
    StatePtr first = MakeIirState(f);
    std::vector<float> head(21), tail(19), resumed(19);
    ASSERT_EQ(ippsIIR_32f(x.data(), head.data(), 21, first.get()), 0);
    // The delay line as it stands after the first 21 samples starts a second state.
    const std::vector<float> delay(first->delayLine, first->delayLine + f.order);
    StatePtr second = MakeIirState(f, delay.data());
    ASSERT_EQ(ippsIIR_32f(x.data() + 21, tail.data(), 19, first.get()), 0);
    ASSERT_EQ(ippsIIR_32f(x.data() + 21, resumed.data(), 19, second.get()), 0);
    EXPECT_EQ(tail, resumed);
}

TEST(IIR, ArbitraryOrderErrorsInCheckOrder)
{
    const float taps[] = {1.0f, 0.5f, 1.0f, -0.25f};
    IppsIIRState_32f* state = nullptr;
    // The calls combine several bad arguments, and the status shows which is checked first: null
    // pointers (-8), then the order (-25), then a zero a0 (-10).
    EXPECT_EQ(ippsIIRInitAlloc_32f(&state, nullptr, -1, nullptr), -8);
    EXPECT_EQ(ippsIIRInitAlloc_32f(nullptr, taps, -1, nullptr), -8);
    EXPECT_EQ(ippsIIRInitAlloc_32f(&state, taps, -1, nullptr), -25);
    // For order 1 the layout is b0, b1, a0, a1, so the zero at index 2 is a0, by which the taps
    // would be divided.
    const float noA0[] = {1.0f, 0.5f, 0.0f, -0.25f};
    EXPECT_EQ(ippsIIRInitAlloc_32f(&state, noA0, 1, nullptr), -10); // nothing leaks
    EXPECT_EQ(state, nullptr);

    ASSERT_EQ(ippsIIRInitAlloc_32f(&state, taps, 1, nullptr), 0);
    float x[2] = {1, 2};
    // The length 0 is bad as well, yet -8 comes back: null pointers are checked before the length,
    // which gives -6.
    EXPECT_EQ(ippsIIR_32f(x, x, 0, nullptr), -8);
    EXPECT_EQ(ippsIIR_32f(nullptr, x, 0, state), -8);
    EXPECT_EQ(ippsIIR_32f(x, nullptr, 0, state), -8);
    EXPECT_EQ(ippsIIR_32f_I(nullptr, 0, state), -8);
    EXPECT_EQ(ippsIIR_32f(x, x, 0, state), -6);
    EXPECT_EQ(ippsIIR_32f_I(x, -1, state), -6);
    EXPECT_EQ(x[0], 1.0f);
    EXPECT_EQ(ippsIIRFree_32f(nullptr), -8);
    EXPECT_EQ(ippsIIRFree_32f(state), 0);
}

TEST(IIR, StateWithAnotherTagIsRefused)
{
    // This state lives on the stack, so ippsIIRFree_32f must refuse it by its tag and not try to
    // release it.
    IppsIIRState_32f foreign{};
    foreign.tag = 0x46495231; // another family's tag
    float x[4] = {1, 2, 3, 4};
    EXPECT_EQ(ippsIIR_32f(x, x, 4, &foreign), -17);
    EXPECT_EQ(ippsIIR_32f_I(x, 4, &foreign), -17);
    EXPECT_EQ(ippsIIRFree_32f(&foreign), -17);
    EXPECT_EQ(x[3], 4.0f);
    // The length is checked before the tag.
    EXPECT_EQ(ippsIIR_32f_I(x, 0, &foreign), -6);
}

namespace {

// The caller's buffer for a biquad state, allocated alone so that a write past
// its end is caught by the address sanitiser, and started at the given offset
// from a 16-byte boundary.
struct BiQuadBuffer {
    BiQuadBuffer(int sections, int offset)
    {
        int size = 0;
        EXPECT_EQ(ippsIIRGetStateSize_BiQuad_32f(sections, &size), 0);
        // Exactly size bytes follow the offset, so end is also the end of the allocation and there
        // is no slack to hide an overrun.
        storage = std::make_unique<Ipp8u[]>(size + offset);
        begin = storage.get() + offset;
        end = begin + size;
    }
    // Owns the memory that begin and end point into, so a state placed there is valid only while
    // this object lives.
    std::unique_ptr<Ipp8u[]> storage;
    Ipp8u* begin;
    Ipp8u* end;
};

} // namespace

TEST(IIRBiQuad, StateSizeAndPlacementFitTheBuffer)
{
    int size = 0;
    ASSERT_EQ(ippsIIRGetStateSize_BiQuad_32f(1, &size), 0);
    EXPECT_EQ(size, 112);
    // Three sections of six taps each, b0, b1, b2, a0, a1, a2. Smaller section counts use the
    // front of the array.
    const float taps[] = {1.0f, 0.5f, 0.25f, 1.0f, -0.5f, 0.125f, 0.5f, -0.2f, 0.1f,
                          2.0f, 0.3f, 0.04f, 1.5f, 0.0f,  -1.0f,  1.0f, 0.0f,  0.81f};
    for (int sections : {1, 2, 3}) {
        for (int offset = 0; offset < 16; ++offset) {
            BiQuadBuffer buf(sections, offset);
            IppsIIRState_32f* state = nullptr;
            ASSERT_EQ(ippsIIRInit_BiQuad_32f(&state, taps, sections, nullptr, buf.begin), 0);
            const auto* first = reinterpret_cast<Ipp8u*>(state);
            // One past the last delay value, at two per section. The state is aligned to 16 bytes
            // inside the buffer, so the reported size must also cover the bytes skipped at the
            // start, whatever the offset.
            const auto* last = reinterpret_cast<Ipp8u*>(state->delayLine + 2 * sections);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(state) % 16, 0u);
            EXPECT_GE(first, buf.begin);
            EXPECT_LE(last, buf.end);
            float x[5] = {1, 0, 0, 0, 0};
            EXPECT_EQ(ippsIIR_32f_I(x, 5, state), 0);
            EXPECT_EQ(ippsIIRFree_32f(state), 0); // releases nothing: the buffer is the caller's
        }
    }
}

TEST(IIRBiQuad, CascadeIsEachSectionInTurn)
{
    // Section 1: (1, 0.5, 0.25) / (2, -0.6, 0.2); section 2: (0.5, -1, 0.3) / (1, 0.3, 0.5).
    const float taps[] = {1.0f, 0.5f, 0.25f, 2.0f, -0.6f, 0.2f, 0.5f, -1.0f, 0.3f, 1.0f, 0.3f, 0.5f};
    const std::vector<float> x = Noise(150, 13u);
    std::vector<long double> stage(x.begin(), x.end());
    for (int s = 0; s < 2; ++s) {
        const float* t = taps + 6 * s;
        // The cascade passes y on unrounded, so the reference stays in long double.
        std::vector<long double> out(stage.size());
        for (std::size_t n = 0; n < stage.size(); ++n) {
            // t[0..2] is the numerator and t[3..5] the denominator. As in ReferenceIIR, the first
            // two samples skip the terms that would reach before the start.
            long double acc = t[0] * stage[n];
            if (n >= 1) acc += t[1] * stage[n - 1] - t[4] * out[n - 1];
            if (n >= 2) acc += t[2] * stage[n - 2] - t[5] * out[n - 2];
            out[n] = acc / t[3];
        }
        stage = out;
    }
    int size = 0;
    ASSERT_EQ(ippsIIRGetStateSize_BiQuad_32f(2, &size), 0);
    // The state is placed inside this vector, which must outlive its use and releases the memory
    // itself.
    std::vector<Ipp8u> buffer(size);
    IppsIIRState_32f* state = nullptr;
    ASSERT_EQ(ippsIIRInit_BiQuad_32f(&state, taps, 2, nullptr, buffer.data()), 0);
    std::vector<float> y(x.size());
    ASSERT_EQ(ippsIIR_32f(x.data(), y.data(), static_cast<int>(x.size()), state), 0);
    ExpectNear(y, stage, 1e-5);
}

TEST(IIRBiQuad, ImpulseResponseFromAZeroDelayLine)
{
    // One section b = (1, 0, 0), a = (1, -0.5, 0): the response is 0.5^n.
    const float taps[] = {1.0f, 0.0f, 0.0f, 1.0f, -0.5f, 0.0f};
    const float zeros[2] = {0.0f, 0.0f};
    std::vector<Ipp8u> buffer(112);
    IppsIIRState_32f* state = nullptr;
    ASSERT_EQ(ippsIIRInit_BiQuad_32f(&state, taps, 1, zeros, buffer.data()), 0);
    std::vector<float> x(20, 0.0f);
    x[0] = 1.0f;
    ASSERT_EQ(ippsIIR_32f_I(x.data(), 20, state), 0);
    // Each output is half the one before, down to 2^-19 at n = 19. Powers of two are exact in
    // float, so equality holds; n = 3 gives 0.125.
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(x[n], std::ldexp(1.0f, -n));
}

TEST(IIRBiQuad, ErrorsInCheckOrder)
{
    std::vector<Ipp8u> buffer(1024);
    IppsIIRState_32f* state = nullptr;
    const float good[] = {1.0f, 0.5f, 0.25f, 1.0f, 0.1f, 0.2f};
    EXPECT_EQ(ippsIIRInit_BiQuad_32f(&state, nullptr, 0, nullptr, buffer.data()), -8);
    EXPECT_EQ(ippsIIRInit_BiQuad_32f(nullptr, good, 0, nullptr, buffer.data()), -8);
    EXPECT_EQ(ippsIIRInit_BiQuad_32f(&state, good, 0, nullptr, nullptr), -8);
    EXPECT_EQ(ippsIIRInit_BiQuad_32f(&state, good, 0, nullptr, buffer.data()), -25);
    EXPECT_EQ(ippsIIRInit_BiQuad_32f(&state, good, -3, nullptr, buffer.data()), -25);

    const float noA0[] = {1.0f, 0.5f, 0.25f, 0.0f, 0.1f, 0.2f};
    const float noB0[] = {0.0f, 0.5f, 0.25f, 1.0f, 0.1f, 0.2f};
    EXPECT_EQ(ippsIIRInit_BiQuad_32f(&state, noA0, 1, nullptr, buffer.data()), -10);
    EXPECT_EQ(ippsIIRInit_BiQuad_32f(&state, noB0, 1, nullptr, buffer.data()), -10);
    // The first section is valid and the second has b0 = 0 at index 6, so checking only the first
    // section would miss it.
    const float secondBad[] = {1.0f, 0.5f, 0.25f, 1.0f, 0.1f, 0.2f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    EXPECT_EQ(ippsIIRInit_BiQuad_32f(&state, secondBad, 2, nullptr, buffer.data()), -10);
    EXPECT_EQ(state, nullptr);

    // The -1 is a marker: the refused size queries must leave it as it is.
    int size = -1;
    EXPECT_EQ(ippsIIRGetStateSize_BiQuad_32f(0, nullptr), -8);
    EXPECT_EQ(ippsIIRGetStateSize_BiQuad_32f(0, &size), -25);
    // A count whose state would not fit a 32-bit size is refused, not wrapped.
    EXPECT_EQ(ippsIIRGetStateSize_BiQuad_32f(100000000, &size), -25);
    EXPECT_EQ(size, -1);
}

} // namespace iir_test
