#include "audio/equalizer/fir_sample_filter.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "primitives/binding/kr_dispatcher.h"
#include "primitives/support/simd_dispatch.h"

namespace {

// Rounds to the nearest integer, halves to even, for |y| < 2^51: adding and
// taking away 1.5 * 2^52 leaves no fraction bits (the default rounding mode,
// which this program never changes). Inline, where nearbyint is a library
// call on the baseline instruction set.
inline double RoundHalfEven(double y)
{
    constexpr double kShift = 6755399441055744.0;
    return (y + kShift) - kShift;
}

// The filter's result as a sample value: NaN (taps of a degenerate design)
// is silence, infinities saturate like every other value beyond the range.
// Converting NaN to an integer has no defined result, so it never gets there.
double Limited(double y, double ALow, double AHigh)
{
    return std::isnan(y) ? std::clamp(0.0, ALow, AHigh) : std::clamp(y, ALow, AHigh);
}

struct Unsigned8 {
    static constexpr std::uint32_t kBytes = 1;
    static double Read(const std::uint8_t* p) { return static_cast<double>(*p) - 127.0; }
    static void Write(std::uint8_t* p, double y)
    {
        *p = static_cast<std::uint8_t>(RoundHalfEven(Limited(y, -127.0, 128.0) + 127.0));
    }
};

// Little-endian signed samples of kBytes bytes, limited to ±kLimit.
template <std::uint32_t Bytes, std::int32_t Limit>
struct SignedPcm {
    static constexpr std::uint32_t kBytes = Bytes;
    static double Read(const std::uint8_t* p)
    {
        std::uint32_t u = 0;
        for (std::uint32_t b = 0; b < Bytes; ++b)
            u |= static_cast<std::uint32_t>(p[b]) << (8 * b);
        // Sign-extend from the sample's top bit.
        const std::uint32_t shift = 32 - 8 * Bytes;
        return static_cast<double>(static_cast<std::int32_t>(u << shift) >> shift);
    }
    static void Write(std::uint8_t* p, double y)
    {
        const auto v = static_cast<std::int32_t>(RoundHalfEven(Limited(y, -double(Limit), double(Limit))));
        const auto u = static_cast<std::uint32_t>(v);
        for (std::uint32_t b = 0; b < Bytes; ++b)
            p[b] = static_cast<std::uint8_t>(u >> (8 * b));
    }
};

template <class Sample>
void Run(std::uint8_t* data, std::uint32_t frames, std::uint32_t channels, IppsFIRState_64f* const* states)
{
    const std::size_t frameBytes = std::size_t{channels} * Sample::kBytes;
    for (std::uint32_t c = 0; c < channels; ++c) {
        std::uint8_t* p = data + std::size_t{c} * Sample::kBytes;
        for (std::uint32_t f = 0; f < frames; ++f, p += frameBytes) {
            double y = 0;
            KRDispatcher::ippsFIROne_64f(Sample::Read(p), &y, states[c]);
            Sample::Write(p, y);
        }
    }
}

// Frames per pass of the buffer-at-a-time filter: a channel's samples, its
// outputs and the history stay in the first-level cache.
constexpr std::uint32_t kExactChunk = 1024;

// The first of `count` doubles of `work` on a 64-byte boundary (work is
// grown on first use only). The equaliser's history (40 samples) and chunk
// (1 024) are multiples of eight doubles, so every vector of samples the
// reads store, of outputs the filter stores and of outputs the writes load
// then lies in one cache line instead of across two.
double* AlignedWork(std::vector<double>& work, std::size_t count)
{
    constexpr std::size_t kSlack = 64 / sizeof(double) - 1;
    if (work.size() < count + kSlack) work.resize(count + kSlack);
    const auto address = reinterpret_cast<std::uintptr_t>(work.data());
    return work.data() + ((64 - address % 64) % 64) / sizeof(double);
}

// Channels: the channel count when known at compile time (mono and stereo,
// whose sample loops the compiler vectorises), 0 when `channels` says it.
template <class Sample, std::uint32_t Channels = 0>
void ReadChannel(const std::uint8_t* data, std::uint32_t frames, std::uint32_t channels, std::uint32_t c, double* out)
{
    const std::size_t frameBytes = std::size_t{Channels ? Channels : channels} * Sample::kBytes;
    const std::uint8_t* p = data + std::size_t{c} * Sample::kBytes;
    for (std::uint32_t f = 0; f < frames; ++f)
        out[f] = Sample::Read(p + f * frameBytes);
}

template <class Sample, std::uint32_t Channels>
void WriteChannel(std::uint8_t* data, std::uint32_t frames, std::uint32_t channels, std::uint32_t c, const double* in)
{
    const std::size_t frameBytes = std::size_t{Channels ? Channels : channels} * Sample::kBytes;
    std::uint8_t* p = data + std::size_t{c} * Sample::kBytes;
    for (std::uint32_t f = 0; f < frames; ++f)
        Sample::Write(p + f * frameBytes, in[f]);
}

template <class Sample, std::uint32_t Channels>
void RunExact(const std::uint8_t* source, std::uint8_t* data, std::uint32_t frames, std::uint32_t channels,
              const own::ExactFirPlan& plan, double* history, std::vector<double>& work)
{
    const auto keep = static_cast<std::size_t>(plan.taps - 1);
    const std::size_t span = keep + kExactChunk;
    double* v = AlignedWork(work, span + kExactChunk);
    double* out = v + span;
    const std::size_t frameBytes = std::size_t{channels} * Sample::kBytes;
    for (std::uint32_t c = 0; c < channels; ++c) {
        double* h = history + c * keep;
        std::copy(h, h + keep, v);
        for (std::uint32_t f0 = 0; f0 < frames; f0 += kExactChunk) {
            const std::uint32_t count = std::min(kExactChunk, frames - f0);
            // Writing channel c leaves the other channels' samples to read.
            ReadChannel<Sample, Channels>(source + f0 * frameBytes, count, channels, c, v + keep);
            own::ExactFirBlockForIntegers(plan, v, static_cast<int>(count), out);
            WriteChannel<Sample, Channels>(data + f0 * frameBytes, count, channels, c, out);
            // The last samples become the next pass's history.
            std::copy(v + count, v + count + keep, v);
        }
        std::copy(v, v + keep, h);
    }
}

// Two channels of 16 bits, the usual stream: both channels' samples are read
// four frames a step, and both channels' results written together, four
// frames a step, instead of a strided sample at a time. The same values as
// Sample::Read and Sample::Write: the samples as doubles; a NaN result is 0,
// the rest limited to the symmetric range and rounded to the nearest integer,
// halves to even (the conversion rounds so under the default rounding mode,
// as RoundHalfEven does).
// Eight frames a step where the processor has AVX2 (sixteen below where
// AVX-512 is allowed): the same values, more frames per instruction. Returns
// the frames done.
OWN_TARGET_AVX2 std::uint32_t ReadStereo16Avx2(const std::uint8_t* data, std::uint32_t frames, double* left,
                                               double* right)
{
    std::uint32_t f = 0;
    for (; f + 8 <= frames; f += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + f * 4));
        const __m256i l = _mm256_srai_epi32(_mm256_slli_epi32(v, 16), 16), r = _mm256_srai_epi32(v, 16);
        _mm256_storeu_pd(left + f, _mm256_cvtepi32_pd(_mm256_castsi256_si128(l)));
        _mm256_storeu_pd(left + f + 4, _mm256_cvtepi32_pd(_mm256_extracti128_si256(l, 1)));
        _mm256_storeu_pd(right + f, _mm256_cvtepi32_pd(_mm256_castsi256_si128(r)));
        _mm256_storeu_pd(right + f + 4, _mm256_cvtepi32_pd(_mm256_extracti128_si256(r, 1)));
    }
    return f;
}

