// Binding table of NZResizeDispatcher, in the binding order of the unit.

#include "image/binding/nz_resize_dispatcher.h"

#include "image/binding/run_count.h"

namespace NZResizeDispatcher {

decltype(&own::ippiResize_8u_C3R) ippiResize_8u_C3R = nullptr;
decltype(&own::ippiResize_8u_C4R) ippiResize_8u_C4R = nullptr;
decltype(&own::ippiResize_8u_C1R) ippiResize_8u_C1R = nullptr;

std::span<const Binding> Bindings()
{
    static const Binding table[] = {
        BIND(ippiResize_8u_C3R, own::ippiResize_8u_C3R),
        BIND(ippiResize_8u_C4R, own::ippiResize_8u_C4R),
        BIND(ippiResize_8u_C1R, own::ippiResize_8u_C1R),
    };
    return table;
}

namespace {
RunCountedBinding unit(Bindings);
}

void Initialize() { unit.Initialize(); }
void Finalize() { unit.Finalize(); }

} // namespace NZResizeDispatcher
