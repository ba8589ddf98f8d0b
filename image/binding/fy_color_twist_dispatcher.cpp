// Variables and binding table of FYColorTwistDispatcher, made from its entry list.

#include "image/binding/fy_color_twist_dispatcher.h"

#include "image/binding/run_count.h"

namespace FYColorTwistDispatcher {

DEFINE_RUN_COUNTED_BINDING_UNIT(FY_COLOR_TWIST_DISPATCHER_ENTRIES)

} // namespace FYColorTwistDispatcher