// The AVX-512 intrinsics fill the lanes they do not compute from an
// undefined vector, which GCC 12 reports as maybe uninitialised wherever
// they are inlined; every lane is computed here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// Sixteen 32-bit samples as doubles at p.
OWN_TARGET_AVX512 inline void StoreAsDoubles(double* p, __m512i samples)
{
    _mm512_storeu_pd(p, _mm512_cvtepi32_pd(_mm512_castsi512_si256(samples)));
    _mm512_storeu_pd(p + 8, _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(samples, 1)));
}

// Sixteen frames a step where AVX-512 is allowed; returns the frames done.
OWN_TARGET_AVX512 std::uint32_t ReadStereo16Avx512(const std::uint8_t* data, std::uint32_t frames, double* left,
                                                   double* right)
{
    std::uint32_t f = 0;
    for (; f + 16 <= frames; f += 16) {
        const __m512i v = _mm512_loadu_si512(data + std::size_t{f} * 4);
        StoreAsDoubles(left + f, _mm512_srai_epi32(_mm512_slli_epi32(v, 16), 16));
        StoreAsDoubles(right + f, _mm512_srai_epi32(v, 16));
    }
    return f;
}

#pragma GCC diagnostic pop

void ReadStereo16(const std::uint8_t* data, std::uint32_t frames, double* left, double* right)
{
    static const bool avx2 = own::HasAvx2(), avx512 = own::HasAvx512();
    std::uint32_t f = avx512 ? ReadStereo16Avx512(data, frames, left, right) : 0;
    if (avx2) f += ReadStereo16Avx2(data + std::size_t{f} * 4, frames - f, left + f, right + f);
    for (; f + 4 <= frames; f += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + f * 4));
        // A 32-bit lane is a frame: the left sample low, the right high.
        const __m128i l = _mm_srai_epi32(_mm_slli_epi32(v, 16), 16), r = _mm_srai_epi32(v, 16);
        _mm_storeu_pd(left + f, _mm_cvtepi32_pd(l));
        _mm_storeu_pd(left + f + 2, _mm_cvtepi32_pd(_mm_shuffle_epi32(l, 0xEE)));
        _mm_storeu_pd(right + f, _mm_cvtepi32_pd(r));
        _mm_storeu_pd(right + f + 2, _mm_cvtepi32_pd(_mm_shuffle_epi32(r, 0xEE)));
    }
    using Pcm = SignedPcm<2, 32767>;
    for (; f < frames; ++f) {
        left[f] = Pcm::Read(data + f * 4);
        right[f] = Pcm::Read(data + f * 4 + 2);
    }
}

