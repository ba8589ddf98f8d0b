// The spectrum analyser on its splitter base: per-channel magnitudes checked
// against a direct DFT, window counting for back-to-back, spaced and
// overlapping windows, the peak frequency, the dB modes and the stream query
// of an output beyond the stream's channels.
#include "tests/audio/analysis/analyser_fixture.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "audio/analysis/kr_spectrum.h"
#include "data/common/nz_exception.h"
#include "data/buffers/real_buffer.h"
#include "framework/types/typed_pins_sink.h"
#include "primitives/binding/kr_dispatcher.h"
#include "primitives/binding/nz_basic_dispatcher.h"
#include "tests/support/handled_exceptions.h"

using platform::Ref;

namespace analyser_test {
namespace {

using streams_test::Recorder;

// |DFT(x)[k]| / N for k < N / 2, bin 0 forced to 0: what the analyser
// sends for one window.
std::vector<double> DirectSpectrum(const std::vector<double>& x)
{
    const std::size_t n = x.size();
    std::vector<double> out(n / 2, 0.0);
    for (std::size_t k = 1; k < n / 2; ++k) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double a = -2.0 * std::numbers::pi * double(k * i % n) / double(n);
            re += x[i] * std::cos(a);
            im += x[i] * std::sin(a);
        }
        out[k] = std::hypot(re, im) / double(n);
    }
    return out;
}

class SpectrumTest : public AnalyserTest {
protected:
    // A recording sink on each of the first AOutputs output pins.
    void LinkOutputs(int AOutputs)
    {
        for (int i = 0; i < AOutputs; ++i) {
            Recorder& r = NewRecorder();
            outputs_.push_back(&r);
            sinks_.push_back(Make<TNZGKRealSinkPin>(nullptr, r.Event()));
            ASSERT_TRUE(spectrum_->OutputPins()->GetPin(i)->Connect(sinks_.back()));
        }
    }
    // Frames of interleaved 16-bit samples; channel c of frame f is F(c, f).
    template <class F>
    void Send(std::uint32_t AFrames, F AValue, std::uint32_t AFirstFrame = 0)
    {
        const int channels = format_.Format.nChannels;
        std::vector<std::int16_t> data(std::size_t{AFrames} * channels);
        for (std::uint32_t f = 0; f < AFrames; ++f)
            for (int c = 0; c < channels; ++c)
                data[std::size_t{f} * channels + c] = AValue(c, AFirstFrame + f);
        source_->SubmitBuffer(TKRAudioBuffer::CreateData(data.data(), format_.Format.nSamplesPerSec, 16, channels,
                                                         static_cast<std::int32_t>(AFrames)));
    }
    // The bins of every spectrum output AOutput received.
    std::vector<std::vector<double>> Spectra(int AOutput)
    {
        std::vector<std::vector<double>> result;
        for (auto& op : outputs_[AOutput]->Ops)
            if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(op)) {
                auto real = TNZRealBuffer::CreateUniversal(supplied->Buffer);
                result.emplace_back(real->Read(), real->Read() + real->GetSize());
            }
        return result;
    }
    static void ExpectBins(const std::vector<double>& AActual, const std::vector<double>& AExpected)
    {
        ASSERT_EQ(AActual.size(), AExpected.size());
        EXPECT_EQ(AActual[0], 0.0);
        for (std::size_t k = 0; k < AActual.size(); ++k)
            EXPECT_NEAR(AActual[k], AExpected[k], 1e-9 * (1.0 + std::abs(AExpected[k]))) << "bin " << k;
    }

    // A mono signal sent in buffers of the given lengths with windows every
    // AStep samples: each spectrum is the window at the next multiple of
    // AStep of the joined input, and every window that fits is analysed.
    void ExpectWindowsEvery(std::uint32_t AStep, std::initializer_list<std::uint32_t> ALengths)
    {
        spectrum_->SetSamplingWindowStep(AStep);
        LinkOutputs(1);
        Start(1);
        auto value = [](int, std::uint32_t f) { return static_cast<std::int16_t>((f * 53) % 2001 - 1000); };
        std::uint32_t at = 0;
        for (auto l : ALengths) {
            Send(l, value, at);
            at += l;
        }
        const auto spectra = Spectra(0);
        ASSERT_EQ(spectra.size(), (at - 256) / AStep + 1);
        for (std::size_t w = 0; w < spectra.size(); ++w) {
            std::vector<double> window(256);
            for (std::uint32_t i = 0; i < 256; ++i)
                window[i] = value(0, w * AStep + i);
            ExpectBins(spectra[w], DirectSpectrum(window));
        }
    }

    std::vector<Recorder*> outputs_;
    std::vector<TNZGKRealSinkPin*> sinks_;
};

