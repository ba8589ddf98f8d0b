#include "primitives/vectors/signal_generators.h"

#include "primitives/support/crt.h"
#include "primitives/vectors/vector_loop.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace own {

namespace {

using Ext = long double;

constexpr IppStatus kTrianglePhaseError = -41;
constexpr IppStatus kTriangleAsymError = -40;
constexpr IppStatus kTriangleFreqError = -42;
constexpr IppStatus kTriangleMagnError = -43;
constexpr IppStatus kTonePhaseError = -44;
constexpr IppStatus kToneFreqError = -45;
constexpr IppStatus kToneMagnError = -46;

constexpr Ext kPi = std::numbers::pi_v<Ext>;
constexpr Ext kTwoPi = 2 * kPi;

constexpr Ipp32u Lcg(Ipp32u x) { return x * 69069u + 1013904243u; }

// The random stream both noise generators draw from: a subtract-with-borrow
// generator (modulus 2^32 - 18) combined with a congruential one. Only the
// borrow generator's newest word survives the call (as the new seed); the
// congruential word restarts in every call, so two calls of n draws differ
// from one call of 2n draws.
class NoiseStream {
public:
    explicit NoiseStream(Ipp32u seed) : x1_(seed), x2_(Lcg(seed)), x3_(Lcg(x2_)), v_(seed) {}

    Ipp32s Next()
    {
        g_ = Lcg(g_);
        const Ipp32u t = x2_ - x3_ - borrow_;
        if (static_cast<Ipp32s>(t) < 0) {
            borrow_ = 1;
            v_ = t - 18u;
        } else {
            borrow_ = 0;
            v_ = t;
        }
        x3_ = x2_;
        x2_ = x1_;
        x1_ = v_;
        return static_cast<Ipp32s>(v_ + g_);
    }

    Ipp32u NextSeed() const { return v_; }

private:
    Ipp32u x1_, x2_, x3_;
    Ipp32u borrow_ = 1;
    Ipp32u g_ = 1131199209u;
    Ipp32u v_;
};

Ipp16s TruncateSaturate16(Ext v)
{
    if (std::isnan(v)) return 0;
    if (v >= 32767.0L) return 32767;
    if (v <= -32768.0L) return -32768;
    return static_cast<Ipp16s>(static_cast<int>(v));
}

// Both a rejected NaN and the range are tested by one comparison that a NaN fails.
bool InHalfOpen(Ext value, Ext low, Ext high) { return value >= low && value < high; }

// The phase that follows the last of len samples, reduced to [0, 2 pi). The
// test is made on the float that is stored, so that the next call never
// refuses the phase this call leaves behind.
Ipp32f NextPhase(Ext phase, Ext omega, int len)
{
    const Ext p = phase + omega * len;
    const Ext turns = CRTFloor(static_cast<double>(p / kTwoPi));
    const auto next = static_cast<Ipp32f>(p - kTwoPi * turns);
    return InHalfOpen(next, 0, kTwoPi) ? next : 0.0f;
}

} // namespace

IppStatus ippsRandUniform_Direct_16s(Ipp16s* pDst, int len, Ipp16s low, Ipp16s high, unsigned int* pSeed)
{
    if (IppStatus st = loop::check(len, pDst, pSeed)) return st;
    NoiseStream stream(*pSeed);
    const Ext scale = (Ext(high) - low) * 0x1p-32L;
    const Ext mid = (Ext(low) + high) / 2;
    for (int i = 0; i < len; ++i)
        pDst[i] = TruncateSaturate16(mid + scale * stream.Next());
    *pSeed = stream.NextSeed();
    return ippStsNoErr;
}

IppStatus ippsRandUniform_Direct_64f(Ipp64f* pDst, int len, Ipp64f low, Ipp64f high, unsigned int* pSeed)
{
    if (IppStatus st = loop::check(len, pDst, pSeed)) return st;
    // Slightly above 2^-32, as the generator has always scaled its draws.
    const Ext k = std::bit_cast<double>(std::uint64_t{0x3DF0000000000007});
    NoiseStream stream(*pSeed);
    const Ext mid = (Ext(low) + high) * 0.5L;
    const Ext scale = (Ext(high) - low) * k;
    for (int i = 0; i < len; ++i)
        pDst[i] = static_cast<Ipp64f>(mid + scale * stream.Next());
    *pSeed = stream.NextSeed();
    return ippStsNoErr;
}

