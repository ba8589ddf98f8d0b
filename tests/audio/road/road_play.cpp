#include "tests/audio/road/road_play.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <memory>

#include "audio/player/kr_wave_player.h"
#include "platform/classes/class_registry.h"
#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"
#include "tests/audio/road/road_rig.h"
#include "tests/data/threads/stepped_master_clock.h"
#include "tests/framework/event_loop.h"
#include "tests/support/eventually.h"
#include "tests/support/handled_exceptions.h"

namespace roadtest {

namespace {

using namespace platform::waveout;

// Master-clock ticks a buffer of 1024 frames takes at the road's rate.
constexpr std::int64_t kBufferTicks = (1024 * 10000000LL + kRate / 2) / kRate / 10000 + 1;

// The wave player with its file side's reads cut short: each read asks for
// no more than the next of a few counts, taken in turn, so the player's
// buffer filling must top every buffer up from further reads and hand out
// frames it read ahead, as it must when a file gives fewer frames than asked.
class TShortReadWavePlayer : public TKRWavePlayer {
    PLATFORM_CLASS(TShortReadWavePlayer, TKRWavePlayer)
public:
    using TKRWavePlayer::TKRWavePlayer;

    // Reads that gave fewer frames than asked while the file held more.
    int ShortReads() const { return FShortReads.load(); }

protected:
    std::int32_t ReadData(void* ABuffer, std::uint32_t ARoom, std::int32_t ACount) override
    {
        // Short of a buffer and of a top-up, a single frame; the larger ones
        // more than the file side reads ahead of the widest frames.
        static constexpr std::int32_t kCounts[] = {700, 1, 333, 1000, 90};
        const std::int32_t most = kCounts[FReads.fetch_add(1) % std::size(kCounts)];
        const std::int32_t got = TKRWavePlayer::ReadData(ABuffer, ARoom, std::min(ACount, most));
        if (most < ACount && got == most) ++FShortReads;
        return got;
    }

private:
    std::atomic<std::size_t> FReads{0};
    std::atomic<int> FShortReads{0};
};

const platform::TClassInfo& TShortReadWavePlayer::StaticClassInfo()
{
    static const platform::TClassInfo& info =
        platform::TClassBuilder<TShortReadWavePlayer>("TShortReadWavePlayer").Build();
    return info;
}

// The road's stored description, its player reading short when AReads says so.
std::string RoadFormReading(Reads AReads)
{
    std::string text = RoadForm();
    if (AReads == Reads::whole) return text;
    const std::string player = "object KRWavePlayer1: TKRWavePlayer\n";
    const std::size_t at = text.find(player);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the stored description has no KRWavePlayer1";
        return text;
    }
    platform::RegisterClasses<TShortReadWavePlayer>();
    return text.replace(at, player.size(), "object KRWavePlayer1: TShortReadWavePlayer\n");
}

} // namespace

Played Play(const Bytes& ADemo, int AFrames, Reads AReads)
{
    Played result;
    WorkingFolder folder;
    wavetest::WriteBytes("Demo.wav", ADemo);
    SteppedMasterClock clock;
    auto backend = std::make_shared<VirtualBackend>();
    const std::shared_ptr<Backend> previous = SetBackend(backend);
    {
        TStreamUnits units;
        RegisterRoadClasses();
        auto* form = platform::Create<TRoadForm>(nullptr);
        std::atomic<int> returned{0};
        {
            // A file the player refuses is refused as the description is
            // read: the player's message goes to the application's handler.
            const testsupport::HandledExceptions handled;
            platform::ReadComponentFromText(RoadFormReading(AReads), form);
            for (const std::string& message : handled.Messages())
                result.refusal += (result.refusal.empty() ? "" : "\n") + message;
        }
        auto* clockSink = platform::Create<TGKClockSinkPin>(form, TGKClockEvent([&](TGKPin*) { ++returned; }));
        if (result.refusal.empty()) {
            EXPECT_TRUE(clockSink->Connect(form->KRAudioOut1->ClockOutputPin()));
            const auto service = [&] {
                if (auto dev = backend->LastStream()) dev->PlayAll();
                QCoreApplication::processEvents();
            };
            const int buffers = (AFrames + 1023) / 1024;
            const auto ended = [&] { return !form->KRWavePlayer1->Enabled() && returned.load() == buffers; };
            for (std::int64_t tick = 0; tick < (buffers + 2) * kBufferTicks && !ended(); ++tick) {
                clock.Tick();
                service();
            }
            EXPECT_TRUE(ProcessUntil([&] {
                service();
                return ended();
            })) << returned.load()
                << " of " << buffers << " blocks played";
            testsupport::Eventually([&] { return form->NZScope1->Spectra(0) >= AFrames / 256; });
        }
        result.spectra = form->NZScope1 ? form->NZScope1->Spectra(0) : 0;
        result.lastSpectrum = form->NZScope1 ? form->NZScope1->LastSpectrum(0) : std::vector<double>{};
        if (auto* player = dynamic_cast<TShortReadWavePlayer*>(form->KRWavePlayer1))
            result.shortReads = player->ShortReads();
        platform::Free(clockSink);
        platform::Free(form);
    }
    if (auto dev = backend->LastStream()) result.sent = dev->Received();
    SetBackend(previous);
    result.output = wavetest::ReadBytes("Output.wav");
    return result;
}

Bytes ChunkOf(const Bytes& AFile, const char* AId)
{
    for (std::size_t at = 12; at + 8 <= AFile.size();) {
        std::uint32_t size;
        std::memcpy(&size, &AFile[at + 4], 4);
        if (std::memcmp(&AFile[at], AId, 4) == 0) {
            const std::size_t end = std::min<std::size_t>(AFile.size(), at + 8 + size);
            return Bytes(AFile.begin() + static_cast<std::ptrdiff_t>(at + 8),
                         AFile.begin() + static_cast<std::ptrdiff_t>(end));
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

} // namespace roadtest
