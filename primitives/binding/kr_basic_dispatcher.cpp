// Variables and binding table of KRBasicDispatcher, made from its entry list.

#include "primitives/binding/kr_basic_dispatcher.h"

namespace KRBasicDispatcher {

DEFINE_BINDING_UNIT(KR_BASIC_DISPATCHER_ENTRIES)

} // namespace KRBasicDispatcher
