/*
 * Turns failures to open a file into text for a message: OpenFailureOfError maps an errno value to
 * a TOpenFailure, OpenFailureReason gives its words, and ReasonSuffix wraps them. Given a path,
 * ReasonSuffix first looks among the open files for the name the file is held under.
 */
#include "platform/files/open_failure.h"

#include <cerrno>
#include <optional>

#include "platform/base/reason_text.h"
#include "platform/files/open_files.h"

namespace platform::files {

std::string OpenFailureReason(TOpenFailure AFailure)
{
    switch (AFailure) {
    case TOpenFailure::NotFound: return "no such file";
    case TOpenFailure::PermissionDenied: return "permission denied";
    case TOpenFailure::ReadOnly: return "the file is read-only";
    case TOpenFailure::Directory: return "a folder, not a file";
    case TOpenFailure::NotRegular: return "not a regular file";
    case TOpenFailure::InUse: return "in use by another program";
    case TOpenFailure::BeingRead: return "the same file as one being read";
    case TOpenFailure::BeingWritten: return "the same file as one being written";
    case TOpenFailure::LinkInReadOnlyFolder: return "a symbolic link, which cannot be replaced in a read-only folder";
    case TOpenFailure::NotWave: return "not a wave file";
    case TOpenFailure::DamagedHeader: return "the file's header is damaged";
    case TOpenFailure::Rf64: return "an RF64 wave file, which this program does not read";
    case TOpenFailure::OutOfMemory: return "not enough memory";
    // Listed in place of a default, so that a compiler which checks switches over enums can point
    // out a new value without words.
    case TOpenFailure::None:
    case TOpenFailure::Other: break;
    }
    return {};
}

std::string ReasonSuffix(TOpenFailure AFailure) { return ReasonInParentheses(OpenFailureReason(AFailure)); }

std::string ReasonSuffix(TOpenFailure AFailure, const std::string& APath)
{
    if (AFailure == TOpenFailure::BeingRead || AFailure == TOpenFailure::BeingWritten) {
        const TFileUse heldFor = AFailure == TOpenFailure::BeingRead ? TFileUse::Reading : TFileUse::Writing;
        // If copy.wav is a hard link to an open Demo.wav, this finds Demo.wav. The file may have
        // been closed since the refusal; then the general words below are used.
        if (const std::optional<std::string> name = NameOpenAs(APath, heldFor))
            return ReasonInParentheses("the same file as " + *name);
    }
    return ReasonSuffix(AFailure);
}

TOpenFailure OpenFailureOfError(int AError)
{
    switch (AError) {
    case ENOENT:
    case ENOTDIR: return TOpenFailure::NotFound;
    case EACCES:
    case EPERM: return TOpenFailure::PermissionDenied;
    case EROFS:
    case ETXTBSY: return TOpenFailure::ReadOnly;
    case EISDIR: return TOpenFailure::Directory;
    // A FIFO without a reader, a device without its hardware.
    case ENXIO:
    case ENODEV: return TOpenFailure::NotRegular;
    // What a non-blocking lock attempt such as flock gives while another holder has the file.
    case EWOULDBLOCK: return TOpenFailure::InUse;
    default: return TOpenFailure::Other;
    }
}

} // namespace platform::files