// Two results of a channel as 32-bit integers.
inline __m128i Stereo16Samples(__m128d y)
{
    const __m128d limit = _mm_set1_pd(32767.0);
    // NaN lanes become +0 (the ordered compare is false only for them).
    y = _mm_and_pd(y, _mm_cmpord_pd(y, y));
    y = _mm_max_pd(_mm_min_pd(y, limit), _mm_sub_pd(_mm_setzero_pd(), limit));
    return _mm_cvtpd_epi32(y);
}

// Four results of a channel as 32-bit integers, by Stereo16Samples' rules.
OWN_TARGET_AVX2 inline __m128i Stereo16Samples4(__m256d y)
{
    const __m256d limit = _mm256_set1_pd(32767.0);
    y = _mm256_and_pd(y, _mm256_cmp_pd(y, y, _CMP_ORD_Q));
    y = _mm256_max_pd(_mm256_min_pd(y, limit), _mm256_sub_pd(_mm256_setzero_pd(), limit));
    return _mm256_cvtpd_epi32(y);
}

// Eight frames a step where the processor has AVX2; returns the frames done.
OWN_TARGET_AVX2 std::uint32_t WriteStereo16Avx2(std::uint8_t* data, std::uint32_t frames, const double* left,
                                                const double* right)
{
    std::uint32_t f = 0;
    for (; f + 8 <= frames; f += 8) {
        const __m128i l0 = Stereo16Samples4(_mm256_loadu_pd(left + f));
        const __m128i r0 = Stereo16Samples4(_mm256_loadu_pd(right + f));
        const __m128i l1 = Stereo16Samples4(_mm256_loadu_pd(left + f + 4));
        const __m128i r1 = Stereo16Samples4(_mm256_loadu_pd(right + f + 4));
        // Lanes l0 r0 l1 r1 and l2 r2 l3 r3: each pack is four frames in order.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(data + f * 4),
                         _mm_packs_epi32(_mm_unpacklo_epi32(l0, r0), _mm_unpackhi_epi32(l0, r0)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(data + f * 4 + 16),
                         _mm_packs_epi32(_mm_unpacklo_epi32(l1, r1), _mm_unpackhi_epi32(l1, r1)));
    }
    return f;
}

