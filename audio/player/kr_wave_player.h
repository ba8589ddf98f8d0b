#pragma once
// TKRWavePlayer: the player of wave files. Its file side (TKRWaveFileSource)
// opens the file's audio stream, passes integer PCM on as it is and decodes
// other formats to 16-bit PCM; this class starts the stream, negotiates who
// pumps it, reads frames on each tick and hands caption text, when the file
// has a caption stream, to OnCaptionText.
//
// A file or stream that cannot be opened is reported through OnError; unless
// the handler marks it handled, ENZException "%s - %u - %x" is raised on the
// thread that opened (the main thread).

#include <memory>
#include <string>

#include "audio/player/kr_common_player.h"
#include "audio/player/wave_file_source.h"
#include "data/common/nz_filter_types.h"

class TKRWavePlayer : public TKRCommonPlayer {
    PLATFORM_CLASS(TKRWavePlayer, TKRCommonPlayer)
public:
    explicit TKRWavePlayer(platform::TComponent* AOwner);
    ~TKRWavePlayer() override;

    TNZTextCaptionEvent OnCaptionText;
    TNZErrorEvent OnError() const { return FOnError; }
    void SetOnError(TNZErrorEvent Value);

    // The file side, for looking at what was opened.
    const TKRWaveFileSource& Source() const { return FSource; }

protected:
    void OpenFile() override;
    void CloseFile() override;
    void StartPlaying(bool ARestart) override;
    void ResetPosition() override;
    std::int32_t ReadData(void* ABuffer, std::uint32_t ARoom, std::int32_t ACount) override;
    void ProcessCaptions() override;
    void ReportError(const std::string& AText, std::int32_t ACode);

private:
    TKRWaveFileSource FSource;
    TNZErrorEvent FOnError;
    std::int32_t FOldTextStart = -1;
};
