// Variables and binding table of KRDispatcher, made from its entry list.

#include "primitives/binding/kr_dispatcher.h"

namespace KRDispatcher {

DEFINE_BINDING_UNIT(KR_DISPATCHER_ENTRIES)

} // namespace KRDispatcher
