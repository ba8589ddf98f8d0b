/*
 * Binds DirectX functions at run time through one shared loader. Each library's namespace owns a
 * global table of addresses, and its Library() object holds a span over that table, so Load and
 * Unload write straight into the globals. A non-null handle is the sole mark of a loaded library.
 * FYDirectShow has no loader and merely clears its table.
 */
#include "image/directx/directx_loaders.h"

#include "platform/loader/library_loader.h"

#include <algorithm>

bool DirectXLibrary::Load()
{
    // Repeated calls must not load again: one handle is kept and Unload frees it once, so a second
    // reference would never be released.
    if (IsLoaded()) return true;
    handle = platform::LoadLibrary(fileName);
    if (handle == nullptr) return false;
    // Names and entries pair by index, so both arrays need the same length and order. A missing
    // name other than the key does not fail the load, so test a slot before calling through it.
    for (std::size_t i = 0; i < names.size(); ++i)
        entries[i] = platform::GetProcAddress(handle, names[i]);
    // The handle is already set, so Unload both frees the library and clears the slots filled
    // above.
    if (entries[static_cast<std::size_t>(keyIndex)] == nullptr) {
        Unload();
        return false;
    }
    return true;
}

bool DirectXLibrary::Unload()
{
    if (!IsLoaded()) return true;
    platform::FreeLibrary(handle);
    // Addresses into a freed library must not be left behind, and the null handle keeps a second
    // Unload from freeing again.
    std::fill(entries.begin(), entries.end(), nullptr);
    handle = nullptr;
    return true;
}

namespace FYDirectDraw {
void* EntryPoints[9] = {};
namespace {
constexpr const char* kNames[9] = {"DirectDrawEnumerateA",   "DirectDrawEnumerateW",   "DirectDrawEnumerateW",
                                   "DirectDrawEnumerateExA", "DirectDrawEnumerateExW", "DirectDrawEnumerateExW",
                                   "DirectDrawCreate",       "DirectDrawCreateEx",     "DirectDrawCreateClipper"};
}
DirectXLibrary& Library()
{
    // Built on the first call, so it does not depend on the initialisation order of other files.
    // Key index 6 is DirectDrawCreate and must follow any change to kNames.
    static DirectXLibrary library{"ddraw.dll", kNames, 6, EntryPoints};
    return library;
}
bool IsDirectDrawLoaded() { return Library().IsLoaded(); }
bool LoadDirectDraw() { return Library().Load(); }
bool UnloadDirectDraw() { return Library().Unload(); }
// The result is dropped, so a failed load shows only through IsDirectDrawLoaded.
void Initialize() { LoadDirectDraw(); }
void Finalize() { UnloadDirectDraw(); }
} // namespace FYDirectDraw

namespace FYDirectSound {
void* EntryPoints[13] = {};
namespace {
constexpr const char* kNames[13] = {"DirectSoundCreate",
                                    "DirectSoundEnumerateW",
                                    "DirectSoundEnumerateA",
                                    "DirectSoundEnumerateW",
                                    "DirectSoundCaptureCreate",
                                    "DirectSoundCaptureEnumerateW",
                                    "DirectSoundCaptureEnumerateA",
                                    "DirectSoundCaptureEnumerateW",
                                    "DirectSoundCreate8",
                                    "DirectSoundCaptureCreate8",
                                    "DirectSoundFullDuplexCreate",
                                    "DirectSoundFullDuplexCreate",
                                    "GetDeviceID"};
}
DirectXLibrary& Library()
{
    // The key is DirectSoundCreate, so the library can count as loaded while slot 8,
    // DirectSoundCreate8, is empty.
    static DirectXLibrary library{"dsound.dll", kNames, 0, EntryPoints};
    return library;
}
bool IsDirectSoundLoaded() { return Library().IsLoaded(); }
bool LoadDirectSound() { return Library().Load(); }
bool UnloadDirectSound() { return Library().Unload(); }
void Initialize() { LoadDirectSound(); }
void Finalize() { UnloadDirectSound(); }
} // namespace FYDirectSound

namespace FYDirect3D9 {
void* EntryPoints[1] = {};
namespace {
constexpr const char* kNames[1] = {"Direct3DCreate9"};
}
DirectXLibrary& Library()
{
    // The sole name is also the key, so a loaded library means EntryPoints[0] is set.
    static DirectXLibrary library{"d3d9.dll", kNames, 0, EntryPoints};
    return library;
}
bool IsDirect3D9Loaded() { return Library().IsLoaded(); }
bool LoadDirect3D9() { return Library().Load(); }
bool UnloadDirect3D9() { return Library().Unload(); }
void Initialize() { LoadDirect3D9(); }
void Finalize() { UnloadDirect3D9(); }
} // namespace FYDirect3D9

namespace FYDirectShow {
void* Module1EntryPoints[10] = {};
bool IsDirectShowModuleLoaded(int) { return false; }
bool UnloadDirectShowModule(int) { return true; }
void Initialize() { std::fill(std::begin(Module1EntryPoints), std::end(Module1EntryPoints), nullptr); }
void Finalize()
{
    for (int module = 1; module <= 5; ++module)
        UnloadDirectShowModule(module);
}
} // namespace FYDirectShow
