#pragma once
// Published-property type information. Each class declares its published
// properties once, in C++, in its StaticClassInfo(): name, type, getter,
// setter (or none), declared default and stored flag, in declaration order;
// the list is chained to the base class's. Readers, writers and copying by
// type information work only through these tables.
//
//   const platform::TClassInfo& TMyComp::StaticClassInfo()
//   {
//       static const platform::TClassInfo& info =
//           platform::TClassBuilder<TMyComp>("TMyComp")
//               .Property("Priority", &TMyComp::FPriority, &TMyComp::SetPriority).Default(0)
//               .Property("Font", &TMyComp::FFont)            // read-only sub-object
//               .Property("OnChange", &TMyComp::FOnChange, &TMyComp::FOnChange)
//               .Method("ButtonClick", &TMyComp::ButtonClick) // a handler events can name
//               .Field("Button1", &TMyComp::Button1)          // set when "Button1" is read
//               .Build();
//       return info;
//   }
//
// Getters and setters may be data members, member functions or callables
// taking the object. Enumerations need PLATFORM_ENUM(Type, "name0", ...) at
// global scope before they are published.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/classes/errors.h"
#include "platform/classes/method.h"
#include "platform/classes/object.h"
#include "platform/classes/set.h"

namespace platform {

class TComponent;
class TCollection;
class TCollectionItem;

enum TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant,
    tkArray,
    tkRecord,
    tkInterface,
    tkInt64,
    tkDynArray,
    tkUString,
    tkClassRef,
    tkPointer,
    tkProcedure,
};
enum TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong, otSQWord, otUQWord };
enum TFloatType { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// The kinds read and written as one integer (ordinal value, set mask, Int64).
bool IsOrdinalKind(TTypeKind kind);
bool IsStringKind(TTypeKind kind);

class TTypeInfo {
public:
    static TTypeInfo Ordinal(TTypeKind kind, std::string name, TOrdType ordType, std::int64_t minValue,
                             std::int64_t maxValue);
    // An integer type whose values may also be stored by name (colours,
    // cursors: "clBtnFace").
    static TTypeInfo IntegerWithConsts(std::string name, TOrdType ordType, std::int64_t minValue, std::int64_t maxValue,
                                       std::vector<std::pair<std::string, std::int64_t>> consts);
    static TTypeInfo Enumeration(std::string name, std::vector<std::string> names);
    static TTypeInfo Set(std::string name, const TTypeInfo* compType);
    static TTypeInfo Float(std::string name, TFloatType floatType);
    static TTypeInfo String(std::string name);
    static TTypeInfo Class(TClass (*classType)());
    static TTypeInfo Method(std::string name, std::type_index signature);

    TTypeKind Kind = tkUnknown;
    // The type's name; for a class type, the class's name.
    std::string Name() const;

    // Ordinal kinds (integer, character, enumeration, Boolean).
    TOrdType OrdType = otSLong;
    std::int64_t MinValue = 0;
    std::int64_t MaxValue = 0;
    std::vector<std::string> EnumNames;
    // Integer: names of values, written instead of the number.
    std::vector<std::pair<std::string, std::int64_t>> IntConsts;
    // Set: the enumeration of its elements.
    const TTypeInfo* CompType = nullptr;
    TFloatType FloatType = ftDouble;
    // Method: the handler's parameter list as void(Args...).
    std::type_index Signature = typeid(void);

