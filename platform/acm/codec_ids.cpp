#include "platform/acm/codec_ids.h"

#include <cstring>

namespace platform::acm {

bool CodecForTag(std::uint16_t tag, CodecChoice& c)
{
    switch (tag) {
    case kWaveFormatMsAdpcm: c = {AV_CODEC_ID_ADPCM_MS, "adpcm_ms", Packing::Blocks}; return true;
    case kWaveFormatImaAdpcm: c = {AV_CODEC_ID_ADPCM_IMA_WAV, "adpcm_ima_wav", Packing::Blocks}; return true;
    case kWaveFormatALaw: c = {AV_CODEC_ID_PCM_ALAW, "pcm_alaw", Packing::Frames}; return true;
    case kWaveFormatMuLaw: c = {AV_CODEC_ID_PCM_MULAW, "pcm_mulaw", Packing::Frames}; return true;
    case kWaveFormatGsm610: c = {AV_CODEC_ID_GSM_MS, "libgsm_ms", Packing::Blocks}; return true;
    case kWaveFormatMpegLayer3: c = {AV_CODEC_ID_MP3, "libmp3lame", Packing::Parsed}; return true;
    default: return false;
    }
}

int FramesPerBlock(const WaveFormatFields& f)
{
    const int block = f.head.nBlockAlign, channels = f.head.nChannels;
    switch (f.codingTag) {
    case kWaveFormatImaAdpcm:
        // A 4-byte header per channel, then 4-bit codes; the header holds one frame.
        return block > 4 * channels ? (block - 4 * channels) * 8 / (4 * channels) + 1 : 0;
    case kWaveFormatMsAdpcm:
        // A 7-byte header per channel holding two frames, then 4-bit codes.
        return block > 7 * channels ? (block - 7 * channels) * 2 / channels + 2 : 0;
    case kWaveFormatGsm610: return block == 65 ? 320 : 0;
    case kWaveFormatALaw:
    case kWaveFormatMuLaw: return 1;
    default: return 0;
    }
}

int FramesInPartialBlock(const WaveFormatFields& f, std::size_t bytes)
{
    const std::size_t channels = f.head.nChannels;
    if (bytes >= f.head.nBlockAlign) return 0;
    switch (f.codingTag) {
    case kWaveFormatImaAdpcm:
        // The header's frame, then eight frames for every four bytes of each channel.
        return bytes >= 4 * channels ? static_cast<int>((bytes - 4 * channels) / (4 * channels) * 8 + 1) : 0;
    case kWaveFormatMsAdpcm:
        // The header's two frames, then two frames for every byte of each channel.
        return bytes >= 7 * channels ? static_cast<int>((bytes - 7 * channels) * 2 / channels + 2) : 0;
    default: return 0;
    }
}

} // namespace platform::acm
