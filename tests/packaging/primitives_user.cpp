// A program on the installed signal primitives alone, as a user of the FFT
// and the FIR filters writes it. scripts/check-install builds it with CMake
// against WaveProcessing::primitives, and checks that it needs no Qt, ALSA,
// libjpeg or FFmpeg library, and with exactly
//   c++ primitives_user.cpp $(pkg-config --cflags --libs waveprocessing-primitives)
// Both go through the entry points the primitives bind by name at start-up.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "primitives/binding/nz_basic_dispatcher.h"
#include "primitives/binding/startup.h"

namespace {

// An 8-point real FFT of one cosine period: the packed result holds the real
// and imaginary parts of bins 0..4, all 0 but bin 1's real part, 8 / 2.
bool FftFindsTheCosine()
{
    constexpr int kOrder = 3, kSize = 1 << kOrder;
    double signal[kSize];
    for (int i = 0; i < kSize; ++i)
        signal[i] = std::cos(2 * std::numbers::pi * i / kSize);
    IppsFFTSpec_R_64f* spec = nullptr;
    if (NZBasicDispatcher::ippsFFTInitAlloc_R_64f(&spec, kOrder, IPP_FFT_DIV_INV_BY_N, ippAlgHintNone) != ippStsNoErr)
        return false;
    double packed[kSize + 2] = {};
    const bool done = NZBasicDispatcher::ippsFFTFwd_RToCCS_64f(signal, packed, spec, nullptr) == ippStsNoErr;
    NZBasicDispatcher::ippsFFTFree_R_64f(spec);
    bool right = done;
    for (int i = 0; i < kSize + 2; ++i)
        right = right && std::abs(packed[i] - (i == 2 ? kSize / 2.0 : 0.0)) < 1e-12;
    return right;
}

// Three taps of 1 sum the last three samples: a step 0 0 1 1 1 comes out
// 0 0 1 2 3.
bool FirSumsTheStep()
{
    const double taps[3] = {1, 1, 1};
    const double step[5] = {0, 0, 1, 1, 1};
    double out[5] = {};
    IppsFIRState_64f* state = nullptr;
    if (NZBasicDispatcher::ippsFIRInitAlloc_64f(&state, taps, 3, nullptr) != ippStsNoErr) return false;
    const bool done = NZBasicDispatcher::ippsFIR_64f(step, out, 5, state) == ippStsNoErr;
    NZBasicDispatcher::ippsFIRFree_64f(state);
    return done && out[0] == 0 && out[1] == 0 && out[2] == 1 && out[3] == 2 && out[4] == 3;
}

} // namespace

int main()
{
    StartUpPrimitives();
    const bool fft = FftFindsTheCosine();
    const bool fir = FirSumsTheStep();
    FinalizePrimitives();
    if (!fft) std::puts("primitives_user: the FFT of a cosine is wrong");
    if (!fir) std::puts("primitives_user: the FIR filter's sums are wrong");
    if (fft && fir) std::puts("primitives_user: FFT and FIR filter right");
    return fft && fir ? 0 : 1;
}