    TClass ClassType() const { return classType_ ? classType_() : nullptr; }

private:
    std::string name_;
    TClass (*classType_)() = nullptr;
};

// The enumeration's name for Value, or "" outside its range.
std::string GetEnumName(const TTypeInfo* type, std::int64_t Value);
// The value of an enumeration name (ignoring case), -1 when there is none.
std::int64_t GetEnumValue(const TTypeInfo* type, std::string_view Name);

// The named value of an integer type (ignoring case); false when there is none.
bool IdentToInt(const TTypeInfo* type, std::string_view Ident, std::int64_t& Value);
bool IntToIdent(const TTypeInfo* type, std::int64_t Value, std::string& Ident);

// Float types whose name marks a date or time rather than a plain number.
const TTypeInfo* TDateTimeTypeInfo();
const TTypeInfo* TDateTypeInfo();
const TTypeInfo* TTimeTypeInfo();

// Type information of a C++ type used as a property type.
template <class T, class = void>
struct TypeInfoOf {
    static_assert(sizeof(T) == 0, "no type information: publish enumerations with PLATFORM_ENUM");
};

#define PLATFORM_DETAIL_ORD_INFO(T, Kind, Name, Ord)                                                                   \
    template <>                                                                                                        \
    struct TypeInfoOf<T> {                                                                                             \
        static const TTypeInfo* Get()                                                                                  \
        {                                                                                                              \
            static const TTypeInfo info =                                                                              \
                TTypeInfo::Ordinal(Kind, Name, Ord, static_cast<std::int64_t>(std::numeric_limits<T>::min()),          \
                                   static_cast<std::int64_t>(std::numeric_limits<T>::max()));                          \
            return &info;                                                                                              \
        }                                                                                                              \
    };
PLATFORM_DETAIL_ORD_INFO(std::int8_t, tkInteger, "ShortInt", otSByte)
PLATFORM_DETAIL_ORD_INFO(std::uint8_t, tkInteger, "Byte", otUByte)
PLATFORM_DETAIL_ORD_INFO(std::int16_t, tkInteger, "SmallInt", otSWord)
PLATFORM_DETAIL_ORD_INFO(std::uint16_t, tkInteger, "Word", otUWord)
PLATFORM_DETAIL_ORD_INFO(std::int32_t, tkInteger, "Integer", otSLong)
PLATFORM_DETAIL_ORD_INFO(std::uint32_t, tkInteger, "Cardinal", otULong)
PLATFORM_DETAIL_ORD_INFO(std::int64_t, tkInt64, "Int64", otSQWord)
PLATFORM_DETAIL_ORD_INFO(char, tkChar, "AnsiChar", otUByte)
PLATFORM_DETAIL_ORD_INFO(char16_t, tkWChar, "Char", otUWord)
#undef PLATFORM_DETAIL_ORD_INFO

template <>
struct TypeInfoOf<bool> {
    static const TTypeInfo* Get();
};
template <>
struct TypeInfoOf<float> {
    static const TTypeInfo* Get();
};
template <>
struct TypeInfoOf<double> {
    static const TTypeInfo* Get();
};
template <>
struct TypeInfoOf<long double> {
    static const TTypeInfo* Get();
};
template <>
struct TypeInfoOf<std::string> {
    static const TTypeInfo* Get();
};

template <class T>
struct TypeInfoOf<T*, std::enable_if_t<std::is_base_of_v<TObject, T>>> {
    static const TTypeInfo* Get()
    {
        static const TTypeInfo info = TTypeInfo::Class([]() -> TClass { return &T::StaticClassInfo(); });
        return &info;
    }
};

template <class E>
struct TypeInfoOf<TSet<E>> {
    static const TTypeInfo* Get()
    {
        static const TTypeInfo info = TTypeInfo::Set("", TypeInfoOf<E>::Get());
        return &info;
    }
};

template <class... Args>
struct TypeInfoOf<TEvent<Args...>> {
    static const TTypeInfo* Get()
    {
        static const TTypeInfo info = TTypeInfo::Method(
            std::is_same_v<TEvent<Args...>, TNotifyEvent> ? "TNotifyEvent" : "TMethod", typeid(void(Args...)));
        return &info;
    }
};

// For an enumeration declared outside any namespace or in one: use at global
// scope, with the value names in order.
#define PLATFORM_ENUM(Type, ...)                                                                                       \
    template <>                                                                                                        \
    struct platform::TypeInfoOf<Type> {                                                                                \
        static const ::platform::TTypeInfo* Get()                                                                      \
        {                                                                                                              \
            static const ::platform::TTypeInfo info =                                                                  \
                ::platform::TTypeInfo::Enumeration(::platform::detail::LastSegment(#Type), {__VA_ARGS__});             \
            return &info;                                                                                              \
        }                                                                                                              \
    };

namespace detail {
std::string LastSegment(std::string_view qualifiedName);
}

// One published property with its accessors by kind. Only the accessors of
// the property's kind are set: ordinal ones (integers, characters,
// enumerations, Booleans, sets as their mask, Int64) through GetOrd/SetOrd,
// floats through GetFloat/SetFloat (as extended), strings through
// GetStr/SetStr, objects through GetObj/SetObj, events through
// GetMethod/SetMethod.
struct TPropInfo {
    std::string Name;
    const TTypeInfo* PropType = nullptr;
    int NameIndex = 0; // position in the declaration order of the whole class chain

    bool HasDefault = false;
    std::int64_t Default = 0;
    bool StoredConst = true;
    std::function<bool(const TObject&)> StoredProc;

    std::function<std::int64_t(const TObject&)> GetOrd;
    std::function<void(TObject&, std::int64_t)> SetOrd;
    std::function<long double(const TObject&)> GetFloat;
    std::function<void(TObject&, long double)> SetFloat;
    std::function<std::string(const TObject&)> GetStr;
    std::function<void(TObject&, const std::string&)> SetStr;
    std::function<TObject*(const TObject&)> GetObj;
    std::function<void(TObject&, TObject*)> SetObj;
    std::function<TMethod(const TObject&)> GetMethod;
    std::function<void(TObject&, const TMethod&)> SetMethod;

    TTypeKind Kind() const { return PropType ? PropType->Kind : tkUnknown; }
    bool HasSetter() const { return SetOrd || SetFloat || SetStr || SetObj || SetMethod; }
    // The stored specifier: constant, or asked of the object.
    bool IsStored(const TObject& Instance) const;
};

// A published field that holds an owned component by its name.
struct TFieldEntry {
    std::string Name;
    // Stores Value in the field of Instance when Value is null or of the
    // field's class; returns false otherwise.
    std::function<bool(TObject& Instance, TComponent* Value)> Set;
};

class TClassInfo {
public:
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const std::string& ClassName() const { return name_; }
    TClass ClassParent() const { return parent_; }
    bool InheritsFrom(TClass ancestor) const;
    // Compared as text, ignoring case, with this class's name and each ancestor's.
    bool InheritsFrom(std::string_view ancestorName) const;

    // Published properties of the whole chain, base class first, in
    // declaration order; a property published again by a subclass keeps
    // its base position and takes the subclass's declaration.
    const std::vector<const TPropInfo*>& Properties() const { return all_; }
    // The same, sorted by name (ignoring case).
    const std::vector<const TPropInfo*>& PropertiesByName() const { return sorted_; }
    // Ignoring case; null when there is none.
    const TPropInfo* FindProperty(std::string_view Name) const;

    const TMethodEntry* FindMethod(std::string_view Name) const;
    const std::vector<TMethodEntry>& OwnMethods() const { return methods_; }
    const TFieldEntry* FindField(std::string_view Name) const;

    // Factories by the class's constructor: a component (owner), a
    // collection item (collection) or a plain object (none). Each runs
    // AfterConstruction; null when the class has no such constructor.
    bool IsComponentClass() const { return static_cast<bool>(newComponent_); }
    TComponent* CreateComponent(TComponent* AOwner) const;
    TCollectionItem* CreateItem(TCollection* ACollection) const;
    TObject* CreateObject() const;

private:
    template <class C>
    friend class TClassBuilder;
    TClassInfo() = default;
    void Finish();

    std::string name_;
    TClass parent_ = nullptr;
    std::vector<TPropInfo> own_;
    std::vector<const TPropInfo*> all_;
    std::vector<const TPropInfo*> sorted_;
    std::vector<TMethodEntry> methods_;
    std::vector<TFieldEntry> fields_;
    std::function<TComponent*(TComponent*)> newComponent_;
    std::function<TCollectionItem*(TCollection*)> newItem_;
    std::function<TObject*()> newObject_;
};

namespace detail {

template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<TEvent<A...>> : std::true_type {};
template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {};

template <class T>
std::int64_t ToOrd(const T& v)
{
    if constexpr (IsSet<T>::value)
        return static_cast<std::int64_t>(v.Mask());
    else
        return static_cast<std::int64_t>(v);
}
template <class T>
T FromOrd(std::int64_t v)
{
    if constexpr (IsSet<T>::value)
        return T::FromMask(static_cast<std::uint64_t>(v));
    else
        return static_cast<T>(v);
}

// The value type a getter yields for an object of class C.
template <class C, class G>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<const G&, const C&>>;

template <class C, class S, class T>
void CallSetter(const S& setter, C& object, T&& value)
{
    if constexpr (std::is_member_object_pointer_v<S>)
        object.*setter = std::forward<T>(value);
    else
        std::invoke(setter, object, std::forward<T>(value));
}

[[noreturn]] void RaiseInvalidPropertyValue();
[[noreturn]] void RaiseInvalidObject(const TObject* value, const TTypeInfo* type);

} // namespace detail

template <class C>
class TClassBuilder {
public:
    explicit TClassBuilder(std::string Name) : info_(new TClassInfo)
    {
        info_->name_ = std::move(Name);
        if constexpr (!std::is_same_v<C, TObject>) info_->parent_ = &C::inherited::StaticClassInfo();
        if constexpr (!std::is_abstract_v<C>) {
            if constexpr (std::is_base_of_v<TComponent, C> && std::is_constructible_v<C, TComponent*>)
                info_->newComponent_ = [](TComponent* owner) -> TComponent* { return new C(owner); };
            else if constexpr (std::is_base_of_v<TCollectionItem, C> && std::is_constructible_v<C, TCollection*>)
                info_->newItem_ = [](TCollection* c) -> TCollectionItem* { return new C(c); };
            else if constexpr (std::is_default_constructible_v<C>)
                info_->newObject_ = []() -> TObject* { return new C(); };
        }
    }

    // A published property read by Getter and written by Setter (nullptr for
    // a read-only property; a read-only object property is still read into
    // the object it holds).
    template <class G, class S = std::nullptr_t>
    TClassBuilder& Property(std::string Name, G Getter, S Setter = nullptr)
    {
        using T = detail::GetterValue<C, G>;
        TPropInfo& p = info_->own_.emplace_back();
        p.Name = std::move(Name);
        p.PropType = TypeInfoOf<T>::Get();
        constexpr bool hasSetter = !std::is_same_v<S, std::nullptr_t>;
        auto self = [](const TObject& o) -> const C& { return static_cast<const C&>(o); };
        auto mut = [](TObject& o) -> C& { return static_cast<C&>(o); };
        if constexpr (std::is_floating_point_v<T>) {
            p.GetFloat = [Getter, self](const TObject& o) -> long double { return std::invoke(Getter, self(o)); };
            if constexpr (hasSetter)
                p.SetFloat = [Setter, mut](TObject& o, long double v) {
                    detail::CallSetter(Setter, mut(o), static_cast<T>(v));
                };
        } else if constexpr (std::is_same_v<T, std::string>) {
            p.GetStr = [Getter, self](const TObject& o) -> std::string { return std::invoke(Getter, self(o)); };
            if constexpr (hasSetter)
                p.SetStr = [Setter, mut](TObject& o, const std::string& v) { detail::CallSetter(Setter, mut(o), v); };
        } else if constexpr (std::is_pointer_v<T>) {
            using Obj = std::remove_pointer_t<T>;
            p.GetObj = [Getter, self](const TObject& o) -> TObject* {
                return const_cast<std::remove_const_t<Obj>*>(std::invoke(Getter, self(o)));
            };
            if constexpr (hasSetter)
                p.SetObj = [Setter, mut](TObject& o, TObject* v) {
                    Obj* typed = dynamic_cast<Obj*>(v);
                    if (v && !typed) detail::RaiseInvalidObject(v, TypeInfoOf<T>::Get());
                    detail::CallSetter(Setter, mut(o), typed);
                };
        } else if constexpr (detail::IsEvent<T>::value) {
            p.GetMethod = [Getter, self](const TObject& o) -> TMethod { return std::invoke(Getter, self(o)).Method(); };
            if constexpr (hasSetter)
                p.SetMethod = [Setter, mut](TObject& o, const TMethod& v) {
                    T event;
                    if (!event.SetMethod(v)) detail::RaiseInvalidPropertyValue();
                    detail::CallSetter(Setter, mut(o), std::move(event));
                };
        } else {
            p.GetOrd = [Getter, self](const TObject& o) -> std::int64_t {
                return detail::ToOrd<T>(std::invoke(Getter, self(o)));
            };
            if constexpr (hasSetter)
                p.SetOrd = [Setter, mut](TObject& o, std::int64_t v) {
                    detail::CallSetter(Setter, mut(o), detail::FromOrd<T>(v));
                };
        }
        return *this;
    }

    // The declared default of the last property (ordinal kinds, sets, Int64):
    // a value equal to it is not stored.
    template <class V>
    TClassBuilder& Default(const V& Value)
    {
        TPropInfo& p = last();
        p.HasDefault = true;
        p.Default = detail::ToOrd<V>(Value);
        return *this;
    }
    // The stored specifier of the last property.
    TClassBuilder& Stored(bool Value)
    {
        last().StoredConst = Value;
        return *this;
    }
    template <class F>
    TClassBuilder& Stored(F Test)
    {
        last().StoredProc = [Test](const TObject& o) -> bool { return std::invoke(Test, static_cast<const C&>(o)); };
        return *this;
    }
    // Replaces the type information of the last property (for example a
    // double published as TDateTime).
    TClassBuilder& Type(const TTypeInfo* PropType)
    {
        last().PropType = PropType;
        return *this;
    }

    // A published method that events can be bound to by name.
    template <class D, class... Args>
    TClassBuilder& Method(std::string Name, void (D::*Handler)(Args...))
    {
        TMethodEntry& m = info_->methods_.emplace_back();
        m.Name = std::move(Name);
        m.Signature = typeid(void(Args...));
        m.Invoker = std::function<void(TObject*, Args...)>([Handler](TObject* o, Args... args) {
            if (C* c = dynamic_cast<C*>(o)) (c->*Handler)(args...);
        });
        m.Member = Handler;
        return *this;
    }

    // A published component field, set when an owned component of that name
    // is inserted and cleared when it is removed.
    template <class D, class F>
    TClassBuilder& Field(std::string Name, F* D::*Member)
    {
        static_assert(std::is_base_of_v<TComponent, F>, "published fields hold components");
        TFieldEntry& f = info_->fields_.emplace_back();
        f.Name = std::move(Name);
        f.Set = [Member](TObject& instance, TComponent* value) -> bool {
            F* typed = dynamic_cast<F*>(value);
            if (value && !typed) return false;
            static_cast<C&>(instance).*Member = typed;
            return true;
        };
        return *this;
    }

    // The finished class information; it lives until the process ends.
    const TClassInfo& Build()
    {
        info_->Finish();
        return *info_;
    }

private:
    TPropInfo& last()
    {
        if (info_->own_.empty()) throw EPropertyError("No property declared");
        return info_->own_.back();
    }
    TClassInfo* info_;
};

template <class M>
const TMethodEntry* FindMethodEntry(const TObject* Data, M Member)
{
    for (TClass c = Data ? Data->ClassType() : nullptr; c; c = c->ClassParent())
        for (const TMethodEntry& m : c->OwnMethods())
            if (const M* stored = std::any_cast<M>(&m.Member); stored && *stored == Member) return &m;
    return nullptr;
}

// --- Getting and setting published properties by kind -----------------------
// The *Prop functions take the property by name (raising EPropertyError
// "Property <name> does not exist" when there is none) or by its TPropInfo.
// A property of another kind raises EPropertyConvertError; setting one
// without a setter raises EPropertyError "Property is read-only".

const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view PropName);
// Declaration order, or sorted by name.
const std::vector<const TPropInfo*>& GetPropList(const TObject* Instance, bool SortedByName = false);
bool IsPublishedProp(const TObject* Instance, std::string_view PropName);
bool IsStoredProp(const TObject* Instance, const TPropInfo* Prop);

std::int64_t GetOrdProp(const TObject* Instance, const TPropInfo* Prop);
void SetOrdProp(TObject* Instance, const TPropInfo* Prop, std::int64_t Value);
std::int64_t GetOrdProp(const TObject* Instance, std::string_view PropName);
void SetOrdProp(TObject* Instance, std::string_view PropName, std::int64_t Value);

long double GetFloatProp(const TObject* Instance, const TPropInfo* Prop);
void SetFloatProp(TObject* Instance, const TPropInfo* Prop, long double Value);
long double GetFloatProp(const TObject* Instance, std::string_view PropName);
void SetFloatProp(TObject* Instance, std::string_view PropName, long double Value);

std::string GetStrProp(const TObject* Instance, const TPropInfo* Prop);
void SetStrProp(TObject* Instance, const TPropInfo* Prop, const std::string& Value);
std::string GetStrProp(const TObject* Instance, std::string_view PropName);
void SetStrProp(TObject* Instance, std::string_view PropName, const std::string& Value);

TObject* GetObjectProp(const TObject* Instance, const TPropInfo* Prop);
void SetObjectProp(TObject* Instance, const TPropInfo* Prop, TObject* Value);
TObject* GetObjectProp(const TObject* Instance, std::string_view PropName);
void SetObjectProp(TObject* Instance, std::string_view PropName, TObject* Value);

TMethod GetMethodProp(const TObject* Instance, const TPropInfo* Prop);
void SetMethodProp(TObject* Instance, const TPropInfo* Prop, const TMethod& Value);
TMethod GetMethodProp(const TObject* Instance, std::string_view PropName);
void SetMethodProp(TObject* Instance, std::string_view PropName, const TMethod& Value);

// Enumerations by value name; sets as "[name, name]".
std::string GetEnumProp(const TObject* Instance, std::string_view PropName);
void SetEnumProp(TObject* Instance, std::string_view PropName, std::string_view Value);
std::string GetSetProp(const TObject* Instance, std::string_view PropName, bool Brackets = true);
void SetSetProp(TObject* Instance, std::string_view PropName, std::string_view Value);
std::string SetToString(const TTypeInfo* SetType, std::uint64_t Mask, bool Brackets = true);
std::uint64_t StringToSet(const TTypeInfo* SetType, std::string_view Value);

// True when the property holds its declared default (ordinal kinds), +0.0
// (floats), 0 (Int64 without default), "" (strings), no handler (events) or
// nothing (objects): the values a writer leaves out.
bool IsDefaultPropValue(const TObject* Instance, const TPropInfo* Prop);

} // namespace platform
