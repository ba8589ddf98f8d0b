/*
 * Answers questions about an object's class through the virtual ClassType, so a call made through
 * a base pointer still uses the most derived override's class information.
 */
#include "platform/classes/object.h"

#include "platform/classes/typinfo.h"

namespace platform {

const TClassInfo& TObject::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TObject>("TObject").Build();
    return info;
}

const std::string& TObject::ClassName() const { return ClassType()->ClassName(); }

bool TObject::InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }

bool TObject::InheritsFrom(std::string_view ancestorName) const { return ClassType()->InheritsFrom(ancestorName); }

} // namespace platform