std::int16_t Sine(double AAmplitude, double ABin, std::uint32_t AFrame, double AWindow = 256.0)
{
    return static_cast<std::int16_t>(
        std::lround(AAmplitude * std::sin(2.0 * std::numbers::pi * ABin * AFrame / AWindow)));
}

TEST_F(SpectrumTest, SineAtBinSixGivesItsMagnitudeThereInEveryChannelFourWindowsPerBuffer)
{
    LinkOutputs(2);
    Start(2);
    auto value = [](int c, std::uint32_t f) { return c == 0 ? Sine(10000, 6, f) : Sine(4000, 9, f); };
    Send(1024, value);
    for (int c = 0; c < 2; ++c) {
        const auto spectra = Spectra(c);
        ASSERT_EQ(spectra.size(), 4u) << "channel " << c;
        for (std::size_t w = 0; w < spectra.size(); ++w) {
            std::vector<double> window(256);
            for (std::uint32_t i = 0; i < 256; ++i)
                window[i] = value(c, w * 256 + i);
            ExpectBins(spectra[w], DirectSpectrum(window));
        }
        const int bin = c == 0 ? 6 : 9;
        const double amplitude = c == 0 ? 10000 : 4000;
        EXPECT_NEAR(spectra[0][bin], amplitude / 2, amplitude * 1e-3);
        for (int k = 1; k < 128; ++k)
            if (k != bin) {
                EXPECT_LT(spectra[0][k], amplitude * 1e-3) << "bin " << k;
            }
    }
    EXPECT_EQ(outputs_[0]->Count<TGKStartSpectrumOperation>(), 1);
    EXPECT_EQ(outputs_[0]->At<TGKStartSpectrumOperation>(0)->SampleRate, 44100.0);
}

// The analyser keeps its channels' pins between spectra: once the output
// list has changed, the next spectra go to the pins now at the channels'
// places.
TEST_F(SpectrumTest, SpectraFollowTheOutputPinsSwappedDuringAStream)
{
    LinkOutputs(2);
    Start(2);
    auto value = [](int c, std::uint32_t f) { return c == 0 ? Sine(10000, 6, f) : Sine(4000, 9, f); };
    Send(256, value);
    spectrum_->OutputPins()->Swap(0, 1);
    Send(256, value, 256);
    for (int output = 0; output < 2; ++output) {
        const auto spectra = Spectra(output);
        ASSERT_EQ(spectra.size(), 2u) << "output " << output;
        for (int w = 0; w < 2; ++w) {
            const int channel = w == 0 ? output : 1 - output;
            std::vector<double> window(256);
            for (std::uint32_t i = 0; i < 256; ++i)
                window[i] = value(channel, w * 256 + i);
            ExpectBins(spectra[w], DirectSpectrum(window));
        }
    }
}

TEST_F(SpectrumTest, OneKilohertzAtCdRatePeaksAtBinSix)
{
    std::vector<std::pair<int, double>> reports;
    spectrum_->SetOnFrequencyResult(
        TKRFrequencyEvent([&](platform::TObject*, int c, double f, double) { reports.emplace_back(c, f); }));
    Start(2);
    Send(256, [](int, std::uint32_t f) {
        return static_cast<std::int16_t>(std::lround(8000 * std::sin(2.0 * std::numbers::pi * 1000.0 * f / 44100.0)));
    });
    ASSERT_EQ(reports.size(), 2u);
    for (auto& report : reports)
        EXPECT_DOUBLE_EQ(report.second, 6 * 22050.0 / 128);
    EXPECT_DOUBLE_EQ(reports[0].second, 1033.59375);
    EXPECT_DOUBLE_EQ(spectrum_->Frequency(1), 1033.59375);
}

