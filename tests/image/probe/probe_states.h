#pragma once
// The probe's base states, one builder per family: the state an operation of
// the family is called with in the base call. Each matches the probe's
// lengths (an FFT of 16 points, an eight-tap FIR, a second-order IIR, a
// 3x3 morphology over the probe's width).

#include "tests/image/probe/call_frame.h"

#include "image/morphology/erode_dilate.h"
#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "primitives/filters/fir.h"
#include "primitives/filters/iir.h"

#include <type_traits>

namespace argument_probe {

template <class T>
constexpr bool kIsState =
    std::is_same_v<T, IppsFFTSpec_C_64fc> || std::is_same_v<T, IppsFFTSpec_R_64f> ||
    std::is_same_v<T, IppsFIRState_64f> || std::is_same_v<T, IppsIIRState_32f> || std::is_same_v<T, IppiMorphState>;

inline constexpr int kFftOrder = 4; // 16 points, the FFT rows' vectors

// A fresh state of the family; nullptr when the family's builder refuses
// (the base call then fails on it and says so).
template <class T>
T* NewState()
{
    T* state = nullptr;
    if constexpr (std::is_same_v<T, IppsFFTSpec_C_64fc>) {
        own::ippsFFTInitAlloc_C_64fc(&state, kFftOrder, IPP_FFT_DIV_INV_BY_N, ippAlgHintNone);
    } else if constexpr (std::is_same_v<T, IppsFFTSpec_R_64f>) {
        own::ippsFFTInitAlloc_R_64f(&state, kFftOrder, IPP_FFT_DIV_INV_BY_N, ippAlgHintNone);
    } else if constexpr (std::is_same_v<T, IppsFIRState_64f>) {
        const Ipp64f taps[8] = {0.5, 0.25, 0.125, 0.0625, -0.0625, -0.125, 0.25, 0.5};
        own::ippsFIRInitAlloc_64f(&state, taps, 8, nullptr);
    } else if constexpr (std::is_same_v<T, IppsIIRState_32f>) {
        const Ipp32f taps[6] = {0.2f, 0.3f, 0.2f, 1.0f, -0.5f, 0.25f};
        own::ippsIIRInitAlloc_32f(&state, taps, 2, nullptr);
    } else {
        static_assert(std::is_same_v<T, IppiMorphState>);
        const Ipp8u mask[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
        own::ippiMorphologyInitAlloc_8u_C3R(kWidth, mask, ImageSize{3, 3}, ImagePoint{1, 1}, &state);
    }
    return state;
}

// A state of another family than T's, as a caller's mix-up passes it.
template <class T>
void* OtherState()
{
    if constexpr (std::is_same_v<T, IppsFIRState_64f>)
        return NewState<IppsIIRState_32f>();
    else
        return NewState<IppsFIRState_64f>();
}

} // namespace argument_probe
