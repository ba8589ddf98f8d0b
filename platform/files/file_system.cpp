/*
 * Asks about a name itself through lstat, or about an open file through fstat, with no state kept
 * between calls.
 */
#include "platform/files/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::files {

bool IsSymbolicLink(const std::string& APath)
{
    struct stat st {};
    return ::lstat(APath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TOpenFailure RemoveUnlessDirectory(const std::string& APath)
{
    // The tests below stop at the first that holds, so unlink runs just on an existing name that
    // is no directory.
    struct stat st {};
    // unlink removes a symbolic link itself and refuses a directory.
    if (::lstat(APath.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || ::unlink(APath.c_str()) == 0 || errno == ENOENT)
        return TOpenFailure::None;
    return OpenFailureOfError(errno);
}

bool RegularFileSize(std::FILE* AFile, std::uint64_t& ASize)
{
    struct stat info {};
    if (!AFile || ::fstat(::fileno(AFile), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    ASize = static_cast<std::uint64_t>(info.st_size);
    return true;
}

} // namespace platform::files