// (Every lane computed, as in ReadStereo16Avx512.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// Eight results of a channel as 32-bit integers, by Stereo16Samples' rules.
OWN_TARGET_AVX512 inline __m256i Stereo16Samples8(__m512d y)
{
    const __m512d limit = _mm512_set1_pd(32767.0);
    // NaN lanes become +0; the others are limited.
    y = _mm512_maskz_mov_pd(_mm512_cmp_pd_mask(y, y, _CMP_ORD_Q), y);
    y = _mm512_max_pd(_mm512_min_pd(y, limit), _mm512_sub_pd(_mm512_setzero_pd(), limit));
    return _mm512_cvtpd_epi32(y);
}

// Sixteen results of a channel at p as 32-bit integers.
OWN_TARGET_AVX512 inline __m512i Stereo16Samples16(const double* p)
{
    return _mm512_inserti64x4(_mm512_castsi256_si512(Stereo16Samples8(_mm512_loadu_pd(p))),
                              Stereo16Samples8(_mm512_loadu_pd(p + 8)), 1);
}

// Sixteen frames a step where AVX-512 is allowed; returns the frames done.
// A frame is its left sample's low 16 bits and its right sample's above them
// (the limited results fit 16 bits, so nothing needs saturating).
OWN_TARGET_AVX512 std::uint32_t WriteStereo16Avx512(std::uint8_t* data, std::uint32_t frames, const double* left,
                                                    const double* right)
{
    std::uint32_t f = 0;
    const __m512i low = _mm512_set1_epi32(0xFFFF);
    for (; f + 16 <= frames; f += 16) {
        const __m512i l = Stereo16Samples16(left + f), r = Stereo16Samples16(right + f);
        _mm512_storeu_si512(data + std::size_t{f} * 4,
                            _mm512_or_si512(_mm512_and_si512(l, low), _mm512_slli_epi32(r, 16)));
    }
    return f;
}

#pragma GCC diagnostic pop

