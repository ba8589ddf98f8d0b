// Variables and binding table of NZNormDispatcher, made from its entry list.

#include "primitives/binding/nz_norm_dispatcher.h"

namespace NZNormDispatcher {

DEFINE_BINDING_UNIT(NZ_NORM_DISPATCHER_ENTRIES)

} // namespace NZNormDispatcher
