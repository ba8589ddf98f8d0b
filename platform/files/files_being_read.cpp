/*
 * Keeps a process-wide list of files being read, guarded by one mutex. A TFileBeingRead adds its
 * entry when made and takes it out when destroyed, and NameReadAs searches the list by device and
 * inode, so another name for the same file is recognised too.
 */
#include "platform/files/files_being_read.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::files {

namespace {

struct Reader {
    TFileIdentity identity;
    std::string name;
    const TFileBeingRead* owner;
};

std::mutex& ReadersMutex()
{
    static std::mutex m;
    return m;
}

// In the order the files were opened; a few entries at most.
std::vector<Reader>& Readers()
{
    static std::vector<Reader> readers;
    return readers;
}

TFileIdentity IdentityOf(const struct stat& AStat)
{
    return {static_cast<std::uint64_t>(AStat.st_dev), static_cast<std::uint64_t>(AStat.st_ino)};
}

} // namespace

bool IdentityOfDescriptor(int AFd, TFileIdentity& AIdentity)
{
    struct stat st {};
    if (::fstat(AFd, &st) != 0) return false;
    AIdentity = IdentityOf(st);
    return true;
}

bool IdentityOfPath(const std::string& APath, TFileIdentity& AIdentity)
{
    struct stat st {};
    if (::stat(APath.c_str(), &st) != 0) return false;
    AIdentity = IdentityOf(st);
    return true;
}

TFileBeingRead::TFileBeingRead(const TFileIdentity& AIdentity, std::string AName)
{
    std::lock_guard guard(ReadersMutex());
    Readers().push_back({AIdentity, std::move(AName), this});
}

TFileBeingRead::~TFileBeingRead()
{
    std::lock_guard guard(ReadersMutex());
    // Matched by owner and not by identity: when two readers have the same file open, one closing
    // leaves the other's entry in place.
    std::erase_if(Readers(), [this](const Reader& r) { return r.owner == this; });
}

std::optional<std::string> NameReadAs(const TFileIdentity& AIdentity)
{
    std::lock_guard guard(ReadersMutex());
    const auto& readers = Readers();
    const auto found =
        std::find_if(readers.begin(), readers.end(), [&](const Reader& r) { return r.identity == AIdentity; });
    if (found == readers.end()) return std::nullopt;
    return found->name;
}

std::optional<std::string> NameReadAs(const std::string& APath)
{
    TFileIdentity identity;
    if (!IdentityOfPath(APath, identity)) return std::nullopt;
    // The overload called here takes the lock; std::mutex is not recursive, so holding it here as
    // well would deadlock.
    return NameReadAs(identity);
}

} // namespace platform::files
