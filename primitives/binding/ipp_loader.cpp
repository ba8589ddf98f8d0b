/*
 * Keeps one handle for each optional library and resolves entry-point names against those handles.
 * The two loaders fill the handles at start-up, and the three look-ups read whatever a handle
 * holds at the moment of the call. Both loaders therefore have to run before any BindUnit() call.
 * A unit bound earlier finds nothing for its names and stays on its own implementations, because a
 * variable is not looked up again later. Finalisation belongs after the last call through a
 * variable bound to a library export.
 */
#include "primitives/binding/ipp_loader.h"

namespace RQIPPSLoader {

platform::LibraryHandle SignalLibrary = nullptr;
platform::LibraryHandle CoreLibrary = nullptr;
// Null until RQIPPSLoader::Initialize() has run and never null after it, since the own function
// fills in when the look-up fails.
int (*ippGetCpuType)() = nullptr;

void Initialize()
{
    SignalLibrary = platform::LoadLibrary("ipps-5.1.dll");
    CoreLibrary = platform::LoadLibrary("ippcore-5.1.dll");
    // This look-up reads CoreLibrary, so it has to follow the load above. With the handle still
    // null the own function would be bound even where the library is installed.
    auto* found = reinterpret_cast<int (*)()>(GetIppCoreProcAddress("ippGetCpuType"));
    ippGetCpuType = found ? found : &own::ippGetCpuType;
}

// Variables bound to this library's exports keep their addresses, because the units' Finalize()
// does not reset them. Nothing may call through them once the library is freed. ippGetCpuType is
// not affected, as its target lies in the core library or in this program.
void Finalize()
{
    // The core library is deliberately never freed.
    if (SignalLibrary) platform::FreeLibrary(SignalLibrary);
    // Clearing the handle makes a second Finalize() skip the free, and later look-ups see no
    // library instead of a stale handle.
    SignalLibrary = nullptr;
}

} // namespace RQIPPSLoader

namespace RQIPPILoader {

platform::LibraryHandle ImageLibrary = nullptr;
platform::LibraryHandle ColourLibrary = nullptr;

void Initialize()
{
    ImageLibrary = platform::LoadLibrary("ippi-5.1.dll");
    ColourLibrary = platform::LoadLibrary("ippcc-5.1.dll");
}

// As with the signal library, pointers already bound to image or colour exports are left as they
// are, so calls through them must have ended.
void Finalize()
{
    if (ColourLibrary) platform::FreeLibrary(ColourLibrary);
    ColourLibrary = nullptr;
    if (ImageLibrary) platform::FreeLibrary(ImageLibrary);
    ImageLibrary = nullptr;
}

} // namespace RQIPPILoader

namespace own {

int ippGetCpuType() { return 0; }

} // namespace own

void* GetIppsProcAddress(const char* name) { return platform::GetProcAddress(RQIPPSLoader::SignalLibrary, name); }

void* GetIppCoreProcAddress(const char* name) { return platform::GetProcAddress(RQIPPSLoader::CoreLibrary, name); }

// One "ippi" prefix covers two libraries, so the name alone does not tell which one exports it. A
// name exported by both resolves to the image library. If the image library did not load, the
// colour library is still asked, so either one can serve its names without the other.
void* GetIppiProcAddress(const char* name)
{
    if (void* entry = platform::GetProcAddress(RQIPPILoader::ImageLibrary, name)) return entry;
    return platform::GetProcAddress(RQIPPILoader::ColourLibrary, name);
}
