/*
 * Chains codec streams so that the bytes one step produces are the input of the next. Opening
 * decides between one direct stream and three, and a failed open leaves every slot closed. The
 * direct stream uses slot 2, which is also the last step of the chain, so that slot alone tells
 * whether the compressor is open. Converting and flushing share one path and differ only in the
 * end flag, and both leave their result in the first buffer.
 */
#include "audio/logger/kr_acm_compressor.h"

#include <cstring>

#include "platform/acm/codec_formats.h"
#include "platform/base/wave_format.h"

namespace acm = platform::acm;

namespace {

// The PCM the codec service suggests for AFormat.
bool SuggestPcm(const void* AFormat, std::size_t ASize, platform::WaveFormatEx& APcm)
{
    // Only the tag is filled in; the rest is zero for the service to choose.
    APcm = {};
    APcm.wFormatTag = platform::kWaveFormatPcm;
    return acm::SuggestFormat(AFormat, ASize, &APcm, sizeof APcm, acm::kSuggestTag) == acm::kOk;
}

} // namespace

bool TKRAcmCompressor::OpenCompressor(const void* AFromFormat, std::size_t AFromSize, const void* AToFormat,
                                      std::size_t AToSize)
{
    CloseCompressor();
    platform::WaveFormatEx a{}, b{};
    if (!SuggestPcm(AFromFormat, AFromSize, a) || !SuggestPcm(AToFormat, AToSize, b)) return false;
    // The block size catches a differing sample width when channels and rate agree: 16-bit stereo
    // has 4-byte blocks, 8-bit stereo 2-byte ones.
    FNeedsConvertion =
        !(a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec && a.nBlockAlign == b.nBlockAlign);
    bool ok = true;
    if (FNeedsConvertion) {
        ok = acm::AcmStream::Open(AFromFormat, AFromSize, &a, sizeof a, FSteps[0]) == acm::kOk &&
             acm::AcmStream::Open(&a, sizeof a, &b, sizeof b, FSteps[1]) == acm::kOk;
        ok = ok && acm::AcmStream::Open(&b, sizeof b, AToFormat, AToSize, FSteps[2]) == acm::kOk;
    } else {
        // The source goes to the target in one step.
        ok = acm::AcmStream::Open(AFromFormat, AFromSize, AToFormat, AToSize, FSteps[2]) == acm::kOk;
    }
    // A later step can fail after earlier ones have opened, so all slots are released together.
    if (!ok) CloseCompressor();
    return ok;
}

void TKRAcmCompressor::CloseCompressor()
{
    for (int i = 0; i < 3; ++i) {
        FSteps[i].reset();
        // Clearing the mark makes the next stream in this slot begin with the start flag again.
        FFirst[i] = false;
    }
}

int TKRAcmCompressor::StepCount() const { return (FSteps[0] ? 1 : 0) + (FSteps[1] ? 1 : 0) + (FSteps[2] ? 1 : 0); }

std::uint32_t TKRAcmCompressor::ConvertStep(int AStep, const std::uint8_t* ASource, std::uint32_t ASourceBytes,
                                            std::vector<std::uint8_t>& ADest, bool AEnd)
{
    acm::AcmStream* step = FSteps[AStep].get();
    // Every failure here returns 0, which the caller cannot tell from a step that merely produced
    // nothing yet.
    if (!step) return 0;
    std::uint32_t need = 0;
    if (step->Size(ASourceBytes, need, acm::kSizeSource) != acm::kOk) return 0;
    // The end of the stream may give a last block beyond the source's size.
    need += 4096;
    // The buffer only grows, so its size is room and not the amount of output; readers must go by
    // the returned count.
    if (ADest.size() < need) ADest.resize(need);
    acm::StreamHeader header;
    header.source = ASource;
    header.sourceLength = ASourceBytes;
    header.destination = ADest.data();
    header.destinationLength = static_cast<std::uint32_t>(ADest.size());
    unsigned flags = acm::kConvertBlockAlign;
    // Despite its name, the flag is true once the step has had its first call. It is set before
    // the conversion, so it stays set if that call fails.
    if (!FFirst[AStep]) {
        flags |= acm::kConvertStart;
        FFirst[AStep] = true;
    }
    if (AEnd) flags |= acm::kConvertEnd;
    if (step->Convert(header, flags) != acm::kOk) return 0;
    return header.destinationLengthUsed;
}

const std::vector<std::uint8_t>& TKRAcmCompressor::Run(const std::uint8_t* AIn, std::uint32_t AInBytes,
                                                       std::uint32_t& BytesUsed, bool AEnd)
{
    BytesUsed = 0;
    if (FNeedsConvertion) {
        // Buffers 1 and 2 take turns; step 3 reads buffer 2 and writes buffer 1.
        const std::uint32_t n1 = ConvertStep(0, AIn, AInBytes, FCompressionBuffer1, AEnd);
        // The buffer's address is taken after step 1 has run, because the resize inside it may
        // move the storage. The step is called even when n1 is 0, so the end flag reaches it
        // during a flush.
        const std::uint32_t n2 = ConvertStep(1, FCompressionBuffer1.data(), n1, FCompressionBuffer2, AEnd);
        BytesUsed = ConvertStep(2, FCompressionBuffer2.data(), n2, FCompressionBuffer1, AEnd);
    } else {
        BytesUsed = ConvertStep(2, AIn, AInBytes, FCompressionBuffer1, AEnd);
    }
    return FCompressionBuffer1;
}

const std::vector<std::uint8_t>& TKRAcmCompressor::CompressBuffer(const std::uint8_t* AIn, std::uint32_t AInBytes,
                                                                  std::uint32_t& BytesUsed)
{
    return Run(AIn, AInBytes, BytesUsed, false);
}

const std::vector<std::uint8_t>& TKRAcmCompressor::Flush(std::uint32_t& BytesUsed)
{
    // Gives the conversion a valid source address to go with its zero length.
    static const std::uint8_t none = 0;
    return Run(&none, 0, BytesUsed, true);
}
