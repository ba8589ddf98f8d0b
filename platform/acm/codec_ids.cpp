/*
 * Looks up a wave-format tag in a fixed switch, yielding the FFmpeg decoder id, the encoder name
 * and the way packets are cut.
 */
#include "platform/acm/codec_ids.h"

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
    // c keeps its earlier contents here, so a caller must check the result before using it.
    default: return false;
    }
}

} // namespace platform::acm