// A linked frequency pin alone makes its channel analysed and receives the
// peak frequency.
TEST_F(SpectrumTest, LinkedFrequencyPinReceivesThePeakFrequency)
{
    std::vector<double> values;
    auto* sink = Make<TGKRealSinkPin>(TGKRealChangeEvent([&](TGKPin*, double v) { values.push_back(v); }));
    ASSERT_TRUE(spectrum_->FrequencyOutputPins()->GetPin(1)->Connect(sink));
    Start(2);
    values.clear(); // what linking announced
    Send(512, [](int c, std::uint32_t f) { return c == 1 ? Sine(3000, 20, f) : Sine(3000, 4, f); });
    EXPECT_EQ(values, std::vector<double>(2, 20 * 22050.0 / 128));
    EXPECT_EQ(spectrum_->Frequency(0), 0.0); // channel 0 is neither linked nor reported
}

// A new Normalization applies at once, an Order written meanwhile only at
// the next start: the rebuilt transform keeps the running windows' length.
TEST_F(SpectrumTest, NormalizationChangedDuringAStreamKeepsTheWindowLength)
{
    LinkOutputs(1);
    Start(1);
    spectrum_->SetOrder(10);
    spectrum_->SetNormalization(TNZFourierNormalization::fnNone);
    auto value = [](int, std::uint32_t f) { return Sine(100, 7, f); };
    Send(256, value);
    const auto spectra = Spectra(0);
    ASSERT_EQ(spectra.size(), 1u);
    std::vector<double> window(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        window[i] = value(0, i);
    auto expected = DirectSpectrum(window);
    for (auto& bin : expected)
        bin *= 256.0;
    ExpectBins(spectra[0], expected);
}

TEST_F(SpectrumTest, DecibelsOfMagnitudesBelowOneReportFrequencyZero)
{
    std::vector<double> reported;
    spectrum_->SetOnFrequencyResult(
        TKRFrequencyEvent([&](platform::TObject*, int, double f, double) { reported.push_back(f); }));
    spectrum_->SetModedB(TKRdBMode::adbAmplitude);
    LinkOutputs(1);
    Start(1);
    auto value = [](int, std::uint32_t f) { return static_cast<std::int16_t>(f % 3 == 0 ? 1 : 0); };
    Send(256, value);
    const auto spectra = Spectra(0);
    ASSERT_EQ(spectra.size(), 1u);
    std::vector<double> window(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        window[i] = value(0, i);
    const auto magnitudes = DirectSpectrum(window);
    EXPECT_EQ(spectra[0][0], 0.0);
    for (std::size_t k = 1; k < magnitudes.size(); ++k) {
        ASSERT_LT(magnitudes[k], 1.0);
        if (magnitudes[k] > 1e-12) {
            EXPECT_NEAR(spectra[0][k], 20.0 * std::log10(magnitudes[k]), 1e-6) << "bin " << k;
        } else {
            EXPECT_LE(spectra[0][k], 20.0 * std::log10(1e-12)) << "bin " << k;
        }
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], 0.0);
}

TEST_F(SpectrumTest, MonoStreamLeavesTheSecondOutputEmptyAndItsQueryIgnored)
{
    LinkOutputs(2);
    Start(1);
    Send(512, [](int, std::uint32_t f) { return Sine(1000, 3, f); });
    EXPECT_EQ(Spectra(0).size(), 2u);
    EXPECT_TRUE(Spectra(1).empty());
    sinks_[1]->Notify(Ref<IGKNotifyOperation>(new TGKQueryStreamOperation));
    EXPECT_EQ(outputs_[1]->Count<TGKIgnoreStreamOperation>(), 1);
    sinks_[0]->Notify(Ref<IGKNotifyOperation>(new TGKQueryStreamOperation));
    EXPECT_EQ(outputs_[0]->Count<TGKIgnoreStreamOperation>(), 0);
}

TEST_F(SpectrumTest, OrderAndChannelCountAreLimited)
{
    const std::pair<int, int> orders[] = {{1, 2}, {2, 2}, {30, 30}, {40, 30}};
    for (auto [in, stored] : orders) {
        spectrum_->SetOrder(in);
        EXPECT_EQ(spectrum_->Order(), stored) << in;
    }
    const std::pair<int, int> counts[] = {{0, 1}, {-3, 1}, {40, 32}, {2, 2}};
    for (auto [in, stored] : counts) {
        spectrum_->SetCountChannels(in);
        EXPECT_EQ(spectrum_->CountChannels(), stored) << in;
        EXPECT_EQ(spectrum_->FrequencyOutputPins()->GetCount(), stored) << in;
    }
}

TEST_F(SpectrumTest, BuffersAfterAStopGiveNoSpectraUntilTheNextStart)
{
    LinkOutputs(1);
    Start(2);
    source_->Notify(Ref<IGKNotifyOperation>(new TGKStopOperation));
    auto value = [](int, std::uint32_t f) { return Sine(1000, 5, f); };
    Send(1024, value);
    EXPECT_TRUE(Spectra(0).empty());
    EXPECT_EQ(outputs_[0]->Count<TGKStopOperation>(), 1);
    Start(2);
    Send(1024, value);
    EXPECT_EQ(Spectra(0).size(), 4u);
}

TEST_F(SpectrumTest, SpacedWindowsAnalyseOneWindowAndSkipTheRest)
{
    // Buffers of uneven lengths so windows and gaps cross buffer borders.
    ExpectWindowsEvery(512, {100, 300, 700, 1000, 50});
}

// Windows every 128 samples over buffers shorter than what the pending
// window still needs: no sample is read beyond a buffer.
TEST_F(SpectrumTest, OverlappingWindowsJoinShortBuffersWithoutReadingPastThem)
{
    ExpectWindowsEvery(128, {300, 10, 5, 1, 60, 200, 128, 700, 3});
}

// A step written while a stream runs takes effect at the next start: the
// running stream keeps its windows, in both directions between back-to-back,
// overlapping and spaced windows, and the next stream takes the new step.
TEST_F(SpectrumTest, AStepChangedDuringAStreamTakesEffectAtTheNextStart)
{
    const std::pair<std::uint32_t, std::uint32_t> changes[] = {{0, 128},  {128, 0},    {0, 1000},
                                                               {1000, 0}, {128, 1000}, {1000, 128}};
    auto value = [](int, std::uint32_t f) { return static_cast<std::int16_t>((f * 53) % 2001 - 1000); };
    // Windows of 256 samples every AStep (0: back to back) that fit in AFrames.
    auto windows = [](std::uint32_t AStep, std::uint32_t AFrames) {
        return (AFrames - 256) / (AStep == 0 ? 256 : AStep) + 1;
    };
    LinkOutputs(1);
    std::size_t before = 0;
    for (auto [from, to] : changes) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        spectrum_->SetSamplingWindowStep(from);
        Start(1);
        std::uint32_t at = 0;
        for (int b = 0; b < 3; ++b, at += 1000)
            Send(1000, value, at);
        spectrum_->SetSamplingWindowStep(to);
        for (int b = 0; b < 3; ++b, at += 1000)
            Send(1000, value, at);
        auto received = Spectra(0);
        ASSERT_EQ(received.size() - before, windows(from, at));
        std::vector<double> last(256);
        const std::uint32_t lastStart = (windows(from, at) - 1) * (from == 0 ? 256 : from);
        for (std::uint32_t i = 0; i < 256; ++i)
            last[i] = value(0, lastStart + i);
        ExpectBins(received.back(), DirectSpectrum(last));
        source_->Notify(Ref<IGKNotifyOperation>(new TGKStopOperation));
        before = received.size();

        Start(1);
        for (at = 0; at < 3000; at += 1000)
            Send(1000, value, at);
        source_->Notify(Ref<IGKNotifyOperation>(new TGKStopOperation));
        received = Spectra(0);
        EXPECT_EQ(received.size() - before, windows(to, at));
        before = received.size();
    }
}

