#pragma once
// The few questions about files that the components ask beside opening them:
// what a name is (without following a link), a file's size, removing an old
// file before a new one is made in its place.

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform::files {

// True when APath names a symbolic link itself (the link is not followed).
bool IsSymbolicLink(const std::string& APath);

// Removes what APath names unless it is a directory; a symbolic link is
// removed itself, never its target. Nothing happens when the name does not
// exist or the removal fails: the caller's create reports what stays in the way.
void RemoveUnlessDirectory(const std::string& APath);

// The size of the open AFile in ASize when it is a regular file; false for
// anything else (a directory, a pipe, a device) and when it cannot be asked.
bool RegularFileSize(std::FILE* AFile, std::uint64_t& ASize);

} // namespace platform::files