void WriteStereo16(std::uint8_t* data, std::uint32_t frames, const double* left, const double* right)
{
    static const bool avx2 = own::HasAvx2(), avx512 = own::HasAvx512();
    std::uint32_t f = avx512 ? WriteStereo16Avx512(data, frames, left, right) : 0;
    if (avx2) f += WriteStereo16Avx2(data + std::size_t{f} * 4, frames - f, left + f, right + f);
    for (; f + 4 <= frames; f += 4) {
        // Lanes l0 r0 l1 r1, then l2 r2 l3 r3: the frames in order.
        const __m128i first =
            _mm_unpacklo_epi32(Stereo16Samples(_mm_loadu_pd(left + f)), Stereo16Samples(_mm_loadu_pd(right + f)));
        const __m128i second = _mm_unpacklo_epi32(Stereo16Samples(_mm_loadu_pd(left + f + 2)),
                                                  Stereo16Samples(_mm_loadu_pd(right + f + 2)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(data + f * 4), _mm_packs_epi32(first, second));
    }
    using Pcm = SignedPcm<2, 32767>;
    for (; f < frames; ++f) {
        Pcm::Write(data + f * 4, left[f]);
        Pcm::Write(data + f * 4 + 2, right[f]);
    }
}

void RunExactStereo16(const std::uint8_t* source, std::uint8_t* data, std::uint32_t frames,
                      const own::ExactFirPlan& plan, double* history, std::vector<double>& work)
{
    const auto keep = static_cast<std::size_t>(plan.taps - 1);
    const std::size_t span = keep + kExactChunk;
    // Per channel: its history and chunk of samples, then its results.
    const std::size_t lane = span + kExactChunk;
    double* const base = AlignedWork(work, 2 * lane);
    double* v[2] = {base, base + lane};
    double* out[2] = {v[0] + span, v[1] + span};
    for (std::uint32_t c = 0; c < 2; ++c)
        std::copy(history + c * keep, history + (c + 1) * keep, v[c]);
    for (std::uint32_t f0 = 0; f0 < frames; f0 += kExactChunk) {
        const std::uint32_t count = std::min(kExactChunk, frames - f0);
        ReadStereo16(source + std::size_t{f0} * 4, count, v[0] + keep, v[1] + keep);
        for (std::uint32_t c = 0; c < 2; ++c) {
            own::ExactFirBlockForIntegers(plan, v[c], static_cast<int>(count), out[c]);
            // The last samples become the next pass's history.
            std::copy(v[c] + count, v[c] + count + keep, v[c]);
        }
        WriteStereo16(data + std::size_t{f0} * 4, count, out[0], out[1]);
    }
    for (std::uint32_t c = 0; c < 2; ++c)
        std::copy(v[c], v[c] + keep, history + c * keep);
}

template <class Sample>
void RunExact(const std::uint8_t* source, std::uint8_t* data, std::uint32_t frames, std::uint32_t channels,
              const own::ExactFirPlan& plan, double* history, std::vector<double>& work)
{
    if constexpr (std::is_same_v<Sample, SignedPcm<2, 32767>>) {
        if (channels == 2) {
            RunExactStereo16(source, data, frames, plan, history, work);
            return;
        }
    }
    if (channels == 1)
        RunExact<Sample, 1>(source, data, frames, channels, plan, history, work);
    else if (channels == 2)
        RunExact<Sample, 2>(source, data, frames, channels, plan, history, work);
    else
        RunExact<Sample, 0>(source, data, frames, channels, plan, history, work);
}

} // namespace

bool ExactFilteringWidth(std::uint32_t ABitsPerSample) { return ABitsPerSample == 8 || ABitsPerSample == 16; }

void FilterInterleavedExact(const std::uint8_t* ASource, std::uint8_t* AData, std::uint32_t AFrames,
                            std::uint32_t AChannels, std::uint32_t ABitsPerSample, const own::ExactFirPlan& APlan,
                            double* AHistory, std::vector<double>& AWork)
{
    if (ABitsPerSample == 8)
        RunExact<Unsigned8>(ASource, AData, AFrames, AChannels, APlan, AHistory, AWork);
    else if (ABitsPerSample == 16)
        RunExact<SignedPcm<2, 32767>>(ASource, AData, AFrames, AChannels, APlan, AHistory, AWork);
}

void ReadChannelSamples(const std::uint8_t* AData, std::uint32_t AFrames, std::uint32_t AChannels,
                        std::uint32_t ABitsPerSample, std::uint32_t AChannel, double* AOut)
{
    if (ABitsPerSample == 8)
        ReadChannel<Unsigned8>(AData, AFrames, AChannels, AChannel, AOut);
    else if (ABitsPerSample == 16)
        ReadChannel<SignedPcm<2, 32767>>(AData, AFrames, AChannels, AChannel, AOut);
}

void FilterInterleavedSamples(std::uint8_t* AData, std::uint32_t AFrames, std::uint32_t AChannels,
                              std::uint32_t ABitsPerSample, IppsFIRState_64f* const* AStates)
{
    if (ABitsPerSample <= 8)
        Run<Unsigned8>(AData, AFrames, AChannels, AStates);
    else if (ABitsPerSample <= 16)
        Run<SignedPcm<2, 32767>>(AData, AFrames, AChannels, AStates);
    else if (ABitsPerSample == 24)
        Run<SignedPcm<3, 8388607>>(AData, AFrames, AChannels, AStates);
    else if (ABitsPerSample == 32)
        Run<SignedPcm<4, 2147483647>>(AData, AFrames, AChannels, AStates);
}