// Windows of 2^27 samples and more do not fit the buffers: the start says so
// with the order in its message and the analyser stays stopped until a
// start with an order that fits.
TEST_F(SpectrumTest, AnOrderTooLargeForTheBuffersIsRefusedAtTheStartAndTheNextStartAnalysesAgain)
{
    LinkOutputs(1);
    auto value = [](int, std::uint32_t f) { return Sine(1000, 5, f); };
    for (int order : {27, 30}) {
        spectrum_->SetOrder(order);
        std::string message;
        try {
            Start(1);
        } catch (const ENZException& e) {
            message = e.what();
        }
        EXPECT_NE(message.find("2^" + std::to_string(order) + " samples"), std::string::npos) << message;
        Send(1024, value);
        EXPECT_TRUE(Spectra(0).empty()) << order;
    }
    spectrum_->SetOrder(8);
    Start(1);
    Send(1024, value);
    EXPECT_EQ(Spectra(0).size(), 4u);
}

// Puts a fake in a bound entry point's variable for its scope, as start-up
// puts a library's function there, and the bound one back at its end.
template <class P>
class ReplacedEntry {
public:
    ReplacedEntry(P& AEntry, P AFake) : entry_(AEntry), bound_(AEntry) { AEntry = AFake; }
    ~ReplacedEntry() { entry_ = bound_; }
    ReplacedEntry(const ReplacedEntry&) = delete;
    ReplacedEntry& operator=(const ReplacedEntry&) = delete;

private:
    P& entry_;
    P bound_;
};

