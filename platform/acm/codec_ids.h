#pragma once
// Which FFmpeg codec serves a wave-format tag, and how its data is cut into
// packets.

#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "platform/base/wave_format.h"

namespace platform::acm {

enum class Packing {
    Blocks, // one packet per block of nBlockAlign bytes (ADPCM, GSM)
    Frames, // any number of whole frames of nBlockAlign bytes (A-law, mu-law)
    Parsed, // packets found by the codec's parser (MPEG layer 3)
};

struct CodecChoice {
    AVCodecID decoder = AV_CODEC_ID_NONE;
    const char* encoder = nullptr; // FFmpeg encoder name
    Packing packing = Packing::Blocks;
};

// False for tags without a codec.
bool CodecForTag(std::uint16_t tag, CodecChoice& choice);

} // namespace platform::acm
