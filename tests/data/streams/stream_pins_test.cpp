// Stream pins: replay of the last start (and, for audio, the last resume) to
// sinks linked later, a stop on unlink, the send function's rate division,
// the buffer converters placed inside links, and runs of buffers handed over.
#include "tests/data/streams_fixture.h"

#include "data/audio/audio_buffer.h"
#include "data/buffers/block_buffer.h"
#include "data/buffers/complex_buffer.h"
#include "platform/base/format_settings.h"
#include "data/streams/text_converters.h"
#include "framework/types/typed_pins_source.h"
#include "data/buffers/integer_buffer.h"
#include "data/buffers/real_matrix_buffer.h"
#include "tests/support/handled_exceptions.h"
#include "tests/support/user_locale.h"

using platform::Ref;

namespace streams_test {
namespace {

// Registers the binary format, which none of the sources linked to it in these tests offers. A
// link therefore succeeds only if a converter is placed in between.
class TBinarySinkPin : public TNZGKSinkPin, public virtual IGKNZBinaryStream {
public:
    TBinarySinkPin(platform::TComponent* AOwner, Ref<IGKLock> ALock, TNZOperationEvent AEvent)
        : TNZGKSinkPin(AOwner, std::move(ALock), std::move(AEvent))
    {
        AddBufferType(IGKNZBinaryStream::IID);
    }
};

// Receives what the real-to-matrix converter makes. It is a local class like the binary sink, with
// the format registered in the constructor so that it is known before Connect is called.
class TMatrixSinkPin : public TNZGKSinkPin, public virtual IGKNZRealMatrixStream {
public:
    TMatrixSinkPin(platform::TComponent* AOwner, Ref<IGKLock> ALock, TNZOperationEvent AEvent)
        : TNZGKSinkPin(AOwner, std::move(ALock), std::move(AEvent))
    {
        AddBufferType(IGKNZRealMatrixStream::IID);
    }
};

// The family has no complex source pin of its own; components offer the
// format through the base pin.
class TComplexSourcePin : public TNZGKSourcePin, public virtual IGKNZComplexStream {
public:
    // Takes two locks where the sinks take one lock and an event: the base source pin wants a
    // second one for its input side. The tests pass null for both.
    TComplexSourcePin(platform::TComponent* AOwner, Ref<IGKLock> ALock, Ref<IGKLock> AInputLock)
        : TNZGKSourcePin(AOwner, std::move(ALock), std::move(AInputLock))
    {
        AddBufferType(IGKNZComplexStream::IID);
    }
};

using StreamPins = StreamsTest;

// Three sinks are linked at different moments to one source: before the start, while the stream
// runs, and after the stop. Comparing what the last two recorded shows which operations the source
// keeps for newcomers.
TEST_F(StreamPins, StartIsReplayedToALateLinkAndForgottenAfterAStop)
{
    auto* source = Make<TNZGKRealSourcePin>(nullptr, nullptr);
    Recorder &early = NewRecorder(), &late = NewRecorder(), &afterStop = NewRecorder();
    auto* first = Make<TNZGKRealSinkPin>(nullptr, early.Event());
    ASSERT_TRUE(source->Connect(first));
    source->Notify(NewOperation<TGKStartSampleRateOperation>(44100.0));
    source->SubmitBuffer(TNZRealBuffer::CreateValue(1.0, 4));

    auto* second = Make<TNZGKRealSinkPin>(nullptr, late.Event());
    ASSERT_TRUE(source->Connect(second));
    // Exactly one operation: the start is replayed, but the buffer submitted before this link is
    // not. A source that also kept its last buffer would give 2 here.
    ASSERT_EQ(late.Ops.size(), 1u);
    ASSERT_NE(late.At<TGKStartSampleRateOperation>(0), nullptr);
    EXPECT_EQ(late.At<TGKStartSampleRateOperation>(0)->SampleRate, 44100.0);

    // Stop must clear the stored start. Otherwise the third sink would be told that a stream is
    // running when nothing will follow.
    source->Stop();
    auto* third = Make<TNZGKRealSinkPin>(nullptr, afterStop.Event());
    ASSERT_TRUE(source->Connect(third));
    EXPECT_TRUE(afterStop.Ops.empty());
}

// No start is ever sent, so linking replays nothing and the recorders are empty until the unlink.
// The stop is thus owed to a sink even if it never heard a start.
TEST_F(StreamPins, UnlinkingDeliversOneStopToThatSinkOnly)
{
    auto* source = Make<TNZGKIntegerSourcePin>(nullptr, nullptr);
    Recorder &a = NewRecorder(), &b = NewRecorder();
    auto* sinkA = Make<TNZGKIntegerSinkPin>(nullptr, a.Event());
    auto* sinkB = Make<TNZGKIntegerSinkPin>(nullptr, b.Event());
    ASSERT_TRUE(source->Connect(sinkA));
    ASSERT_TRUE(source->Connect(sinkB));
    source->DisconnectFrom(sinkA);
    EXPECT_EQ(a.Count<TGKStopOperation>(), 1);
    // Together with the count above, this proves that the stop is the only thing the sink heard,
    // with no second stop and no other operation around it.
    EXPECT_EQ(a.Ops.size(), 1u);
    EXPECT_TRUE(b.Ops.empty());
}

TEST_F(StreamPins, AudioReplaysTheLastResumeButNoPause)
{
    auto* source = Make<TKRGKAudioSourcePin>(nullptr, nullptr);
    // Zeroed before it is filled, because the whole structure is compared byte by byte further
    // down and an unset byte would make that comparison meaningless.
    TKRWaveFormatExtensible format{};
    FillWaveFormat(format, 44100, 16, 2, 3);
    // The second argument is the paused flag, which has to survive the replay as part of the
    // stored start.
    source->Notify(NewOperation<TGKStartWaveOperation>(&format, true));
    source->Notify(NewOperation<TGKNZResumeOperation>());
    source->Notify(NewOperation<TGKNZPauseOperation>());
    Recorder& late = NewRecorder();
    auto* sink = Make<TKRGKAudioSinkPin>(nullptr, late.Event());
    ASSERT_TRUE(source->Connect(sink));
    // Three operations went out before the link and two come back: the start at index 0, then the
    // resume at index 1. The order matters, since a resume means nothing to a sink that has not
    // been started.
    ASSERT_EQ(late.Ops.size(), 2u);
    auto* start = late.At<TGKStartWaveOperation>(0);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->Paused);
    // 40 bytes is the full extensible wave format: the 18-byte basic header plus the 22 bytes that
    // its cbSize announces.
    EXPECT_EQ(std::memcmp(&start->WaveFormat, &format, 40), 0);
    EXPECT_NE(late.At<TGKNZResumeOperation>(1), nullptr);

