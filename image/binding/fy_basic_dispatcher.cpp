// Variables and binding table of FYBasicDispatcher, made from its entry list.

#include "image/binding/fy_basic_dispatcher.h"

#include "image/binding/run_count.h"

namespace FYBasicDispatcher {

DEFINE_RUN_COUNTED_BINDING_UNIT(FY_BASIC_DISPATCHER_ENTRIES)

} // namespace FYBasicDispatcher
