#pragma once
// The wave files this process has open, for reading or for writing, known by
// their identity (the device and inode a name leads to), not by name: one
// file may have several names (a hard link, a symbolic link). A writer of the
// process that emptied a file its reader reads would destroy what is being
// read, and a reader of a file its writer is making would read it half made:
// an open for one use is refused on a file the process has open for the
// other, as an open for sole use is refused on a file that is open elsewhere.
// Opens for the same use share a file (two readers; two writers are kept
// apart by the writers' own lock).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::files {

struct TFileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const TFileIdentity&) const = default;
};

// The identity of the file open as AFd; false when it cannot be asked.
bool IdentityOfDescriptor(int AFd, TFileIdentity& AIdentity);

// The identity of the file APath leads to, following symbolic links; false
// when there is none.
bool IdentityOfPath(const std::string& APath, TFileIdentity& AIdentity);

enum class TFileUse : std::uint8_t { Reading, Writing };

class TOpenFile;

// Registers the file of that identity as open for AUse under AName, unless
// the process has it open for the other use: then nothing is registered and
// the result is null. The check and the registration are one step, so of two
// opens for different uses racing on one file, one is refused. Throws
// std::bad_alloc when memory runs out, with nothing registered. Any thread.
std::unique_ptr<TOpenFile> HoldOpenFile(const TFileIdentity& AIdentity, std::string AName, TFileUse AUse);

// A file registered as open for one use under the name it was opened by, for
// as long as the object lives. Any thread.
class TOpenFile {
public:
    ~TOpenFile();
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;

private:
    friend std::unique_ptr<TOpenFile> HoldOpenFile(const TFileIdentity&, std::string, TFileUse);
    TOpenFile() = default;
};

// The name a file of that identity is open by for AUse (the earliest such
// open's), or none. Any thread.
std::optional<std::string> NameOpenAs(const TFileIdentity& AIdentity, TFileUse AUse);

// The name the file APath leads to is open by for AUse, or none.
std::optional<std::string> NameOpenAs(const std::string& APath, TFileUse AUse);

} // namespace platform::files
