#pragma once
// The few questions about files that the components ask beside opening them:
// what a name is (without following a link), a file's size, removing an old
// file before a new one is made in its place.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/files/open_failure.h"

namespace platform::files {

// True when APath names a symbolic link itself (the link is not followed).
bool IsSymbolicLink(const std::string& APath);

// Removes what APath names unless it is a directory; a symbolic link is
// removed itself, never its target. None when the name went, was not there
// or is a directory (the caller's create reports what stays in the way); else
// why the removal failed (PermissionDenied for a folder the user may not
// change, ReadOnly on a read-only file system).
TOpenFailure RemoveUnlessDirectory(const std::string& APath);

// The size of the open AFile in ASize when it is a regular file; false for
// anything else (a directory, a pipe, a device) and when it cannot be asked.
bool RegularFileSize(std::FILE* AFile, std::uint64_t& ASize);

} // namespace platform::files
