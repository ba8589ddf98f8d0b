/*
 * Gives words for the errno of a failed write, and has SIGXFSZ ignored.
 */
#include "platform/files/write_failure.h"

#include <cerrno>
#include <csignal>

namespace platform::files {

std::string WriteFailureReason(int AError)
{
    switch (AError) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EFBIG: return "the file reached the largest size allowed";
    case EROFS: return "the file system is read-only";
    case EIO: return "the disk could not be written";
    default: return {};
    }
}

// The setting holds for the whole process, and a later handler for SIGXFSZ would replace it.
void FailWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace platform::files