    // One stop has to forget both stored operations. If only the start were dropped, the next sink
    // would receive a lone resume.
    source->Stop();
    Recorder& afterStop = NewRecorder();
    auto* other = Make<TKRGKAudioSinkPin>(nullptr, afterStop.Event());
    ASSERT_TRUE(source->Connect(other));
    EXPECT_TRUE(afterStop.Ops.empty());
}

TEST_F(StreamPins, StartWaveDefaultsAndTheShortFormat)
{
    // Without a format the operation fills in its own: 11024 samples a second at 4 bytes a frame
    // gives the 44096 bytes a second checked below, and mask 3 names the two front speakers.
    TGKStartWaveOperation none(nullptr, false);
    EXPECT_EQ(none.SampleRate, 11024.0);
    EXPECT_EQ(none.WaveFormat.Format.nAvgBytesPerSec, 44096u);
    EXPECT_EQ(none.WaveFormat.dwChannelMask, 3u);
    // A plain PCM header: 1 channel, 22050 Hz, 22050 bytes a second, 1 byte a frame, 8 bits, and
    // cbSize 0, so no extension follows it. The operation must widen it to the extensible form
    // itself.
    tWAVEFORMATEX pcm{1, 1, 22050, 22050, 1, 8, 0};
    auto op = TGKStartWaveOperation::CreateWave(10.5f, &pcm, false);
    auto* wave = OperationAs<TGKStartWaveOperation>(op);
    // The explicit rate wins over the 22050 in the header. 10.5 is exact in both float and double,
    // so comparing for equality is sound.
    EXPECT_EQ(wave->SampleRate, 10.5);
    EXPECT_EQ(wave->WaveFormat.Format.wFormatTag, 0xFFFE);
    EXPECT_EQ(wave->WaveFormat.Format.cbSize, 22);
    EXPECT_EQ(wave->WaveFormat.Samples.wValidBitsPerSample, 8);
    // One channel yields a mask with a single speaker bit, against 3 for the two-channel default.
    EXPECT_EQ(wave->WaveFormat.dwChannelMask, 1u);
}

TEST_F(StreamPins, SendFunctionDividesTheSampleRateByTheElementSize)
{
    Recorder &real = NewRecorder(), &ints = NewRecorder(), &complex = NewRecorder();
    auto* realSink = Make<TNZGKRealSinkPin>(nullptr, real.Event());
    auto* intSink = Make<TNZGKIntegerSinkPin>(nullptr, ints.Event());
    auto* complexSink = Make<TNZGKComplexSinkPin>(nullptr, complex.Event());
    // The rate counts bytes here, so a sink of 8-byte reals must see 44100 / 8 = 5512.5 and one of
    // 4-byte integers 44100 / 4 = 11025. Both divisors are powers of two, which keeps the
    // quotients exact.
    auto start = NewOperation<TGKStartSpectrumOperation>(44100.0);
    // The send function is called directly with no source pin, so the outcome depends only on the
    // stream type and the operation.
    NZStreamSend(nullptr, realSink, &IGKNZRealStream::IID, start, {});
    NZStreamSend(nullptr, intSink, &IGKNZIntegerStream::IID, start, {});
    NZStreamSend(nullptr, complexSink, &IGKNZComplexStream::IID, start, {});
    ASSERT_EQ(real.Ops.size(), 1u);
    EXPECT_EQ(real.At<TGKStartSampleRateOperation>(0)->SampleRate, 44100.0 / 8);
    EXPECT_EQ(real.At<TGKStartSpectrumOperation>(0), nullptr); // a plain sampled start
    EXPECT_EQ(ints.At<TGKStartSampleRateOperation>(0)->SampleRate, 44100.0 / 4);
    // For the complex format the very same operation object arrives, neither divided nor replaced
    // by a sampled start. The comparison is of handles, not of contents.
    EXPECT_EQ(complex.Ops[0], start);
}

TEST_F(StreamPins, AudioThroughConvertersArrivesAsBytesAndAsTheFirstChannel)
{
    auto* source = Make<TKRGKAudioSourcePin>(nullptr, nullptr);
    // Sent before either link exists, so each converter gets the start by replay. That puts it at
    // index 0 in both recorders and the buffer at index 1, which the lookups below rely on.
    source->Notify(NewOperation<TGKStartWaveOperation>(nullptr, false));
    Recorder &bytes = NewRecorder(), &reals = NewRecorder();
    auto* binary = Make<TBinarySinkPin>(nullptr, bytes.Event());
    auto* real = Make<TNZGKRealSinkPin>(nullptr, reals.Event());
    ASSERT_TRUE(source->Connect(binary));
    ASSERT_TRUE(source->Connect(real));
    // The start replayed through each converter arrives once, unchanged.
    EXPECT_EQ(bytes.Count<TGKStartWaveOperation>(), 1);
    EXPECT_EQ(reals.Count<TGKStartWaveOperation>(), 1);

    auto audio = TKRAudioBuffer::CreateSize(44100, 16, 2, 1024);
    for (int i = 0; i < 1024; ++i) {
        // The channels carry opposite signs, so a converter that picked the wrong one would give
        // -1000 instead of 1000 at sample 1000. All values fit in 16 bits.
        audio->SetSample(i, 0, i);
        audio->SetSample(i, 1, -i);
    }
    source->SubmitBuffer(audio);
    ASSERT_EQ(bytes.Count<TGKSuppliedBufferOperation>(), 1);
    auto block = platform::RefCast<INZBlockBuffer>(bytes.At<TGKSuppliedBufferOperation>(1)->Buffer);
    ASSERT_TRUE(block);
    // 1024 frames of 2 channels at 2 bytes make 4096 bytes, and the 40-byte wave format in front
    // of them makes 4136.
    EXPECT_EQ(block->GetByteSize(), 4136u);
    // The block begins with the format tag 0xFFFE, low byte first, which shows that the header
    // precedes the samples.
    EXPECT_EQ(block->Read()[0], 0xFE);
    EXPECT_EQ(block->Read()[1], 0xFF);
    auto left = platform::RefCast<INZRealBuffer>(reals.At<TGKSuppliedBufferOperation>(1)->Buffer);
    ASSERT_TRUE(left);
    ASSERT_EQ(left->GetSize(), 1024u);
    EXPECT_EQ(left->GetItem(1000), 1000.0);
    // Called here rather than left to TearDown, because the stops it causes are what is checked
    // next. It empties the fixture's pin list, so the later call from TearDown finds nothing to
    // free twice.
    FreePins();
    // Freeing the pins unlinks them: a sink behind a converter is stopped (by
    // the chain, and again by the converter's own output when that unlinks it).
    EXPECT_GE(bytes.Count<TGKStopOperation>(), 1);
}

TEST_F(StreamPins, EveryBufferConverterPairLinks)
{
    // One source, one sink of another format, a buffer to send, and the concrete class expected at
    // the far end. The pins are owned by the fixture's form and list, not by this table.
    struct Pair {
        const char* name;
        TNZGKSourcePin* source;
        TNZGKSinkPin* sink;
        Ref<INZData> buffer;
        const std::type_info& arrives;
    };
    Recorder* r[6];
    // The recorders live in a deque, which does not move its elements when it grows at the end, so
    // these pointers stay valid while further recorders are added.
    for (auto*& each : r)
        each = &NewRecorder();
    const std::int32_t ints[] = {3, -1};
    // Row i reports to r[i], and the checks after the loop pick rows 3 and 4 by number. A new row
    // belongs at the end, with the recorder array enlarged to match.
    const Pair pairs[] = {
        {"int->binary", Make<TNZGKIntegerSourcePin>(nullptr, nullptr), Make<TBinarySinkPin>(nullptr, r[0]->Event()),
         TNZIntegerBuffer::CreateData(ints, 2), typeid(TNZBlockBuffer)},
        {"real->binary", Make<TNZGKRealSourcePin>(nullptr, nullptr), Make<TBinarySinkPin>(nullptr, r[1]->Event()),
         TNZRealBuffer::CreateValue(1, 2), typeid(TNZBlockBuffer)},
        {"complex->binary", Make<TComplexSourcePin>(nullptr, nullptr), Make<TBinarySinkPin>(nullptr, r[2]->Event()),
         TNZComplexBuffer::CreateValue({1, 2}, 2), typeid(TNZBlockBuffer)},
        {"int->real", Make<TNZGKIntegerSourcePin>(nullptr, nullptr), Make<TNZGKRealSinkPin>(nullptr, r[3]->Event()),
         TNZIntegerBuffer::CreateData(ints, 2), typeid(TNZRealBuffer)},
        {"real->matrix", Make<TNZGKRealSourcePin>(nullptr, nullptr), Make<TMatrixSinkPin>(nullptr, r[4]->Event()),
         TNZRealBuffer::CreateValue(2, 4), typeid(TNZRealMatrixBuffer)},
        {"audio->int", Make<TKRGKAudioSourcePin>(nullptr, nullptr), Make<TNZGKIntegerSinkPin>(nullptr, r[5]->Event()),
         TKRAudioBuffer::CreateSize(8000, 8, 1, 3), typeid(TNZIntegerBuffer)},
    };
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        const Pair& p = pairs[i];
        ASSERT_TRUE(p.source->Connect(p.sink)) << p.name;
        p.source->SubmitBuffer(p.buffer);
        ASSERT_EQ(r[i]->Count<TGKSuppliedBufferOperation>(), 1) << p.name;
        // GetInstance leads from the interface to the object behind it, and typeid on the
        // dereferenced pointer then yields its dynamic class. Checking the interface alone could
        // not tell a converted buffer from another class offering the same interface.
        auto* arrived = r[i]->At<TGKSuppliedBufferOperation>(r[i]->Ops.size() - 1)->Buffer->GetInstance();
        EXPECT_EQ(typeid(*arrived), p.arrives) << p.name;
    }
    // No start was sent on these sources, so the buffer is the first operation recorded and stands
    // at index 0.
    auto real = platform::RefCast<INZRealBuffer>(r[3]->At<TGKSuppliedBufferOperation>(0)->Buffer);
    EXPECT_EQ(real->GetItem(0), 3.0);
    EXPECT_EQ(real->GetItem(1), -1.0);
    auto matrix = platform::RefCast<INZRealMatrixBuffer>(r[4]->At<TGKSuppliedBufferOperation>(0)->Buffer);
    // A flat run of 4 reals becomes one row of 4 columns, not 4 rows of one.
    EXPECT_EQ(matrix->GetRows(), 1);
    EXPECT_EQ(matrix->GetCols(), 4);
    FreePins();
}

