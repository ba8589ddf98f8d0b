// Variables and binding table of NZBasicDispatcher, made from its entry list.

#include "primitives/binding/nz_basic_dispatcher.h"

namespace NZBasicDispatcher {

DEFINE_BINDING_UNIT(NZ_BASIC_DISPATCHER_ENTRIES)

} // namespace NZBasicDispatcher