// Primitives that pass gCallsLeft calls to the bound ones, then fail as a
// library bound in their place would when memory is short.
int gCallsLeft = 0;
decltype(KRDispatcher::ippsFFTInitAlloc_R_64f) gBoundPlan = nullptr;
decltype(KRDispatcher::ippsFFTFwd_RToCCS_64f) gBoundTransform = nullptr;
decltype(NZBasicDispatcher::ippsMagnitude_64fc) gBoundMagnitudes = nullptr;

IppStatus FailingPlan(IppsFFTSpec_R_64f** ASpec, int AOrder, int AFlag, IppHintAlgorithm AHint)
{
    return gCallsLeft-- > 0 ? gBoundPlan(ASpec, AOrder, AFlag, AHint) : ippStsMemAllocErr;
}
IppStatus FailingTransform(const Ipp64f* ASrc, Ipp64f* ADst, const IppsFFTSpec_R_64f* ASpec, Ipp8u* AWork)
{
    return gCallsLeft-- > 0 ? gBoundTransform(ASrc, ADst, ASpec, AWork) : ippStsMemAllocErr;
}
IppStatus FailingMagnitudes(const Ipp64fc* ASrc, Ipp64f* ADst, int ALength)
{
    return gCallsLeft-- > 0 ? gBoundMagnitudes(ASrc, ADst, ALength) : ippStsMemAllocErr;
}

// A primitive of the analysis that fails sends no spectrum for its window;
// the spectra before it in the buffer still go out. The analyser stops until
// the next start, so the failure is reported once: a plan's at the start (to
// the start's sender, as a refused order is), a window's through the buffer's
// delivery (to the application's handler), naming the window length, the
// primitive and its status.
TEST_F(SpectrumTest, AFailedPrimitiveSendsNoSpectrumStopsTheAnalyserAndIsReportedOnce)
{
    LinkOutputs(1);
    gBoundPlan = KRDispatcher::ippsFFTInitAlloc_R_64f;
    gBoundTransform = KRDispatcher::ippsFFTFwd_RToCCS_64f;
    gBoundMagnitudes = NZBasicDispatcher::ippsMagnitude_64fc;
    enum class Failing { plan, transform, magnitudes };
    struct Case {
        Failing primitive;
        int passing; // calls that succeed first: the spectra that go out
        const char* message;
    };
    const Case cases[] = {
        {Failing::plan, 0, "2^8 samples: the transform's plan failed with status -9."},
        {Failing::transform, 0, "2^8 samples: the transform failed with status -9."},
        {Failing::transform, 2, "2^8 samples: the transform failed with status -9."},
        {Failing::magnitudes, 3, "2^8 samples: the magnitudes failed with status -9."},
    };
    auto value = [](int, std::uint32_t f) { return Sine(1000, 5, f); };
    std::size_t before = 0;
    for (const Case& c : cases) {
        testsupport::HandledExceptions handled;
        std::vector<std::string> reports;
        gCallsLeft = c.passing;
        {
            std::optional<ReplacedEntry<decltype(gBoundPlan)>> plan;
            std::optional<ReplacedEntry<decltype(gBoundTransform)>> transform;
            std::optional<ReplacedEntry<decltype(gBoundMagnitudes)>> magnitudes;
            if (c.primitive == Failing::plan) plan.emplace(KRDispatcher::ippsFFTInitAlloc_R_64f, FailingPlan);
            if (c.primitive == Failing::transform)
                transform.emplace(KRDispatcher::ippsFFTFwd_RToCCS_64f, FailingTransform);
            if (c.primitive == Failing::magnitudes)
                magnitudes.emplace(NZBasicDispatcher::ippsMagnitude_64fc, FailingMagnitudes);
            try {
                Start(1);
            } catch (const ENZException& e) {
                reports.emplace_back(e.what());
            }
            Send(1024, value);
            Send(1024, value);
        }
        const auto delivered = handled.Messages();
        reports.insert(reports.end(), delivered.begin(), delivered.end());
        ASSERT_EQ(reports.size(), 1u) << c.message;
        EXPECT_NE(reports[0].find(c.message), std::string::npos) << reports[0];
        const auto spectra = Spectra(0);
        ASSERT_EQ(spectra.size() - before, static_cast<std::size_t>(c.passing)) << c.message;
        for (std::size_t w = before; w < spectra.size(); ++w) {
            std::vector<double> window(256);
            for (std::uint32_t i = 0; i < 256; ++i)
                window[i] = value(0, static_cast<std::uint32_t>((w - before) * 256 + i));
            ExpectBins(spectra[w], DirectSpectrum(window));
        }
        before = spectra.size();
    }
    // The next start analyses again.
    Start(1);
    Send(1024, value);
    EXPECT_EQ(Spectra(0).size() - before, 4u);
}