TEST_F(StreamPins, FactoryTableKeepsTheFirstSampleSize)
{
    const auto* real = FindNZStreamType(IGKNZRealStream::IID);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->SampleSize, 8);
    EXPECT_EQ(real->CreateFunction(3)->GetSize(), 3u);
    const std::size_t before = NZStreamTypeCount();
    // Registers a known format a second time, with another size and a creator that returns an
    // empty handle, so that each kept or replaced field can be told apart.
    RegisterNZStreamType(IGKNZRealStream::IID, 99, [](std::int32_t) { return Ref<TNZGenericBuffer>(); }, {});
    // The entry is updated in place: no row is added, the size stays 8 instead of 99, but the new
    // creator takes over, which is why the last check gets an empty handle.
    EXPECT_EQ(NZStreamTypeCount(), before);
    EXPECT_EQ(FindNZStreamType(IGKNZRealStream::IID)->SampleSize, 8);
    EXPECT_FALSE(FindNZStreamType(IGKNZRealStream::IID)->CreateFunction(3));
}

TEST_F(StreamPins, SubmitBufferSwallowsAReceiversExceptionAndHandsItToTheApplication)
{
    // Set up before anything can throw, so that it is in place to collect what the pin passes on
    // to the application's handler.
    testsupport::HandledExceptions exceptions;
    auto* source = Make<TNZGKRealSourcePin>(nullptr, nullptr);
    int reached = 0;
    auto* sink =
        Make<TNZGKRealSinkPin>(nullptr,
                               [&reached](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Op,
                                          TGKNotifyState State) -> TGKNotifyResult {
                                   // The link itself is announced to this same event with
                                   // nsNewLink set. Throwing only for a supplied buffer without
                                   // that flag keeps Connect out of the experiment and lets
                                   // reached count true deliveries.
                                   if (!State.Contains(nsNewLink) && OperationAs<TGKSuppliedBufferOperation>(Op)) {
                                       ++reached;
                                       throw std::runtime_error("boom");
                                   }
                                   return {};
                               });
    ASSERT_TRUE(source->Connect(sink));
    EXPECT_NO_THROW(source->SubmitBuffer(TNZRealBuffer::CreateValue(1, 1)));
    EXPECT_EQ(reached, 1);
    // The exact list is compared, so the exception must be reported once: neither lost nor passed
    // on a second time.
    EXPECT_EQ(exceptions.Messages(), std::vector<std::string>{"boom"});
}

