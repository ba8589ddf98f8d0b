/*
 * Publishes the segment's ends for streaming and sets them under FLock, moving the other end when
 * the two would cross. The older stored names go through the same setters, so values read from
 * them obey the same order.
 */
#include "audio/player/kr_audio_player_segment.h"

#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TKRAudioPlayerSegment::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TKRAudioPlayerSegment>("TKRAudioPlayerSegment")
            .Property("StartSample", &TKRAudioPlayerSegment::StartSample, &TKRAudioPlayerSegment::SetStartSample)
            .Property("StopSample", &TKRAudioPlayerSegment::StopSample, &TKRAudioPlayerSegment::SetStopSample)
            .Default(std::int64_t{100})
            .Property("Enabled", &TKRAudioPlayerSegment::Enabled, &TKRAudioPlayerSegment::SetEnabled)
            .Default(false)
            .Build();
    return info;
}

void TKRAudioPlayerSegment::SetStartSample(std::int64_t AValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!section) return;
    if (AValue < 0) AValue = 0;
    if (AValue != FStartSample) {
        FStartSample = AValue;
        // From 0 to 100, a start of 250 gives 250 to 250; a stop of 40 set after that gives 40 to
        // 40.
        if (FStopSample < AValue) FStopSample = AValue;
    }
}

void TKRAudioPlayerSegment::SetStopSample(std::int64_t AValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!section) return;
    if (AValue < 0) AValue = 0;
    if (AValue != FStopSample) {
        FStopSample = AValue;
        if (FStartSample > AValue) FStartSample = AValue;
    }
}

void TKRAudioPlayerSegment::DefineProperties(TFiler& Filer)
{
    TRQPersistent::DefineProperties(Filer);
    // The order of the two reads does not matter: from the defaults, start 500 then stop 800
    // passes through 500 to 500, stop first through 0 to 800, and both end at 500 to 800.
    Filer.DefineProperty(
        "StartFrame", [this](TReader& Reader) { SetStartSample(Reader.ReadInteger()); }, {}, false);
    Filer.DefineProperty(
        "StopFrame", [this](TReader& Reader) { SetStopSample(Reader.ReadInteger()); }, {}, false);
}