// Spectra a receiver lets go of are filled again for later ones; what a
// receiver keeps (the buffer itself, or a copy sharing its data) stays as it
// was sent. The receiver reads every spectrum while it is delivered, keeps
// every third buffer and a copy of every fifth, and lets the rest go.
TEST_F(SpectrumTest, SpectraLetGoAreFilledAgainAndKeptOnesStayAsSent)
{
    std::vector<std::vector<double>> seen;
    std::vector<std::pair<std::size_t, Ref<INZData>>> kept;
    auto* sink = Make<TNZGKRealSinkPin>(
        nullptr, [&](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Operation, TGKNotifyState) {
            if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Operation)) {
                auto real = TNZRealBuffer::CreateUniversal(supplied->Buffer);
                const std::size_t index = seen.size();
                seen.emplace_back(real->Read(), real->Read() + real->GetSize());
                if (index % 3 == 0) kept.emplace_back(index, supplied->Buffer);
                if (index % 5 == 0) kept.emplace_back(index, supplied->Buffer->MakeCopy());
            }
            return TGKNotifyResult{};
        });
    ASSERT_TRUE(spectrum_->OutputPins()->GetPin(0)->Connect(sink));
    Start(1);
    auto value = [](int, std::uint32_t f) { return static_cast<std::int16_t>((f * 37 + f * f % 97) % 3001 - 1500); };
    for (std::uint32_t b = 0; b < 8; ++b)
        Send(1024, value, b * 1024);
    ASSERT_EQ(seen.size(), 32u);
    std::vector<std::vector<double>> expected;
    for (std::size_t w = 0; w < seen.size(); ++w) {
        std::vector<double> window(256);
        for (std::uint32_t i = 0; i < 256; ++i)
            window[i] = value(0, static_cast<std::uint32_t>(w * 256 + i));
        expected.push_back(DirectSpectrum(window));
        ExpectBins(seen[w], expected.back());
    }
    for (auto& [index, data] : kept) {
        auto real = TNZRealBuffer::CreateUniversal(data);
        ExpectBins(std::vector<double>(real->Read(), real->Read() + real->GetSize()), expected[index]);
    }
}

} // namespace
} // namespace analyser_test

namespace analyser_test {
namespace {

// A splitter that records what it extracts, normalising when asked.
class TRecordingSplitter : public TKRCommonSplitter {
public:
    using TKRCommonSplitter::TKRCommonSplitter;