// One buffer handed over reaches the receivers as the sender's handle itself
// and leaves the sender's reference empty; a plain submission gives them a
// second handle on the same samples.
TEST_F(StreamPins, SubmitBufferHandsTheHandleOverOnlyWhenAsked)
{
    // Both ways of submitting run through the same checks, and handOver doubles as the expected
    // answer to whether the receiver got the sender's own handle.
    for (const bool handOver : {false, true}) {
        SCOPED_TRACE(handOver ? "handed over" : "submitted");
        auto* source = Make<TNZGKRealSourcePin>(nullptr, nullptr);
        Ref<INZData> received;
        auto* sink = Make<TNZGKRealSinkPin>(
            nullptr,
            [&](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Op, TGKNotifyState State) -> TGKNotifyResult {
                // Only a supplied buffer writes to received. That also matters at the end:
                // TearDown unlinks the pins after this local is gone, and the stop it delivers
                // must not touch it.
                if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Op);
                    supplied && !State.Contains(nsNewLink))
                    received = supplied->Buffer;
                return {};
            });
        ASSERT_TRUE(source->Connect(sink));
        // A second reference held by the test keeps the buffer alive and its address known after
        // sent has been moved from.
        const Ref<INZData> mine = TNZRealBuffer::CreateValue(7, 1);
        Ref<INZData> sent = mine;
        if (handOver)
            source->SubmitBuffer(std::move(sent), TGKHandOver{});
        else
            source->SubmitBuffer(sent);
        ASSERT_TRUE(received);
        EXPECT_EQ(received.get() == mine.get(), handOver);
        // Reading sent after the move is deliberate: an emptied reference is part of what a
        // hand-over promises, while a plain submission must leave it alone.
        EXPECT_EQ(sent.get(), handOver ? nullptr : mine.get());
        EXPECT_EQ(TNZRealBuffer::CreateUniversal(received)->Read()[0], 7.0);
    }
}

