#pragma once
// TObject: the root of the class library's classes. Every class that takes
// part in type information, the class registry or form streaming names itself
// with PLATFORM_CLASS, which ties the C++ class to its TClassInfo (class name,
// parent class, published properties, factory).
//
// The class library runs AfterConstruction when a constructor returns and
// BeforeDestruction before the destructor starts; C++ cannot do that by
// itself, so objects that rely on it are made with Create<T>(...) and freed
// with Free(obj). Components made by an owner or by the form reader go
// through the same two steps.

#include <string>
#include <string_view>
#include <utility>

namespace platform {

class TClassInfo;
using TClass = const TClassInfo*;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const TClassInfo& StaticClassInfo();
    virtual TClass ClassType() const { return &StaticClassInfo(); }

    const std::string& ClassName() const;
    // Ancestry by class, and by class name (compared as text with this
    // class's name and every ancestor's, ignoring case as the class library does).
    bool InheritsFrom(TClass ancestor) const;
    bool InheritsFrom(std::string_view ancestorName) const;

    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
};

// Declares the class's type information; put it first in the class body.
// The class defines StaticClassInfo() itself (see typinfo.h); it is a
// function-local static, so it is built on first use from any thread.
#define PLATFORM_CLASS(Class, Base)                                                                                    \
public:                                                                                                                \
    using inherited = Base;                                                                                            \
    static const ::platform::TClassInfo& StaticClassInfo();                                                            \
    ::platform::TClass ClassType() const override { return &Class::StaticClassInfo(); }                                \
                                                                                                                       \
private:

// BeforeDestruction, then delete; a null object is ignored.
inline void Free(TObject* object)
{
    if (object) {
        object->BeforeDestruction();
        delete object;
    }
}

// AfterConstruction on a new object; an exception from it frees the object
// again before it goes on, as the class library does, so nobody is left
// holding a half-made one.
template <class T>
T* FinishConstruction(T* object)
{
    try {
        object->AfterConstruction();
    } catch (...) {
        object->BeforeDestruction();
        delete object;
        throw;
    }
    return object;
}

// new T(args...), then AfterConstruction.
template <class T, class... Args>
T* Create(Args&&... args)
{
    return FinishConstruction(new T(std::forward<Args>(args)...));
}

template <class T>
void FreeAndNil(T*& object)
{
    T* p = std::exchange(object, nullptr);
    Free(p);
}

} // namespace platform
