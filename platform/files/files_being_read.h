#pragma once
// The files this process has open for reading, known by their identity (the
// device and inode a name leads to), not by name: one file may have several
// names (a hard link, a symbolic link), and a writer of the process that
// emptied such a file would destroy what its reader is reading. A writer asks
// before it changes anything and refuses, as an open for sole use is refused
// on a file that is open elsewhere.

#include <cstdint>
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

// Registers a file as being read under the name it was opened by, for as long
// as the object lives. Any thread.
class TFileBeingRead {
public:
    TFileBeingRead(const TFileIdentity& AIdentity, std::string AName);
    ~TFileBeingRead();
    TFileBeingRead(const TFileBeingRead&) = delete;
    TFileBeingRead& operator=(const TFileBeingRead&) = delete;
};

// The name a file of that identity is being read by (the earliest reader's),
// or none. Any thread.
std::optional<std::string> NameReadAs(const TFileIdentity& AIdentity);

// The name the file APath leads to is being read by, or none.
std::optional<std::string> NameReadAs(const std::string& APath);

} // namespace platform::files