// A run of buffers hands the sender's handles over: the receivers get each
// handle itself (no second handle), the sender's slots of the submitted ones
// are empty afterwards, and those the sender's go-on question held back stay
// in their slots, taking no reference with them.
TEST_F(StreamPins, SubmitBuffersHandsTheHandlesOverAndKeepsTheUnsent)
{
    struct Case {
        const char* Name;
        int Allowed;   // deliveries the go-on question lets through (-1: never asked)
        bool Linked;   // a sink is linked
        int Submitted; // what SubmitBuffers returns
    };
    // Submitted counts the buffers taken from the slots, not those received: with nobody linked
    // all 3 are still taken and the slots emptied.
    const Case cases[] = {
        {"all go", -1, true, 3},
        {"stopped after the first", 1, true, 1},
        {"stopped after two", 2, true, 2},
        {"nobody linked", -1, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* source = Make<TNZGKRealSourcePin>(nullptr, nullptr);
        // Raw pointers take no reference, so recording a delivery does not disturb the reference
        // counts checked at the end.
        std::vector<INZData*> received;
        auto* sink = Make<TNZGKRealSinkPin>(
            nullptr,
            [&](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Op, TGKNotifyState State) -> TGKNotifyResult {
                if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Op);
                    supplied && !State.Contains(nsNewLink))
                    received.push_back(supplied->Buffer.get());
                return {};
            });
        if (c.Linked) {
            ASSERT_TRUE(source->Connect(sink));
        }
        const Ref<INZData> mine[3] = {TNZRealBuffer::CreateValue(1, 1), TNZRealBuffer::CreateValue(1, 2),
                                      TNZRealBuffer::CreateValue(1, 3)};
        Ref<INZData> slots[3] = {mine[0], mine[1], mine[2]};
        // Ask is first put after a delivery, never before the first one, hence the start value
        // Allowed - 1. With 2 allowed, Left goes 1, 0 (go on), -1 (stop), and two buffers are out.
        // With 1 allowed the first question already says stop.
        struct GoOn {
            int Left;
            static bool Ask(void* self) { return --static_cast<GoOn*>(self)->Left >= 0; }
        } goOn{c.Allowed - 1};
        // An empty question means that the run is never interrupted, and goOn is then not used at
        // all.
        const TGKGoOn ask = c.Allowed < 0 ? TGKGoOn{} : TGKGoOn{&GoOn::Ask, &goOn};
        EXPECT_EQ(source->SubmitBuffers(slots, 3, ask), c.Submitted);
        const std::vector<INZData*> expected =
            c.Linked ? std::vector<INZData*>{mine[0].get(), mine[1].get(), mine[2].get()} : std::vector<INZData*>{};
        // The receivers must see the first Submitted handles in slot order, or nothing when no
        // sink is linked.
        EXPECT_EQ(received, std::vector<INZData*>(expected.begin(), expected.begin() + (c.Linked ? c.Submitted : 0)));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(slots[i].get(), i < c.Submitted ? nullptr : mine[i].get()) << i;
            // Only this test's own references are left: the operations and
            // the sender's slots took none away or along.
            EXPECT_EQ(mine[i]->RefCount(), i < c.Submitted ? 1 : 2) << i;
        }
    }
}

} // namespace
} // namespace streams_test

