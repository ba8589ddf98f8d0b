#include "audio/equalizer/equalizer_taps.h"

#include <utility>

#include "primitives/binding/nz_basic_dispatcher.h"

void DesignEqualizerTaps(TNZAReal& ATaps, std::vector<TKREqualizerBand> ABands, std::int32_t ANumTaps,
                         TNZWindowType AWindowType, double ASampleRate, double AAlpha)
{
    const std::size_t n = ABands.size();
    if (n < 2) return;
    // Ascending frequency; a later band swaps in only when strictly lower, so
    // equal frequencies keep their order.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (ABands[j].Frequency < ABands[i].Frequency) std::swap(ABands[i], ABands[j]);

    TNZAReal scratch;
    const auto scaleInto = [&](bool first, double gain) {
        const int len = static_cast<int>(scratch.size());
        NZBasicDispatcher::ippsMulC_64f_I(gain, scratch.data(), len);
        if (first) {
            ATaps.assign(scratch.size(), 0.0);
            NZBasicDispatcher::ippsCopy_64f(scratch.data(), ATaps.data(), len);
        } else {
            NZBasicDispatcher::ippsAdd_64f_I(scratch.data(), ATaps.data(), len);
        }
    };
    const auto& F = ABands;
    // The band edges are kept in single precision.
    const float lowCutoff = static_cast<float>(F[0].Frequency + (F[1].Frequency - F[0].Frequency) / 3.0);
    DesignLowPass(scratch, ANumTaps, AWindowType, lowCutoff, ASampleRate, AAlpha);
    scaleInto(true, F[0].Coefficient);

    for (std::size_t k = 1; k + 1 < n; ++k) {
        // A band whose neighbours share its frequency has no width (its
        // half-width would be 0/0): it contributes nothing.
        if (F[k + 1].Frequency == F[k - 1].Frequency) continue;
        const float w =
            static_cast<float>((F[k].Frequency - F[k - 1].Frequency) * (F[k + 1].Frequency - F[k].Frequency) /
                               (F[k + 1].Frequency - F[k - 1].Frequency));
        DesignBandPass(scratch, ANumTaps, AWindowType, F[k].Frequency - w, F[k].Frequency + w, ASampleRate, AAlpha);
        scaleInto(false, F[k].Coefficient);
    }

    const float highCutoff = static_cast<float>(F[n - 2].Frequency + (F[n - 1].Frequency - F[n - 2].Frequency) / 3.0);
    if (ASampleRate >= highCutoff) {
        DesignHighPass(scratch, ANumTaps, AWindowType, highCutoff, ASampleRate, AAlpha);
        scaleInto(false, F[n - 1].Coefficient);
    }
}
