#pragma once
// TKRAudioPlayerSegment: the part of a file a player plays when the segment is
// enabled, from StartSample to StopSample (frames, both included). The two
// ends keep each other in order: a start above the stop raises the stop with
// it, a stop below the start lowers the start; negative values become 0.
// Older forms stored "StartFrame" and "StopFrame" as 32-bit integers; they are
// still read, through the same writers, and never written.

#include <cstdint>

#include "framework/components/rq_persistent.h"

class TKRAudioPlayerSegment : public TRQPersistent {
    PLATFORM_CLASS(TKRAudioPlayerSegment, TRQPersistent)
public:
    TKRAudioPlayerSegment() = default;
    TKRAudioPlayerSegment(platform::TPersistent* AOwnerProperty, const platform::Ref<IRQLock>& ALock)
        : TRQPersistent(AOwnerProperty, ALock)
    {}

    std::int64_t StartSample() const { return FStartSample; }
    void SetStartSample(std::int64_t AValue);
    std::int64_t StopSample() const { return FStopSample; }
    void SetStopSample(std::int64_t AValue);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }

    void DefineProperties(platform::TFiler& Filer) override;

protected:
    std::int64_t FStartSample = 0;
    std::int64_t FStopSample = 100;
    bool FEnabled = false;
};