IppStatus ippsRandGauss_Direct_16s(Ipp16s* pDst, int len, Ipp16s mean, Ipp16s stdDev, unsigned int* pSeed)
{
    if (IppStatus st = loop::check(len, pDst, pSeed)) return st;
    NoiseStream stream(*pSeed);
    Ext a = 0, b = 0, spread = 0;
    // Polar method: a pair of draws inside the unit circle gives two outputs.
    auto drawPair = [&] {
        Ext s;
        do {
            a = stream.Next() * 0x1p-31L;
            b = stream.Next() * 0x1p-31L;
            s = a * a + b * b;
        } while (!(s > 0 && s < 1));
        const double ds = static_cast<double>(s);
        spread = CRTSqrt(-2 * CRTLog(ds) / s) * Ext(stdDev);
    };
    // The next pair is drawn as soon as a pair is written, so the seed left
    // behind counts floor(len / 2) + 1 accepted pairs.
    drawPair();
    int i = 0;
    for (; i + 1 < len; i += 2) {
        pDst[i] = TruncateSaturate16(mean + b * spread);
        pDst[i + 1] = TruncateSaturate16(mean + spread * a);
        drawPair();
    }
    if (i < len) pDst[i] = TruncateSaturate16(mean + b * spread);
    *pSeed = stream.NextSeed();
    return ippStsNoErr;
}

IppStatus ippsTone_Direct_16s(Ipp16s* pDst, int len, Ipp16s magn, Ipp32f rFreq, Ipp32f* pPhase, IppHintAlgorithm)
{
    if (!pPhase) return ippStsNullPtrErr;
    if (magn <= 0) return kToneMagnError;
    if (!InHalfOpen(rFreq, 0, 0.5L)) return kToneFreqError;
    const Ipp32f phase = *pPhase;
    if (!InHalfOpen(phase, 0, kTwoPi)) return kTonePhaseError;
    if (!pDst) return ippStsNullPtrErr;
    if (len <= 0) return ippStsSizeErr;

    const Ext omega = kTwoPi * rFreq;
    *pPhase = NextPhase(phase, omega, len);

    // The cosine recursion y(n) = R y(n-2) - y(n-4), even and odd members side by side.
    const double r = 2 * CRTCos(static_cast<double>(omega));
    Ext history[4];
    history[0] = static_cast<double>(magn * CRTCos(phase));
    history[1] = static_cast<double>(magn * CRTCos(static_cast<double>(phase + omega)));
    history[2] = r * history[1] - history[0];
    history[3] = r * history[2] - history[1];
    const Ext rr = Ext(r) * r - 2;
    for (int n = 0; n < len; ++n) {
        if (n >= 4) history[n % 4] = rr * history[(n - 2) % 4] - history[n % 4];
        pDst[n] = TruncateSaturate16(history[n % 4]);
    }
    return ippStsNoErr;
}

IppStatus ippsTriangle_Direct_16s(Ipp16s* pDst, int len, Ipp16s magn, Ipp32f rFreq, Ipp32f asym, Ipp32f* pPhase)
{
    if (!pPhase) return ippStsNullPtrErr;
    if (magn <= 0) return kTriangleMagnError;
    if (!InHalfOpen(rFreq, 0, 0.5L)) return kTriangleFreqError;
    // Both spans must be positive: an asymmetry of -pi (or the float nearest
    // it) would leave no falling span and divide by zero below.
    const Ext fall = kPi + asym;
    const Ext rise = kPi - asym;
    if (!(fall > 0 && rise > 0)) return kTriangleAsymError;
    const Ipp32f phase = *pPhase;
    if (!InHalfOpen(phase, 0, kTwoPi)) return kTrianglePhaseError;
    if (!pDst) return ippStsNullPtrErr;
    if (len <= 0) return ippStsSizeErr;

    const Ext m = magn;
    const Ext omega = kTwoPi * rFreq;
    *pPhase = NextPhase(phase, omega, len);

    const Ext fallStep = -2 * m * omega / fall;
    const Ext riseStep = 2 * m * omega / rise;
    bool rising = !(phase < fall);
    Ext y = rising ? m * (2 * (phase - kPi - asym) / rise - 1) : m * (1 - 2 * phase / fall);
    for (int n = 0; n < len; ++n) {
        pDst[n] = TruncateSaturate16(y);
        if (rising) {
            y += riseStep;
            if (y > m) {
                const Ext reflected = m - (y - m) * rise / fall;
                if (reflected < -m) {
                    y -= 4 * kPi * m / rise;
                } else {
                    y = reflected;
                    rising = false;
                }
            }
        } else {
            y += fallStep;
            if (y < -m) {
                const Ext reflected = -m + (-m - y) * fall / rise;
                if (reflected > m) {
                    y += 4 * kPi * m / fall;
                } else {
                    y = reflected;
                    rising = true;
                }
            }
        }
    }
    return ippStsNoErr;
}

} // namespace own
