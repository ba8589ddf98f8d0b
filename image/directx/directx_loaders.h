#pragma once
// Loaders of the DirectDraw, DirectSound and Direct3D 9 libraries through the
// platform loader: each unit loads its library at start-up, looks its fixed
// list of names up into untyped entry-point variables, keeps the library only
// when its key function is exported, and frees it at finalisation. Nothing in
// the system calls the entry points; where the libraries do not exist (Linux)
// the units stay not loaded and every variable empty. FYDirectShow only keeps
// the bookkeeping of five modules that nothing loads.
// Start-up and finalisation run on the main thread only.

#include <span>

// One library's loader state: its file name, its names in table order (a name
// may stand twice, two variables bound to one export) and its key function.
struct DirectXLibrary {
    const char* fileName;
    std::span<const char* const> names;
    int keyIndex;
    std::span<void*> entries;
    void* handle = nullptr;

    bool IsLoaded() const { return handle != nullptr; }
    bool Load();
    bool Unload();
};

namespace FYDirectDraw {
extern void* EntryPoints[9];
DirectXLibrary& Library();
bool IsDirectDrawLoaded();
bool LoadDirectDraw();
bool UnloadDirectDraw();
void Initialize();
void Finalize();
} // namespace FYDirectDraw

namespace FYDirectSound {
extern void* EntryPoints[13];
DirectXLibrary& Library();
bool IsDirectSoundLoaded();
bool LoadDirectSound();
bool UnloadDirectSound();
void Initialize();
void Finalize();
} // namespace FYDirectSound

namespace FYDirect3D9 {
extern void* EntryPoints[1];
DirectXLibrary& Library();
bool IsDirect3D9Loaded();
bool LoadDirect3D9();
bool UnloadDirect3D9();
void Initialize();
void Finalize();
} // namespace FYDirect3D9

namespace FYDirectShow {
extern void* Module1EntryPoints[10];
bool IsDirectShowModuleLoaded(int module); // modules 1..5, never loaded
bool UnloadDirectShowModule(int module);   // true: nothing to free
void Initialize();
void Finalize();
} // namespace FYDirectShow