    bool Normalize = false;
    bool Needed = false;
    std::vector<std::pair<int, std::vector<double>>> Extracted;

protected:
    TGKBasicPin* CreateOutputPin() override { return platform::Create<TNZGKRealSourcePin>(this, FLock, nullptr); }
    void StartStream(const TKRWaveFormatExtensible* AWaveFormat) override { FWaveFormat = *AWaveFormat; }
    bool GetChannelNeeded(int) override { return Needed; }
    bool GetNormalizeSamples() override { return Normalize; }
    void ProcessChannel(int AChannel, const Ref<TNZRealBuffer>& ABuffer) override
    {
        Extracted.emplace_back(AChannel, std::vector<double>(ABuffer->Read(), ABuffer->Read() + ABuffer->GetSize()));
    }
};

using SplitterTest = streams_test::StreamsTest;

TEST_F(SplitterTest, EightBitSamplesAreCentredAndOptionallyScaled)
{
    auto* splitter = platform::Create<TRecordingSplitter>(nullptr);
    auto* source = Make<TKRGKAudioSourcePin>(nullptr, nullptr);
    ASSERT_TRUE(source->Connect(splitter->InputPin()));
    TKRWaveFormatExtensible format{};
    FillWaveFormat(format, 8000, 8, 2, 3);
    source->Notify(Ref<IGKNotifyOperation>(new TGKStartWaveOperation(&format, false)));
    const std::uint8_t frames[] = {127, 255, 0, 128};
    auto send = [&] { source->SubmitBuffer(TKRAudioBuffer::CreateData(frames, 8000, 8, 2, 2)); };

    send(); // no output linked and no channel needed: nothing extracted
    EXPECT_TRUE(splitter->Extracted.empty());

    splitter->Needed = true;
    send();
    splitter->Normalize = true;
    send();
    const std::vector<std::pair<int, std::vector<double>>> expected = {
        {0, {0.0, -127.0}}, {1, {128.0, 1.0}}, {0, {0.0, -127.0 / 128}}, {1, {1.0, 1.0 / 128}}};
    EXPECT_EQ(splitter->Extracted, expected);
    EXPECT_EQ(-127.0 / 128, -0.9921875);
    platform::Free(splitter);
}

TEST_F(SplitterTest, SixteenBitSamplesOfEveryChannelAndLengthAreExtractedExactly)
{
    // Lengths on both sides of the four- and eight-frame steps of the
    // two-channel path (eight where the processor has AVX2, four after them);
    // one and three channels take the plain loop. The extremes of the range
    // and values with either byte's top bit set are among the samples.
    struct Case {
        int channels;
        std::uint32_t frames;
    };
    const Case cases[] = {{2, 1}, {2, 3}, {2, 4}, {2, 5}, {2, 8}, {2, 12}, {2, 15}, {2, 17}, {2, 1027}, {1, 6}, {3, 7}};
    std::mt19937 random(16);
    std::uniform_int_distribution<int> any(-32768, 32767);
    for (const Case& c : cases) {
        for (const bool normalize : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.channels << " channels, " << c.frames << " frames" << (normalize ? ", normalised" : ""));
            auto* splitter = platform::Create<TRecordingSplitter>(nullptr);
            splitter->SetCountChannels(c.channels);
            splitter->Needed = true;
            splitter->Normalize = normalize;
            auto* source = Make<TKRGKAudioSourcePin>(nullptr, nullptr);
            ASSERT_TRUE(source->Connect(splitter->InputPin()));
            TKRWaveFormatExtensible format{};
            FillWaveFormat(format, 44100, 16, c.channels, (1 << c.channels) - 1);
            source->Notify(Ref<IGKNotifyOperation>(new TGKStartWaveOperation(&format, false)));
            std::vector<std::int16_t> samples(c.frames * c.channels);
            const std::int16_t fixed[] = {-32768, 32767, -1, 0, 255, -256, 128, -129};
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = i < std::size(fixed) ? fixed[i] : static_cast<std::int16_t>(any(random));
            std::vector<std::uint8_t> bytes(samples.size() * 2);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                bytes[2 * i] = static_cast<std::uint8_t>(samples[i] & 0xff);
                bytes[2 * i + 1] = static_cast<std::uint8_t>((samples[i] >> 8) & 0xff);
            }
            source->SubmitBuffer(TKRAudioBuffer::CreateData(bytes.data(), 44100, 16, c.channels, c.frames));
            std::vector<std::pair<int, std::vector<double>>> expected;
            for (int channel = 0; channel < c.channels; ++channel) {
                std::vector<double> column;
                for (std::uint32_t f = 0; f < c.frames; ++f) {
                    const double v = samples[f * c.channels + channel];
                    column.push_back(normalize ? v / 32768 : v);
                }
                expected.emplace_back(channel, column);
            }
            EXPECT_EQ(splitter->Extracted, expected);
            platform::Free(splitter);
        }
    }
}

} // namespace
} // namespace analyser_test
