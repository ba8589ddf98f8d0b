#include "app/run_outcome.h"

#include <atomic>
#include <string>

#include "audio/logger/kr_wave_logger.h"
#include "audio/player/kr_wave_player.h"

namespace {

std::atomic<bool> gRunFailed{false};

// A handler already set keeps its say over Handled; the failure counts
// either way, handled or raised.
TNZErrorEvent NotingFailure(TNZErrorEvent AEarlier)
{
    return [earlier = std::move(AEarlier)](platform::TObject* Sender, const std::string& AText, std::int32_t ACode,
                                           bool& Handled) {
        NoteRunFailed();
        if (earlier) earlier(Sender, AText, ACode, Handled);
    };
}

} // namespace

void WatchFileFailures(TKRWavePlayer* APlayer, TKRWaveLogger* ALogger)
{
    if (APlayer) APlayer->SetOnError(NotingFailure(APlayer->OnError()));
    if (ALogger) ALogger->SetOnError(NotingFailure(ALogger->OnError()));
}

void NoteRunFailed() { gRunFailed.store(true); }

int RunExitCode() { return gRunFailed.load() ? 1 : 0; }
