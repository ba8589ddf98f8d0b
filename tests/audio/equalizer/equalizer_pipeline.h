/*
 * Sends 16-bit buffers from a source pin through an equaliser with five bands and keeps each
 * buffer the sink's callback receives, so a test can read the filtered samples back by index.
 * Start announces the stream format and comes before the first Send16, with the same rate and
 * channel count. The list of received buffers is shared between the delivering thread and the
 * test, so it is read and written under the mutex.
 */
#pragma once
// An equaliser between a test source pin and a recording sink pin, with the
// pin and stream-format units started as the program starts them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "audio/equalizer/kr_graphic_equalizer.h"
#include "data/streams/kr_audio_pins.h"
#include "data/streams/nz_operations.h"
#include "data/startup/system_units.h"

class EqualizerPipeline {
public:
    EqualizerPipeline()
    {
        source = platform::Create<TKRGKAudioSourcePin>(&form, nullptr, nullptr);
        sink = platform::Create<TKRGKAudioSinkPin>(
            &form, nullptr,
            [this](TGKBasicPin*, PDataTypeID, const platform::Ref<IGKNotifyOperation>& Op, TGKNotifyState State) {
                // The callback also hears about new links and may get an empty operation; neither
                // carries a buffer.
                if (State.Contains(nsNewLink) || !Op) return TGKNotifyResult{};
                // Other operations, such as the start of a stream, fail this cast and are not
                // counted as received.
                if (auto* supplied = dynamic_cast<TGKSuppliedBufferOperation*>(Op->Instance())) {
                    std::lock_guard lock(mutex);
                    received.push_back(platform::RefCast<IKRAudioBuffer>(supplied->Buffer));
                }
                return TGKNotifyResult{};
            });
        eq = platform::Create<TKRGraphicEqualizer>(&form);
        for (int i = 0; i < 5; ++i)
            eq->Channels()->Add();
        EXPECT_TRUE(source->Connect(eq->InputPin()));
        EXPECT_TRUE(eq->OutputPin()->Connect(sink));
    }
    ~EqualizerPipeline()
    {
        // The equaliser goes before the two pins it is connected to, and all three go while the
        // form and the units still exist.
        platform::Free(eq);
        platform::Free(sink);
        platform::Free(source);
    }

    void Start(std::int32_t rate, std::int32_t bits, std::int32_t channels)
    {
        // A buffer of zero frames, made only to have its wave format filled in.
        auto probe = TKRAudioBuffer::CreateSize(rate, bits, channels, 0);
        TKRWaveFormatExtensible format{};
        probe->GetWaveFormat(format);
        source->Notify(platform::Ref<IGKNotifyOperation>(new TGKStartWaveOperation(&format, false)));
    }
    platform::Ref<TKRAudioBuffer> Send16(const std::vector<std::int16_t>& samples, std::int32_t channels,
                                         std::int32_t rate = 44100)
    {
        auto buffer = TKRAudioBuffer::CreateData(samples.data(), rate, 16, channels,
                                                 static_cast<std::int32_t>(samples.size() / channels));
        source->SubmitBuffer(buffer);
        return buffer;
    }
    std::vector<std::int16_t> Samples16(std::size_t index)
    {
        std::lock_guard lock(mutex);
        // An index past the end throws instead of reading stray memory. The samples are copied out
        // while the lock is held.
        const auto& b = received.at(index);
        const auto* p = reinterpret_cast<const std::int16_t*>(b->Read());
        return std::vector<std::int16_t>(p, p + b->GetSize() * b->GetChannels());
    }
    std::size_t Received()
    {
        std::lock_guard lock(mutex);
        return received.size();
    }

    // Declared first, so the units are started before anything else here is built and outlast it
    // all.
    TStreamUnits units;
    platform::TComponent form{nullptr};
    TKRGKAudioSourcePin* source = nullptr;
    TKRGKAudioSinkPin* sink = nullptr;
    TKRGraphicEqualizer* eq = nullptr;
    std::mutex mutex;
    std::vector<IKRAudioBuffer::Ptr> received;
};
