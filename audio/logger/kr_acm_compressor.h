#pragma once
// TKRAcmCompressor: converts the logger's PCM into a compressed wave format
// through the codec service. Codecs take only certain PCM forms, so up to
// three conversions are chained: the source to the PCM suggested for it, that
// PCM to the PCM suggested for the target, and that PCM to the target.
// Each step keeps the bytes of a partial block for its next call, and Flush
// drains every step at the end of the log, so a block codec loses nothing
// between buffers.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/acm/acm_stream.h"

class TKRAcmCompressor {
public:
    bool OpenCompressor(const void* AFromFormat, std::size_t AFromSize, const void* AToFormat, std::size_t AToSize);
    void CloseCompressor();
    // The compressed bytes of AInBytes source bytes; they stay valid until the next call.
    const std::vector<std::uint8_t>& CompressBuffer(const std::uint8_t* AIn, std::uint32_t AInBytes,
                                                    std::uint32_t& BytesUsed);
    // What the steps still hold, converted as the end of the stream.
    const std::vector<std::uint8_t>& Flush(std::uint32_t& BytesUsed);
    bool HasStreams() const { return static_cast<bool>(FSteps[2]); }
    // How many steps are open (1 or 3).
    int StepCount() const;

private:
    // One conversion of a step into ADest; the bytes produced.
    std::uint32_t ConvertStep(int AStep, const std::uint8_t* ASource, std::uint32_t ASourceBytes,
                              std::vector<std::uint8_t>& ADest, bool AEnd);
    const std::vector<std::uint8_t>& Run(const std::uint8_t* AIn, std::uint32_t AInBytes, std::uint32_t& BytesUsed,
                                         bool AEnd);

    std::unique_ptr<platform::acm::AcmStream> FSteps[3];
    bool FFirst[3] = {};
    bool FNeedsConvertion = false;
    std::vector<std::uint8_t> FCompressionBuffer1, FCompressionBuffer2;
};
