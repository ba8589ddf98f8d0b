#pragma once
// TPersistent: an object that can be copied with Assign and stored with its
// owner's description. DefineProperties lets a class store data that is not a
// published property (the reader and writer call it for every object they
// visit, sub-objects included).

#include <string>

#include "platform/classes/object.h"

namespace platform {

class TFiler;

class TPersistent : public TObject {
    PLATFORM_CLASS(TPersistent, TObject)
public:
    TPersistent() = default;

    // Copies Source into this object. The base asks Source to AssignTo this
    // object; a null Source or one that cannot be copied raises EConvertError
    // "Cannot assign a <source class> to a <this class>".
    virtual void Assign(TPersistent* Source);

    // The object that owns this one in a description: a component's owner,
    // a collection item's collection, a sub-object's parent object.
    virtual TPersistent* GetOwner() { return nullptr; }

    // "Owner.Sub" path as design tools show it; the base gives the class name.
    virtual std::string GetNamePath();

    virtual void DefineProperties(TFiler& Filer);

protected:
    virtual void AssignTo(TPersistent* Dest);
    [[noreturn]] void AssignError(TPersistent* Source);
};

} // namespace platform
