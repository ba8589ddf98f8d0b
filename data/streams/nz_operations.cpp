/*
 * Builds start-wave operations, which carry the wave format of a stream; both ways of making one
 * fall back to DefaultWaveFormat when no format is given.
 */
#include "data/streams/nz_operations.h"

#include <cstring>

TKRWaveFormatExtensible DefaultWaveFormat()
{
    TKRWaveFormatExtensible format{};
    FillWaveFormat(format, 11024, 16, 2, 3);
    return format;
}

TGKStartWaveOperation::TGKStartWaveOperation(const TKRWaveFormatExtensible* AWaveFormat, bool APaused)
    : TGKStartSampleRateOperation(AWaveFormat ? AWaveFormat->Format.nSamplesPerSec : 11024), Paused(APaused)
{
    WaveFormat = AWaveFormat ? *AWaveFormat : DefaultWaveFormat();
}

platform::Ref<IGKNotifyOperation> TGKStartWaveOperation::CreateWave(float ABufferRate, const tWAVEFORMATEX* AWaveFormat,
                                                                    bool APaused)
{
    // The private constructor keeps ABufferRate as the operation's rate, so it may differ from
    // nSamplesPerSec in the format.
    auto* op = new TGKStartWaveOperation(ABufferRate, APaused);
    if (!AWaveFormat) {
        op->WaveFormat = DefaultWaveFormat();
        return platform::Ref<IGKNotifyOperation>(op);
    }
    const tWAVEFORMATEX& f = *AWaveFormat;
    // The speaker mask sets one low bit per channel: 2 channels give (1 << 2) - 1 = 3. The & 31
    // bounds the shift, so 32 channels give 0.
    FillWaveFormat(op->WaveFormat, static_cast<std::int32_t>(f.nSamplesPerSec), f.wBitsPerSample, f.nChannels,
                   (TKRSpeakers{1} << (f.nChannels & 31)) - 1);
    // The given sizes stand even when they disagree with channels and bits.
    op->WaveFormat.Format.nAvgBytesPerSec = f.nAvgBytesPerSec;
    op->WaveFormat.Format.nBlockAlign = f.nBlockAlign;
    op->WaveFormat.Format.wBitsPerSample = f.wBitsPerSample;
    return platform::Ref<IGKNotifyOperation>(op);
}
