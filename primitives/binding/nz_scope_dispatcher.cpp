// Variables and binding table of NZScopeDispatcher, made from its entry list.

#include "primitives/binding/nz_scope_dispatcher.h"

namespace NZScopeDispatcher {

DEFINE_BINDING_UNIT(NZ_SCOPE_DISPATCHER_ENTRIES)

} // namespace NZScopeDispatcher
