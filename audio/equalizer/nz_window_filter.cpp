/*
 * Fills a caller's vector with symmetric FIR taps, replacing whatever it held. Each design sizes
 * the vector, writes the centre tap and the mirrored sides, then windows the result in place. The
 * high-pass reuses the finished low-pass and inverts it, so its steps depend on the window being
 * applied already. No state is kept between calls.
 */
#include "audio/equalizer/nz_window_filter.h"

#include <cmath>
#include <numbers>

#include "primitives/binding/nz_basic_dispatcher.h"

namespace {

// π is taken as an extended constant, so k·π is exact to the double it ends in.
constexpr long double kPi = std::numbers::pi_v<long double>;

// Odd length N >= 1 and centre M; the array gets N zeroed taps.
std::int32_t Prepare(TNZAReal& AData, std::int32_t ACount)
{
    // A count below 1 becomes 1, and an even count grows by one so that a single middle tap
    // exists: 64 gives 65 taps with M = 32, 0 gives one tap with M = 0.
    std::int32_t n = ACount < 1 ? 1 : ACount;
    if (n % 2 == 0) ++n;
    AData.assign(static_cast<std::size_t>(n), 0.0);
    return (n - 1) / 2;
}

// Mirror-symmetric taps around the centre: AData[M] = centre,
// AData[M ± k] = side(k·π).
template <class Side>
void FillSymmetric(TNZAReal& AData, std::int32_t M, double centre, Side side)
{
    // The centre comes in separately because side divides by k·π, which is zero at k = 0; callers
    // pass the limit instead.
    AData[M] = centre;
    for (std::int32_t k = 1; k <= M; ++k) {
        const long double kpi = static_cast<long double>(k) * kPi;
        const double tap = static_cast<double>(side(kpi));
        AData[M + k] = tap;
        AData[M - k] = tap;
    }
}

void LowPassTaps(TNZAReal& AData, std::int32_t ACount, double ACutoff, double ASampleRate)
{
    const std::int32_t M = Prepare(AData, ACount);
    // A 1000 Hz cutoff at 8000 Hz gives fc = 0.25, so the centre is 0.25 and its neighbours are
    // sin(0.25π)/π, about 0.225.
    const double fc = 2.0 * ACutoff / ASampleRate;
    FillSymmetric(AData, M, fc, [fc](long double kpi) { return std::sin(fc * kpi) / kpi; });
}

} // namespace

void ApplyWindow(TNZAReal& AData, TNZWindowType AWindowType, double AAlpha)
{
    double* data = AData.data();
    const int len = static_cast<int>(AData.size());
    switch (AWindowType) {
    case TNZWindowType::wtRect: break;
    case TNZWindowType::wtBartlett: NZBasicDispatcher::ippsWinBartlett_64f_I(data, len); break;
    case TNZWindowType::wtBlackman: NZBasicDispatcher::ippsWinBlackman_64f_I(data, len, AAlpha); break;
    case TNZWindowType::wtHamming: NZBasicDispatcher::ippsWinHamming_64f_I(data, len); break;
    case TNZWindowType::wtHanning: NZBasicDispatcher::ippsWinHann_64f_I(data, len); break;
    case TNZWindowType::wtKaiser: NZBasicDispatcher::ippsWinKaiser_64f_I(data, len, static_cast<float>(AAlpha)); break;
    }
}

void DesignLowPass(TNZAReal& AData, std::int32_t ACount, TNZWindowType AWindowType, double ACutoff, double ASampleRate,
                   double AAlpha)
{
    LowPassTaps(AData, ACount, ACutoff, ASampleRate);
    ApplyWindow(AData, AWindowType, AAlpha);
}

void DesignBandPass(TNZAReal& AData, std::int32_t ACount, TNZWindowType AWindowType, double ALow, double AHigh,
                    double ASampleRate, double AAlpha)
{
    const std::int32_t M = Prepare(AData, ACount);
    const double fl = 2.0 * ALow / ASampleRate;
    const double fh = 2.0 * AHigh / ASampleRate;
    // The difference of two low-passes, sin(fh·x) - sin(fl·x), is written as the product
    // 2·sin(halfWidth·x)·cos(middle·x). For 1000 to 3000 Hz at 8000 Hz, fl = 0.25 and fh = 0.75,
    // giving halfWidth 0.25, middle 0.5 and centre 0.5.
    const double halfWidth = (fh - fl) / 2.0;
    const double middle = (fh + fl) / 2.0;
    FillSymmetric(AData, M, fh - fl,
                  [=](long double kpi) { return 2.0L * std::sin(halfWidth * kpi) * std::cos(middle * kpi) / kpi; });
    ApplyWindow(AData, AWindowType, AAlpha);
}

void DesignHighPass(TNZAReal& AData, std::int32_t ACount, TNZWindowType AWindowType, double ACutoff, double ASampleRate,
                    double AAlpha)
{
    DesignLowPass(AData, ACount, AWindowType, ACutoff, ASampleRate, AAlpha);
    const int len = static_cast<int>(AData.size());
    // The length is read back from the vector, since the design may have raised ACount.
    const std::int32_t M = (len - 1) / 2;
    NZBasicDispatcher::ippsMulC_64f_I(-1.0, AData.data(), len);
    double s = 0;
    for (int i = 0; i < len; ++i)
        s += (i % 2 == 0) ? AData[i] : -AData[i];
    // +1 whatever the parity of M: for an even centre, |S| is the response's
    // magnitude at the Nyquist frequency.
    AData[M] += 1.0;
    s += 1.0;
    NZBasicDispatcher::ippsDivC_64f_I(std::fabs(s), AData.data(), len);
}
