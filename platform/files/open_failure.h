#pragma once
// Why a file could not be opened, or opened but could not be used as a wave
// file, in terms a user can act on. The components that open files add it to
// their own message, after their text.

#include <cstdint>
#include <string>

namespace platform::files {

enum class TOpenFailure : std::uint8_t {
    None,
    NotFound,         // no such file, or no such folder on the way to it
    PermissionDenied, // the system does not let this user open it so
    ReadOnly,         // marked read-only, or on a read-only file system
    Directory,
    NotRegular,           // a FIFO, a device or a socket: nothing a wave file can be read from or written to
    InUse,                // another process is writing it
    BeingRead,            // the same file as one this process is reading (under any name)
    BeingWritten,         // the same file as one this process is writing (under any name)
    LinkInReadOnlyFolder, // a symbolic link that its folder does not let be replaced by a file
    NotWave,              // opened, but neither a wave file nor an AVI file
    DamagedHeader,        // a wave or AVI file whose header cannot be read
    Rf64,                 // a wave file with 64-bit sizes (RF64 or BW64), which is not read
    OutOfMemory,          // the process ran out of memory while opening it
    Other,                // a failure with nothing more useful to say
};

// The reason as a message gives it ("no such file", ...); empty for None and Other.
std::string OpenFailureReason(TOpenFailure AFailure);

// " (reason)", to follow a message's own text; empty when there is no reason to give.
std::string ReasonSuffix(TOpenFailure AFailure);

// The same for a failure to open APath: a file refused as one being read or
// written says by which name ("the same file as Demo.wav").
std::string ReasonSuffix(TOpenFailure AFailure, const std::string& APath);

// The failure an open's system error number stands for.
TOpenFailure OpenFailureOfError(int AError);

} // namespace platform::files
