#include "framework/components/rq_assign.h"

#include "framework/locks/locked_object.h"
#include "platform/classes/component.h"
#include "platform/classes/typinfo.h"

using namespace platform;

namespace {

void CopyObject(TObject* Dest, const TObject* Source, const TPropInfo* Prop)
{
    // Read-only object properties are copied into too: the objects are the
    // property's value, not the reference.
    auto* destObject = dynamic_cast<TPersistent*>(GetObjectProp(Dest, Prop));
    auto* sourceObject = dynamic_cast<TPersistent*>(GetObjectProp(Source, Prop->Name));
    if (!destObject || !sourceObject) return;
    if (dynamic_cast<TComponent*>(destObject) || dynamic_cast<TGKObject*>(destObject)) return;
    destObject->Assign(sourceObject);
}

} // namespace

void AssignPublishedProperties(TObject* Dest, TObject* Source, bool SkipName)
{
    for (const TPropInfo* prop : GetPropList(Dest, true)) {
        if (SkipName && prop->Name == "Name") continue;
        if (!prop->StoredProc && !prop->StoredConst) continue;
        const TTypeKind kind = prop->Kind();
        if (kind == tkClass) {
            CopyObject(Dest, Source, prop);
            continue;
        }
        if (!prop->HasSetter()) continue;
        if (kind == tkFloat)
            SetFloatProp(Dest, prop, GetFloatProp(Source, prop->Name));
        else if (IsStringKind(kind))
            SetStrProp(Dest, prop, GetStrProp(Source, prop->Name));
        else if (kind == tkMethod)
            SetMethodProp(Dest, prop, GetMethodProp(Source, prop->Name));
        else if (IsOrdinalKind(kind))
            SetOrdProp(Dest, prop, GetOrdProp(Source, prop->Name));
        // Other kinds (arrays, records, interfaces, class references,
        // pointers) carry no value a copy could take over: left alone.
    }
}
