#pragma once
// The vocabulary of the wave-output service: result codes, callback messages,
// header flags, the header record a caller hands to a device, the parsed wave
// format and a device's capabilities. The numeric values are the ones the
// system reports in its error messages and compares callback messages with.

#include <cstdint>
#include <string>

#include "platform/base/wave_format.h"

namespace platform::waveout {

using Result = std::uint32_t;

inline constexpr Result kNoError = 0;
inline constexpr Result kError = 1;
inline constexpr Result kBadDeviceId = 2;
inline constexpr Result kAllocated = 4;
inline constexpr Result kInvalidHandle = 5;
inline constexpr Result kNoDriver = 6;
inline constexpr Result kNoMemory = 7;
inline constexpr Result kInvalidFlag = 10;
inline constexpr Result kInvalidParam = 11;
inline constexpr Result kBadFormat = 32;
inline constexpr Result kStillPlaying = 33;
inline constexpr Result kUnprepared = 34;

// Callback messages.
inline constexpr std::uint32_t kMsgOpen = 955;
inline constexpr std::uint32_t kMsgClose = 956;
inline constexpr std::uint32_t kMsgDone = 957;

// The device id that asks for the mapper: the default device, converting formats.
inline constexpr std::uint32_t kWaveMapper = 0xFFFFFFFFu;

// Open flags.
inline constexpr std::uint32_t kCallbackNull = 0x00000;
inline constexpr std::uint32_t kCallbackFunction = 0x30000;
inline constexpr std::uint32_t kCallbackTypeMask = 0x70000;
inline constexpr std::uint32_t kAllowSync = 0x2;
inline constexpr std::uint32_t kMapped = 0x4;

// Header flags.
inline constexpr std::uint32_t kHeaderDone = 0x1;
inline constexpr std::uint32_t kHeaderPrepared = 0x2;
inline constexpr std::uint32_t kHeaderInQueue = 0x10;

// One block of samples given to a device. The caller owns the record and its
// data; between a successful Write and the done callback the device reads them.
struct WaveHeader {
    char* lpData = nullptr;
    std::uint32_t dwBufferLength = 0;
    std::uint32_t dwBytesRecorded = 0;
    std::uintptr_t dwUser = 0;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwLoops = 0;
    WaveHeader* lpNext = nullptr;
    std::uintptr_t reserved = 0;
};

// Handles are small numbers from the service's own table, never pointers, so a
// stale handle is refused rather than followed. 0 is never a valid handle.
using Handle = std::uint32_t;

// Called on a thread of the service, one message at a time and in order.
using Callback = void (*)(Handle handle, std::uint32_t message, void* instance, WaveHeader* header);

// A wave format as a device needs it: the fields platform::ReadWaveFormat
// reads and checks (platform/base/wave_format.h), in the device's terms.
struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t cbSize = 0;
    // The tag the samples are coded in (an extensible format's sub-format
    // tag); 0 when the record is malformed or names no standard sub-format.
    std::uint16_t codingTag = 0;
};

// The stored records' tags, under the service's names.
inline constexpr std::uint16_t kFormatPcm = kWaveFormatPcm;
inline constexpr std::uint16_t kFormatFloat = kWaveFormatIeeeFloat;
inline constexpr std::uint16_t kFormatExtensible = kWaveFormatExtensible;

enum class SampleType { Unsupported, U8, S16, S24, S32, F32, F64 };

// Reads a format record through platform::ReadWaveFormat: 18 bytes, plus the
// sub-format of an extensible one when cbSize announces it. Nothing beyond
// what cbSize announces is read.
WaveFormat ReadWaveFormat(const void* record);
// The sample layout a device can play, or Unsupported (unknown tag or sub-format,
// no channels, no rate, or a block size that does not match channels and bits).
SampleType SampleTypeOf(const WaveFormat& format);

// Product names are at most 31 characters, as the capabilities record holds 32.
inline constexpr std::size_t kMaxProductName = 31;

struct DeviceCaps {
    std::string productName;
    std::uint16_t channels = 2;
};

// Cuts a name to the product-name limit without splitting a UTF-8 character.
std::string CutProductName(const std::string& name);

} // namespace platform::waveout
