#pragma once
// Stand-in for the Windows library loader. Libraries are asked for by their
// Windows names ("ipps-5.1.dll"); one table maps each to the Linux file name
// that dlopen looks for in the usual system places. Only bare names are ever
// loaded: never a path and never the working directory, so nothing outside the
// installed libraries can be injected. A missing or broken library is simply
// absent (a null handle), without any message.

#include <string>
#include <string_view>

namespace platform {

using LibraryHandle = void*;

// The Linux file name for a Windows library name (case-insensitive), or an
// empty string when the name is unknown or not a bare file name.
std::string LinuxLibraryName(std::string_view windowsName);

// Adds or replaces a mapping; both names must be bare file names. Returns false
// (and changes nothing) otherwise. Tests use it to map fake libraries.
bool MapLibraryName(std::string_view windowsName, std::string_view linuxName);

LibraryHandle LoadLibrary(std::string_view windowsName);
// The entry point's address, or nullptr when the handle is null or the name is not exported.
void* GetProcAddress(LibraryHandle library, const char* name);
void FreeLibrary(LibraryHandle library);

} // namespace platform
