/*
 * Builds type descriptions and the per-class tables of published members, and answers lookups in
 * them by name, ignoring case. A TClassBuilder fills a class's own lists, then Finish merges its
 * properties with the parent's. Property lookup reads that merged list, while method and field
 * lookups climb the parent chain. The accessors for built-in types hand out function-local
 * statics, so their addresses stay the same for the whole run.
 */
#include "platform/classes/typinfo.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/collection.h"
#include "platform/classes/component.h"

namespace platform {

bool IsOrdinalKind(TTypeKind kind)
{
    switch (kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
    case tkInt64: return true;
    default: return false;
    }
}

bool IsStringKind(TTypeKind kind)
{
    return kind == tkString || kind == tkLString || kind == tkWString || kind == tkUString;
}

TTypeInfo TTypeInfo::Ordinal(TTypeKind kind, std::string name, TOrdType ordType, std::int64_t minValue,
                             std::int64_t maxValue)
{
    TTypeInfo t;
    t.Kind = kind;
    t.name_ = std::move(name);
    t.OrdType = ordType;
    t.MinValue = minValue;
    t.MaxValue = maxValue;
    return t;
}

TTypeInfo TTypeInfo::IntegerWithConsts(std::string name, TOrdType ordType, std::int64_t minValue, std::int64_t maxValue,
                                       std::vector<std::pair<std::string, std::int64_t>> consts)
{
    TTypeInfo t = Ordinal(tkInteger, std::move(name), ordType, minValue, maxValue);
    t.IntConsts = std::move(consts);
    return t;
}

// The first match in declaration order wins, and Value keeps its old content when the result is
// false.
bool IdentToInt(const TTypeInfo* type, std::string_view Ident, std::int64_t& Value)
{
    if (type)
        for (const auto& [name, v] : type->IntConsts)
            if (SameText(name, Ident)) {
                Value = v;
                return true;
            }
    return false;
}

// When several names share a value, the one declared first is returned, so declaration order
// decides which name is written.
bool IntToIdent(const TTypeInfo* type, std::int64_t Value, std::string& Ident)
{
    if (type)
        for (const auto& [name, v] : type->IntConsts)
            if (v == Value) {
                Ident = name;
                return true;
            }
    return false;
}

TTypeInfo TTypeInfo::Enumeration(std::string name, std::vector<std::string> names)
{
    TTypeInfo t;
    t.Kind = tkEnumeration;
    t.name_ = std::move(name);
    // With 256 names the highest ordinal is 255, which still fits a byte; one more needs a word.
    t.OrdType = names.size() <= 256 ? otUByte : otUWord;
    t.MinValue = 0;
    // An empty name list gives -1, below MinValue, so the range holds nothing.
    t.MaxValue = static_cast<std::int64_t>(names.size()) - 1;
    t.EnumNames = std::move(names);
    return t;
}

TTypeInfo TTypeInfo::Set(std::string name, const TTypeInfo* compType)
{
    TTypeInfo t;
    t.Kind = tkSet;
    // TypeInfoOf for a TSet passes an empty name, which yields for example "set of TAlign" from an
    // element type named TAlign.
    t.name_ = name.empty() && compType ? "set of " + compType->Name() : std::move(name);
    t.CompType = compType;
    return t;
}

TTypeInfo TTypeInfo::Float(std::string name, TFloatType floatType)
{
    TTypeInfo t;
    t.Kind = tkFloat;
    t.name_ = std::move(name);
    t.FloatType = floatType;
    return t;
}

TTypeInfo TTypeInfo::String(std::string name)
{
    TTypeInfo t;
    t.Kind = tkUString;
    t.name_ = std::move(name);
    return t;
}

// Keeps the function instead of calling it. A class may publish a pointer to its own type, and
// calling StaticClassInfo() here would then re-enter the static initialisation that is still
// running.
TTypeInfo TTypeInfo::Class(TClass (*classType)())
{
    TTypeInfo t;
    t.Kind = tkClass;
    t.classType_ = classType;
    return t;
}

TTypeInfo TTypeInfo::Method(std::string name, std::type_index signature)
{
    TTypeInfo t;
    t.Kind = tkMethod;
    t.name_ = std::move(name);
    t.Signature = signature;
    return t;
}

// For class types name_ stays empty and the name is asked of the class at each call, which is when
// the stored function runs.
std::string TTypeInfo::Name() const
{
    if (Kind == tkClass) {
        TClass c = ClassType();
        return c ? c->ClassName() : std::string();
    }
    return name_;
}

// The range is tested before the cast to size_t, where a negative value would turn into a huge
// index. Types without names give "" for every value.
std::string GetEnumName(const TTypeInfo* type, std::int64_t Value)
{
    if (!type || Value < 0 || Value >= static_cast<std::int64_t>(type->EnumNames.size())) return {};
    return type->EnumNames[static_cast<std::size_t>(Value)];
}

// The position in the list is the value, so the names must be listed in order for enumerators
// counting from 0.
std::int64_t GetEnumValue(const TTypeInfo* type, std::string_view Name)
{
    if (!type) return -1;
    for (std::size_t i = 0; i < type->EnumNames.size(); ++i)
        if (SameText(type->EnumNames[i], Name)) return static_cast<std::int64_t>(i);
    return -1;
}

// Boolean is an enumeration with False at 0 and True at 1, so the enumeration name functions work
// on it unchanged.
const TTypeInfo* TypeInfoOf<bool>::Get()
{
    static const TTypeInfo info = [] {
        TTypeInfo t = TTypeInfo::Enumeration("Boolean", {"False", "True"});
        return t;
    }();
    return &info;
}
const TTypeInfo* TypeInfoOf<float>::Get()
{
    static const TTypeInfo info = TTypeInfo::Float("Single", ftSingle);
    return &info;
}
const TTypeInfo* TypeInfoOf<double>::Get()
{
    static const TTypeInfo info = TTypeInfo::Float("Double", ftDouble);
    return &info;
}
const TTypeInfo* TypeInfoOf<long double>::Get()
{
    static const TTypeInfo info = TTypeInfo::Float("Extended", ftExtended);
    return &info;
}
const TTypeInfo* TypeInfoOf<std::string>::Get()
{
    static const TTypeInfo info = TTypeInfo::String("string");
    return &info;
}
// Has the same float type as Double and differs in name and address. Swapping it in through Type()
// therefore leaves a double property's accessors valid.
const TTypeInfo* TDateTimeTypeInfo()
{
    static const TTypeInfo info = TTypeInfo::Float("TDateTime", ftDouble);
    return &info;
}
const TTypeInfo* TDateTypeInfo()
{
    static const TTypeInfo info = TTypeInfo::Float("TDate", ftDouble);
    return &info;
}
const TTypeInfo* TTimeTypeInfo()
{
    static const TTypeInfo info = TTypeInfo::Float("TTime", ftDouble);
    return &info;
}

namespace detail {

// "platform::TAlign" has its last "::" at 8, so the text from 10 on, "TAlign", is kept; a name
// without "::" is returned whole.
std::string LastSegment(std::string_view qualifiedName)
{
    const auto pos = qualifiedName.rfind("::");
    return std::string(pos == std::string_view::npos ? qualifiedName : qualifiedName.substr(pos + 2));
}

// Raised by the event setters when TEvent::SetMethod refuses the handler.
void RaiseInvalidPropertyValue() { throw EPropertyConvertError("Invalid property value"); }

// value must not be null, as its class name goes into the message; the object setter calls this
// after testing for that.
void RaiseInvalidObject(const TObject* value, const TTypeInfo* type)
{
    throw EPropertyConvertError("Cannot assign a " + value->ClassName() + " to a " + type->Name());
}

} // namespace detail

// --- class information ------------------------------------------------------

bool TPropInfo::IsStored(const TObject& Instance) const
{
    // A test function takes precedence over the constant, whichever of the two was declared last.
    if (StoredProc) return StoredProc(Instance);
    return StoredConst;
}

// The walk starts at this class, so a class inherits from itself; a null ancestor gives false.
bool TClassInfo::InheritsFrom(TClass ancestor) const
{
    for (TClass c = this; c; c = c->parent_)
        if (c == ancestor) return true;
    return false;
}

bool TClassInfo::InheritsFrom(std::string_view ancestorName) const
{
    for (TClass c = this; c; c = c->parent_)
        if (SameText(c->name_, ancestorName)) return true;
    return false;
}

// Searches the merged list, which is empty until Finish has run. A property published again is
// found in its subclass form, since Finish replaced the base entry.
const TPropInfo* TClassInfo::FindProperty(std::string_view Name) const
{
    for (const TPropInfo* p : all_)
        if (SameText(p->Name, Name)) return p;
    return nullptr;
}

const TMethodEntry* TClassInfo::FindMethod(std::string_view Name) const
{
    // The nearest class is searched first, so a subclass method hides a base method of the same
    // name. The result points into that class's own list.
    for (TClass c = this; c; c = c->parent_)
        for (const TMethodEntry& m : c->methods_)
            if (SameText(m.Name, Name)) return &m;
    return nullptr;
}

const TFieldEntry* TClassInfo::FindField(std::string_view Name) const
{
    for (TClass c = this; c; c = c->parent_)
        for (const TFieldEntry& f : c->fields_)
            if (SameText(f.Name, Name)) return &f;
    return nullptr;
}

// A class without that kind of maker gives nil.
TComponent* TClassInfo::CreateComponent(TComponent* AOwner) const
{
    // TClassBuilder sets at most one of the three makers, and none for an abstract class, so a
    // component class gives null from CreateItem and CreateObject.
    return newComponent_ ? FinishConstruction(newComponent_(AOwner)) : nullptr;
}

TCollectionItem* TClassInfo::CreateItem(TCollection* ACollection) const
{
    return newItem_ ? FinishConstruction(newItem_(ACollection)) : nullptr;
}

TObject* TClassInfo::CreateObject() const { return newObject_ ? FinishConstruction(newObject_()) : nullptr; }

namespace {

// Case-insensitive order, ties broken by the exact text so the order is total.
bool NameLess(const TPropInfo* a, const TPropInfo* b)
{
    const std::string& x = a->Name;
    const std::string& y = b->Name;
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        // tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        const int cx = std::tolower(static_cast<unsigned char>(x[i]));
        const int cy = std::tolower(static_cast<unsigned char>(y[i]));
        if (cx != cy) return cx < cy;
    }
    // With equal text up to the shorter length, the shorter name goes first: "Tab" before
    // "TabOrder".
    if (x.size() != y.size()) return x.size() < y.size();
    return x < y;
}

} // namespace

// The parent must be finished first, which holds because the builder obtains it through its
// StaticClassInfo(). With parent properties A, B and own B, C the merged list is A, own B, C, and
// the own entries get NameIndex 1 and 2.
void TClassInfo::Finish()
{
    if (parent_) all_ = parent_->all_;
    for (const TPropInfo& p : own_) {
        auto same =
            std::find_if(all_.begin(), all_.end(), [&](const TPropInfo* q) { return SameText(q->Name, p.Name); });
        if (same != all_.end())
            *same = &p;
        else
            all_.push_back(&p);
    }
    // NameIndex is only informative; own_ is not touched again, so the
    // pointers above stay valid.
    for (std::size_t i = 0; i < own_.size(); ++i) {
        // Positions are final once merging is done. Inherited entries need no update, since the
        // parent's list forms the start of this one and its positions carry over.
        auto pos = std::find(all_.begin(), all_.end(), &own_[i]);
        own_[i].NameIndex = static_cast<int>(pos - all_.begin());
    }
    // Sorting works on a copy, because all_ has to keep declaration order for Properties().
    sorted_ = all_;
    std::stable_sort(sorted_.begin(), sorted_.end(), NameLess);
}

} // namespace platform