namespace streams_test {
namespace {

// Has only the string format to offer, so linking it to a real or a date source brings in a text
// converter.
class TStringSinkPin : public TNZGKSinkPin, public virtual IGKNZStringStream {
public:
    TStringSinkPin(platform::TComponent* AOwner, Ref<IGKLock> ALock, TNZOperationEvent AEvent)
        : TNZGKSinkPin(AOwner, std::move(ALock), std::move(AEvent))
    {
        AddBufferType(IGKNZStringStream::IID);
    }
};

TEST(FloatText, ClassLibraryShortestForm)
{
    struct Case {
        double value;
        const char* text;
    };
    // The table marks where the notation changes: 0.00001 is still written out but 1E-6 is not,
    // and 15 digits are still written out but 1E15, which needs 16, is not. One third is cut to 15
    // significant digits.
    for (const Case c : {Case{0, "0"}, Case{42, "42"}, Case{-2.5, "-2.5"}, Case{0.1, "0.1"}, Case{1e-5, "0.00001"},
                         Case{1e-6, "1E-6"}, Case{1.5e20, "1.5E20"}, Case{123456789012345.0, "123456789012345"},
                         Case{1e15, "1E15"}, Case{1.0 / 3, "0.333333333333333"}})
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
    // The separator is a setting outside this test, so it is put back at the end. The checks in
    // between are EXPECTs, which carry on after a failure and so cannot skip the restoring line.
    platform::SetDecimalSeparator(",");
    EXPECT_EQ(FloatToStr(-2.5), "-2,5");
    EXPECT_EQ(FloatToStr(1.5e20), "1,5E20");
    platform::SetDecimalSeparator(".");
}

using FloatTextInLocale = testsupport::EveryNumberLocale;

TEST_P(FloatTextInLocale, DigitsStayTheSeparatorFollows)
{
    struct Case {
        double value;
        const char* text;
    };
    // The expected texts are written with a point and passed through Shown, so one table serves
    // every locale the suite is run for.
    for (const Case c : {Case{-2.5, "-2.5"}, Case{0.1, "0.1"}, Case{1e-5, "0.00001"}, Case{1.5e20, "1.5E20"},
                         Case{123456789012345.0, "123456789012345"}, Case{1.0 / 3, "0.333333333333333"}})
        EXPECT_EQ(FloatToStr(c.value), Shown(c.text)) << c.text;
}

// A parameterized suite has no cases of its own; without this line the test above would not run
// under any locale.
INSTANTIATE_FOR_EVERY_NUMBER_LOCALE(FloatTextInLocale);

using TextConverters = StreamsTest;

TEST_F(TextConverters, RealValueArrivesAsText)
{
    Recorder& text = NewRecorder();
    auto* source = Make<TGKRealSourcePin>();
    auto* sink = Make<TStringSinkPin>(nullptr, text.Event());
    ASSERT_TRUE(source->Connect(sink));
    source->SetValue(2.5);
    ASSERT_EQ(text.Count<TGKSuppliedStringOperation>(), 1);
    // The last operation is the text. The ASSERT before it guarantees at least one entry; on an
    // empty list size() - 1 would wrap round and At would return null.
    EXPECT_EQ(text.At<TGKSuppliedStringOperation>(text.Ops.size() - 1)->Value, "2.5");
}

// Registers the date format without implementing a stream interface, so the test sends its value
// as an operation through Notify.
class TDateTimeSourcePin : public TNZGKSourcePin {
public:
    explicit TDateTimeSourcePin(platform::TComponent* AOwner) : TNZGKSourcePin(AOwner, nullptr, nullptr)
    {
        AddBufferType(IGKDateTimeStream::IID);
    }
};

TEST(DateTimeText, ProcessLocaleDateThenTimeUnlessMidnight)
{
    // In the C locale the short date is mm/dd/yy and the long time HH:MM:SS.
    struct Case {
        TDateTime value;
        const char* text;
    };
    const double day20261214 = 46370; // 1899-12-30 + 46370 days
    // The fraction counts forward from midnight even before day 0: -1.25 is day -1 at 06:00, not
    // 18:00 the day before. A tenth of a millisecond short of day 2 rounds up to it and shows no
    // time. Days 60 and 61 are 28 February and 1 March, as 1900 had no leap day.
    for (const Case c :
         {Case{day20261214, "12/14/26"}, Case{day20261214 + (15 * 3600 + 18 * 60 + 34) / 86400.0, "12/14/26 15:18:34"},
          Case{0, "12/30/99"}, Case{-1.25, "12/29/99 06:00:00"}, Case{2.0 - 0.0001 / 86400, "01/01/00"},
          Case{60, "02/28/00"}, Case{61, "03/01/00"}})
        EXPECT_EQ(DateTimeToStr(c.value), c.text) << c.value;
}

TEST_F(TextConverters, DateTimeValueArrivesAsText)
{
    Recorder& text = NewRecorder();
    auto* source = Make<TDateTimeSourcePin>();
    auto* sink = Make<TStringSinkPin>(nullptr, text.Event());
    ASSERT_TRUE(source->Connect(sink));
    // Half a day past day 46370 is noon, so the text must carry a time as well as the date.
    source->Notify(NewOperation<TGKSuppliedDateTimeOperation>(46370.5));
    ASSERT_EQ(text.Count<TGKSuppliedStringOperation>(), 1);
    EXPECT_EQ(text.At<TGKSuppliedStringOperation>(text.Ops.size() - 1)->Value, "12/14/26 12:00:00");
}

} // namespace
} // namespace streams_test
