#include "platform/loader/library_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace platform {
namespace {

std::string Lower(std::string_view s)
{
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

bool IsBareFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name.find(':') == std::string_view::npos;
}

struct NameTable {
    std::mutex mutex;
    std::map<std::string, std::string> names{
        {"ipps-5.1.dll", "libipps-5.1.so"},
        {"ippcore-5.1.dll", "libippcore-5.1.so"},
        {"ippi-5.1.dll", "libippi-5.1.so"},
        {"ippcc-5.1.dll", "libippcc-5.1.so"},
        // The DirectX libraries do not exist on Linux; the names are kept so that
        // their loaders go through the same path and find them absent.
        {"ddraw.dll", "libddraw.so"},
        {"dsound.dll", "libdsound.so"},
        {"d3d9.dll", "libd3d9.so"},
    };
};

NameTable& Table()
{
    static NameTable table;
    return table;
}

} // namespace

std::string LinuxLibraryName(std::string_view windowsName)
{
    if (!IsBareFileName(windowsName)) return {};
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.names.find(Lower(windowsName));
    return it == t.names.end() ? std::string() : it->second;
}

bool MapLibraryName(std::string_view windowsName, std::string_view linuxName)
{
    if (!IsBareFileName(windowsName) || !IsBareFileName(linuxName)) return false;
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    t.names[Lower(windowsName)] = std::string(linuxName);
    return true;
}

LibraryHandle LoadLibrary(std::string_view windowsName)
{
    const std::string file = LinuxLibraryName(windowsName);
    if (file.empty()) return nullptr;
    // A bare name makes dlopen search only the run path, LD_LIBRARY_PATH and the
    // system library directories.
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* GetProcAddress(LibraryHandle library, const char* name)
{
    if (!library || !name) return nullptr;
    return dlsym(library, name);
}

void FreeLibrary(LibraryHandle library)
{
    if (library) dlclose(library);
}

} // namespace platform
