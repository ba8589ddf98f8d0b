#pragma once
// Loaders of the optional IPP 5.1 libraries and the three look-ups by name.
// RQIPPSLoader loads the signal and core libraries, RQIPPILoader the image and
// colour-conversion libraries. A library that cannot be loaded leaves its handle
// null without any message; every look-up into it then finds nothing, and the
// binding units keep their own implementations. Handles are written only during
// start-up on the main thread and only read afterwards.

#include "platform/loader/library_loader.h"

namespace RQIPPSLoader {

extern platform::LibraryHandle SignalLibrary; // "ipps-5.1.dll"
extern platform::LibraryHandle CoreLibrary;   // "ippcore-5.1.dll"

// The core library's processor type query, else the own one (which returns 0).
// Nothing in the system reads it.
extern int (*ippGetCpuType)();

// Start-up: loads the signal then the core library and binds ippGetCpuType.
void Initialize();
// Finalisation: frees the signal library. The core library stays loaded until the
// process ends.
void Finalize();

} // namespace RQIPPSLoader

namespace RQIPPILoader {

extern platform::LibraryHandle ImageLibrary;  // "ippi-5.1.dll"
extern platform::LibraryHandle ColourLibrary; // "ippcc-5.1.dll"

// Start-up: loads the image then the colour library.
void Initialize();
// Finalisation: frees the colour library, then the image library.
void Finalize();

} // namespace RQIPPILoader

namespace own {
int ippGetCpuType();
}

// The signal library's entry of that name, or nullptr.
void* GetIppsProcAddress(const char* name);
// The core library's entry of that name, or nullptr.
void* GetIppCoreProcAddress(const char* name);
// The image library's entry when it exports the name, else the colour library's,
// else nullptr.
void* GetIppiProcAddress(const char* name);
