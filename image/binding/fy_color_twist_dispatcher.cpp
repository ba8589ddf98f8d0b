// Binding table of FYColorTwistDispatcher, in the binding order of the unit.

#include "image/binding/fy_color_twist_dispatcher.h"

#include "image/binding/run_count.h"

namespace FYColorTwistDispatcher {

decltype(&own::ippiColorTwist32f_8u_C3IR) ippiColorTwist32f_8u_C3IR = nullptr;
decltype(&own::ippiColorTwist32f_8u_AC4IR) ippiColorTwist32f_8u_AC4IR = nullptr;

std::span<const Binding> Bindings()
{
    static const Binding table[] = {
        BIND(ippiColorTwist32f_8u_C3IR, own::ippiColorTwist32f_8u_C3IR),
        BIND(ippiColorTwist32f_8u_AC4IR, own::ippiColorTwist32f_8u_AC4IR),
    };
    return table;
}

namespace {
RunCountedBinding unit(Bindings);
}

void Initialize() { unit.Initialize(); }
void Finalize() { unit.Finalize(); }

} // namespace FYColorTwistDispatcher
