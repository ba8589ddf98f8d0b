// Variables and binding table of NZResizeDispatcher, made from its entry list.

#include "image/binding/nz_resize_dispatcher.h"

#include "image/binding/run_count.h"

namespace NZResizeDispatcher {

DEFINE_RUN_COUNTED_BINDING_UNIT(NZ_RESIZE_DISPATCHER_ENTRIES)

} // namespace NZResizeDispatcher
