#include "platform/files/open_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::files {

namespace {

struct Opener {
    TFileIdentity identity;
    std::string name;
    TFileUse use;
    const TOpenFile* owner;
};

std::mutex& OpenersMutex()
{
    static std::mutex m;
    return m;
}

// In the order the files were opened; a few entries at most.
std::vector<Opener>& Openers()
{
    static std::vector<Opener> openers;
    return openers;
}

// The earliest open of that file for that use; the caller holds the mutex.
const Opener* FindOpener(const TFileIdentity& AIdentity, TFileUse AUse)
{
    const auto& openers = Openers();
    const auto found = std::find_if(openers.begin(), openers.end(),
                                    [&](const Opener& o) { return o.identity == AIdentity && o.use == AUse; });
    return found == openers.end() ? nullptr : &*found;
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

TOpenFile::~TOpenFile()
{
    std::lock_guard guard(OpenersMutex());
    std::erase_if(Openers(), [this](const Opener& o) { return o.owner == this; });
}

std::unique_ptr<TOpenFile> HoldOpenFile(const TFileIdentity& AIdentity, std::string AName, TFileUse AUse)
{
    const TFileUse other = AUse == TFileUse::Reading ? TFileUse::Writing : TFileUse::Reading;
    // Made before the lock is taken, so that it is let go after the lock is
    // released, whether the open is refused or the list cannot grow: its
    // destructor takes the lock itself.
    std::unique_ptr<TOpenFile> held(new TOpenFile);
    std::lock_guard guard(OpenersMutex());
    if (FindOpener(AIdentity, other)) return nullptr;
    Openers().push_back({AIdentity, std::move(AName), AUse, held.get()});
    return held;
}

std::optional<std::string> NameOpenAs(const TFileIdentity& AIdentity, TFileUse AUse)
{
    std::lock_guard guard(OpenersMutex());
    if (const Opener* opener = FindOpener(AIdentity, AUse)) return opener->name;
    return std::nullopt;
}

std::optional<std::string> NameOpenAs(const std::string& APath, TFileUse AUse)
{
    TFileIdentity identity;
    if (!IdentityOfPath(APath, identity)) return std::nullopt;
    return NameOpenAs(identity, AUse);
}

} // namespace platform::files
