/*
 * Copying is a double dispatch: Assign hands the work to the source's AssignTo, whose base version
 * raises the error on the destination, so a pair of classes that neither side handles ends in
 * EConvertError.
 */
#include "platform/classes/persistent.h"

#include "platform/classes/errors.h"
#include "platform/classes/typinfo.h"

namespace platform {

const TClassInfo& TPersistent::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TPersistent>("TPersistent").Build();
    return info;
}

void TPersistent::Assign(TPersistent* Source)
{
    if (Source) {
        Source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source)
{
    const std::string sourceName = Source ? Source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

std::string TPersistent::GetNamePath()
{
    std::string result = ClassName();
    if (TPersistent* owner = GetOwner()) {
        const std::string ownerPath = owner->GetNamePath();
        // An owner whose path is empty adds no leading dot; the class name then stands alone.
        if (!ownerPath.empty()) result = ownerPath + "." + result;
    }
    return result;
}

void TPersistent::DefineProperties(TFiler&) {}

} // namespace platform
