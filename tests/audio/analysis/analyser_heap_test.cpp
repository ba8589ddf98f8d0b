// test-program: own
// The spectrum analyser at large orders: its spectra are the magnitudes of
// the bound transform, bit for bit, and once a stream's first windows are
// done, later windows ask the heap for nothing on the delivering thread.
// Every heap call of this program goes through the counting replacements of
// malloc and its kin (operator new reaches malloc); the sanitizers replace
// them themselves, so under them the count is not taken.
#include "tests/audio/analysis/analyser_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "data/buffers/real_buffer.h"
#include "framework/types/typed_pins_sink.h"
#include "primitives/binding/kr_dispatcher.h"
#include "primitives/binding/nz_basic_dispatcher.h"

namespace {
// Heap calls made by a thread while it counts.
thread_local bool tCounting = false;
thread_local long tHeapCalls = 0;
} // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kHeapCounted = false;
#else
constexpr bool kHeapCounted = true;
#include "tests/support/counted_heap.h"

void CountedHeapCall(const char*, std::size_t)
{
    if (tCounting) ++tHeapCalls;
}
#endif

namespace analyser_heap_test {
namespace {

using platform::Ref;

constexpr int kRate = 44100;

// A tone with some noise on it: every bin gets a value of its own.
std::int16_t Sample(std::uint32_t AFrame)
{
    const double tone = 9000.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * AFrame / kRate);
    return static_cast<std::int16_t>(std::lround(tone) + static_cast<int>((AFrame * 7919u) % 201u) - 100);
}

class AnalyserHeapTest : public analyser_test::AnalyserTest {
protected:
    void SetUp() override
    {
        AnalyserTest::SetUp();
        // The sink copies the newest spectrum into room made beforehand: it
        // asks the heap for nothing itself.
        auto* sink = Make<TNZGKRealSinkPin>(
            nullptr, [this](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Operation, TGKNotifyState) {
                if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Operation)) {
                    auto data = platform::RefCast<INZDataBuffer>(supplied->Buffer);
                    const std::size_t bytes = data ? data->GetByteSize() : 0;
                    if (bytes == last_.size() * sizeof(double)) std::memcpy(last_.data(), data->ByteRead(), bytes);
                    ++spectra_;
                }
                return TGKNotifyResult{};
            });
        ASSERT_TRUE(spectrum_->OutputPins()->GetPin(0)->Connect(sink));
    }
    // Starts a mono stream of windows of 2^AOrder samples.
    void StartOrder(int AOrder)
    {
        spectrum_->SetOrder(AOrder);
        last_.assign(std::size_t{1} << (AOrder - 1), -1.0);
        spectra_ = 0;
        Start(1, kRate);
    }
    // AFrames frames of the signal from AFirst on, as one audio buffer.
    static Ref<TKRAudioBuffer> Audio(std::uint32_t AFirst, std::uint32_t AFrames)
    {
        std::vector<std::int16_t> data(AFrames);
        for (std::uint32_t f = 0; f < AFrames; ++f)
            data[f] = Sample(AFirst + f);
        return TKRAudioBuffer::CreateData(data.data(), kRate, 16, 1, static_cast<std::int32_t>(AFrames));
    }

    std::vector<double> last_;
    int spectra_ = 0;
};

// What the analyser sends for the window of N samples from AFirst on: the
// magnitudes of the bound forward transform (scaled by 1/N), bin 0 cleared.
std::vector<double> TransformMagnitudes(int AOrder, std::uint32_t AFirst)
{
    const std::size_t n = std::size_t{1} << AOrder;
    std::vector<double> window(n);
    for (std::size_t i = 0; i < n; ++i)
        window[i] = Sample(AFirst + static_cast<std::uint32_t>(i));
    IppsFFTSpec_R_64f* spec = nullptr;
    EXPECT_EQ(KRDispatcher::ippsFFTInitAlloc_R_64f(&spec, AOrder, IPP_FFT_DIV_FWD_BY_N, ippAlgHintAccurate), 0);
    std::vector<double> ccs(n + 2);
    EXPECT_EQ(KRDispatcher::ippsFFTFwd_RToCCS_64f(window.data(), ccs.data(), spec, nullptr), 0);
    KRDispatcher::ippsFFTFree_R_64f(spec);
    std::vector<double> bins(n / 2);
    NZBasicDispatcher::ippsMagnitude_64fc(reinterpret_cast<const Ipp64fc*>(ccs.data()), bins.data(),
                                          static_cast<int>(n / 2));
    bins[0] = 0.0;
    return bins;
}

// The forward transform of order 12 needs no work block, 13 is the first
// order whose transform works in one, and from 18 on it runs in four steps.
TEST_F(AnalyserHeapTest, LargeOrderSpectraAreTheBoundTransformsMagnitudesBitForBit)
{
    for (const int order : {12, 13, 18}) {
        SCOPED_TRACE(order);
        StartOrder(order);
        const std::uint32_t n = std::uint32_t{1} << order;
        for (std::uint32_t w = 0; w < 2; ++w) {
            source_->SubmitBuffer(Audio(w * n, n));
            ASSERT_EQ(spectra_, static_cast<int>(w) + 1);
            const std::vector<double> expected = TransformMagnitudes(order, w * n);
            ASSERT_EQ(std::memcmp(last_.data(), expected.data(), expected.size() * sizeof(double)), 0)
                << "window " << w;
        }
        // The tone's bin stands out: the spectrum is a spectrum.
        const std::size_t toneBin = static_cast<std::size_t>(std::lround(1000.0 * n / kRate));
        EXPECT_GT(last_[toneBin], 1000.0);
        source_->Notify(Ref<IGKNotifyOperation>(new TGKStopOperation()));
    }
}

// After the first window of a stream (the pools fill, the plan is made at the
// start), each window's transform works in the plan's block: given none, a
// transform of 2^13 samples or more allocates one of its own on every call.
// The audio buffers are made before the count.
TEST_F(AnalyserHeapTest, WindowsAfterTheFirstAskTheHeapForNothing)
{
    if (!kHeapCounted) GTEST_SKIP() << "the sanitizer's heap is not counted";
    for (const int order : {8, 13, 18}) {
        SCOPED_TRACE(order);
        StartOrder(order);
        const std::uint32_t n = std::uint32_t{1} << order;
        constexpr std::uint32_t kWindows = 5;
        std::vector<Ref<TKRAudioBuffer>> buffers;
        for (std::uint32_t w = 0; w < kWindows; ++w)
            buffers.push_back(Audio(w * n, n));
        source_->SubmitBuffer(buffers[0]);
        tHeapCalls = 0;
        tCounting = true;
        for (std::uint32_t w = 1; w < kWindows; ++w)
            source_->SubmitBuffer(buffers[w]);
        tCounting = false;
        EXPECT_EQ(spectra_, static_cast<int>(kWindows));
        EXPECT_EQ(tHeapCalls, 0);
        source_->Notify(Ref<IGKNotifyOperation>(new TGKStopOperation()));
    }
}

} // namespace
} // namespace analyser_heap_test
