// Getting and setting published properties by kind and by name, with the
// class library's errors for a missing, read-only or differently typed one.
#include <cmath>

#include "platform/classes/component.h"
#include "platform/classes/errors.h"
#include "platform/classes/typinfo.h"

namespace platform {

// --- by kind ----------------------------------------------------------------

namespace {

// Looks a property up for the by-name calls. A null Instance also ends in "does not exist",
// because GetPropInfo returns null for it.
const TPropInfo* RequireProp(const TObject* Instance, std::string_view PropName)
{
    const TPropInfo* p = GetPropInfo(Instance, PropName);
    if (!p) throw EPropertyError("Property " + std::string(PropName) + " does not exist");
    return p;
}

[[noreturn]] void KindError(const TPropInfo* Prop)
{
    // A property without type information still raises this error, with the type name left blank.
    throw EPropertyConvertError("Invalid property type: " + (Prop->PropType ? Prop->PropType->Name() : std::string()));
}

[[noreturn]] void ReadOnlyError() { throw EPropertyError("Property is read-only"); }

template <class Get>
void CheckGetter(const TPropInfo* Prop, const Get& g)
{
    if (!Prop || !g) KindError(Prop);
}

// A property counts as the wanted kind when it has that kind's getter, so callers pass the
// getter's presence as kindMatches. The kind is tested first: an integer written to a string
// property is reported as a wrong type, and "read-only" is kept for a property of the right kind
// that has no setter.
template <class Set>
void CheckSetter(const TPropInfo* Prop, const Set& s, bool kindMatches)
{
    if (!kindMatches) KindError(Prop);
    if (!s) ReadOnlyError();
}

} // namespace

const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view PropName)
{
    return Instance ? Instance->ClassType()->FindProperty(PropName) : nullptr;
}

const std::vector<const TPropInfo*>& GetPropList(const TObject* Instance, bool SortedByName)
{
    // The result is a reference, so the null case needs a list that outlives the call.
    static const std::vector<const TPropInfo*> none;
    if (!Instance) return none;
    TClass c = Instance->ClassType();
    return SortedByName ? c->PropertiesByName() : c->Properties();
}

bool IsPublishedProp(const TObject* Instance, std::string_view PropName)
{
    return GetPropInfo(Instance, PropName) != nullptr;
}

bool IsStoredProp(const TObject* Instance, const TPropInfo* Prop)
{
    return Instance && Prop && Prop->IsStored(*Instance);
}

std::int64_t GetOrdProp(const TObject* Instance, const TPropInfo* Prop)
{
    CheckGetter(Prop, Prop ? Prop->GetOrd : nullptr);
    return Prop->GetOrd(*Instance);
}

void SetOrdProp(TObject* Instance, const TPropInfo* Prop, std::int64_t Value)
{
    CheckSetter(Prop, Prop->SetOrd, static_cast<bool>(Prop->GetOrd));
    const TTypeInfo* t = Prop->PropType;
    // These kinds are held to the type's bounds, both ends included, before the setter runs: with
    // bounds 0 and 2, a value of 3 raises and the property keeps its old value. Sets and 64-bit
    // integers skip the test, as does a property without type information.
    if (t && (t->Kind == tkEnumeration || t->Kind == tkInteger || t->Kind == tkChar || t->Kind == tkWChar) &&
        (Value < t->MinValue || Value > t->MaxValue))
        throw EPropertyConvertError("Invalid property value");
    Prop->SetOrd(*Instance, Value);
}

// The by-name forms resolve the name first, so a missing property is reported before its kind or
// access is looked at.
std::int64_t GetOrdProp(const TObject* Instance, std::string_view PropName)
{
    return GetOrdProp(Instance, RequireProp(Instance, PropName));
}

void SetOrdProp(TObject* Instance, std::string_view PropName, std::int64_t Value)
{
    SetOrdProp(Instance, RequireProp(Instance, PropName), Value);
}

long double GetFloatProp(const TObject* Instance, const TPropInfo* Prop)
{
    CheckGetter(Prop, Prop ? Prop->GetFloat : nullptr);
    return Prop->GetFloat(*Instance);
}

void SetFloatProp(TObject* Instance, const TPropInfo* Prop, long double Value)
{
    CheckSetter(Prop, Prop->SetFloat, static_cast<bool>(Prop->GetFloat));
    Prop->SetFloat(*Instance, Value);
}

long double GetFloatProp(const TObject* Instance, std::string_view PropName)
{
    return GetFloatProp(Instance, RequireProp(Instance, PropName));
}

void SetFloatProp(TObject* Instance, std::string_view PropName, long double Value)
{
    SetFloatProp(Instance, RequireProp(Instance, PropName), Value);
}

std::string GetStrProp(const TObject* Instance, const TPropInfo* Prop)
{
    CheckGetter(Prop, Prop ? Prop->GetStr : nullptr);
    return Prop->GetStr(*Instance);
}

void SetStrProp(TObject* Instance, const TPropInfo* Prop, const std::string& Value)
{
    CheckSetter(Prop, Prop->SetStr, static_cast<bool>(Prop->GetStr));
    Prop->SetStr(*Instance, Value);
}

std::string GetStrProp(const TObject* Instance, std::string_view PropName)
{
    return GetStrProp(Instance, RequireProp(Instance, PropName));
}

void SetStrProp(TObject* Instance, std::string_view PropName, const std::string& Value)
{
    SetStrProp(Instance, RequireProp(Instance, PropName), Value);
}

TObject* GetObjectProp(const TObject* Instance, const TPropInfo* Prop)
{
    CheckGetter(Prop, Prop ? Prop->GetObj : nullptr);
    return Prop->GetObj(*Instance);
}

void SetObjectProp(TObject* Instance, const TPropInfo* Prop, TObject* Value)
{
    CheckSetter(Prop, Prop->SetObj, static_cast<bool>(Prop->GetObj));
    Prop->SetObj(*Instance, Value);
}

TObject* GetObjectProp(const TObject* Instance, std::string_view PropName)
{
    return GetObjectProp(Instance, RequireProp(Instance, PropName));
}

void SetObjectProp(TObject* Instance, std::string_view PropName, TObject* Value)
{
    SetObjectProp(Instance, RequireProp(Instance, PropName), Value);
}

TMethod GetMethodProp(const TObject* Instance, const TPropInfo* Prop)
{
    CheckGetter(Prop, Prop ? Prop->GetMethod : nullptr);
    return Prop->GetMethod(*Instance);
}

void SetMethodProp(TObject* Instance, const TPropInfo* Prop, const TMethod& Value)
{
    CheckSetter(Prop, Prop->SetMethod, static_cast<bool>(Prop->GetMethod));
    Prop->SetMethod(*Instance, Value);
}

TMethod GetMethodProp(const TObject* Instance, std::string_view PropName)
{
    return GetMethodProp(Instance, RequireProp(Instance, PropName));
}

void SetMethodProp(TObject* Instance, std::string_view PropName, const TMethod& Value)
{
    SetMethodProp(Instance, RequireProp(Instance, PropName), Value);
}

std::string GetEnumProp(const TObject* Instance, std::string_view PropName)
{
    const TPropInfo* p = RequireProp(Instance, PropName);
    // GetOrdProp serves every ordinal kind, so without this test an integer property would get
    // through and its number would be looked up as an enumeration name.
    if (p->Kind() != tkEnumeration) KindError(p);
    return GetEnumName(p->PropType, GetOrdProp(Instance, p));
}

void SetEnumProp(TObject* Instance, std::string_view PropName, std::string_view Value)
{
    const TPropInfo* p = RequireProp(Instance, PropName);
    if (p->Kind() != tkEnumeration) KindError(p);
    const std::int64_t v = GetEnumValue(p->PropType, Value);
    // A negative value means the name was not found. Raising here leaves the property untouched; a
    // known name still goes through SetOrdProp for its range and read-only checks.
    if (v < 0) throw EPropertyConvertError("Invalid enumeration name: " + std::string(Value));
    SetOrdProp(Instance, p, v);
}

// Walks the bits from lowest to highest, so names come out in ordinal order whatever order they
// were set in. With elements a, b, c at 0, 1, 2, a Mask of 5 gives "a,c", or "[a,c]" with
// Brackets; a Mask of 0 gives "" or "[]".
std::string SetToString(const TTypeInfo* SetType, std::uint64_t Mask, bool Brackets)
{
    std::string out;
    const TTypeInfo* comp = SetType ? SetType->CompType : nullptr;
    for (unsigned i = 0; i < 64; ++i) {
        if (!(Mask & (std::uint64_t{1} << i))) continue;
        if (!out.empty()) out += ',';
        std::string name = GetEnumName(comp, i);
        // An element that has no name is written as its bit number, so no set bit is dropped from
        // the text.
        out += name.empty() ? std::to_string(i) : name;
    }
    return Brackets ? "[" + out + "]" : out;
}

// The reverse of SetToString, with brackets optional and blanks around names ignored. With a at 0
// and c at 2, "[a, c]" is cut to "a, c", then bits 1 and 4 combine to 5. Blank text and "[]" both
// give 0, and a repeated name sets the same bit again.
std::uint64_t StringToSet(const TTypeInfo* SetType, std::string_view Value)
{
    const TTypeInfo* comp = SetType ? SetType->CompType : nullptr;
    std::string_view s = Value;
    auto trim = [](std::string_view v) {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
            v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
            v.remove_suffix(1);
        return v;
    };
    s = trim(s);
    if (!s.empty() && s.front() == '[') {
        // A lone "[" fails here too, since its last character is not "]"; the text therefore has
        // at least two characters below, and size() - 2 cannot wrap round.
        if (s.back() != ']') throw EPropertyConvertError("Invalid property value");
        s = trim(s.substr(1, s.size() - 2));
    }
    std::uint64_t mask = 0;
    while (!s.empty()) {
        const auto comma = s.find(',');
        std::string_view item = trim(s.substr(0, comma));
        const std::int64_t v = GetEnumValue(comp, item);
        // The mask has 64 bits, and a shift by 64 or more is undefined, so larger ordinals are
        // refused along with unknown names.
        if (v < 0 || v >= 64) throw EPropertyConvertError("Invalid enumeration name: " + std::string(item));
        mask |= std::uint64_t{1} << v;
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return mask;
}

std::string GetSetProp(const TObject* Instance, std::string_view PropName, bool Brackets)
{
    const TPropInfo* p = RequireProp(Instance, PropName);
    if (p->Kind() != tkSet) KindError(p);
    // A set is carried as a signed ordinal. The cast keeps the bit pattern, so element 63, which
    // makes the ordinal negative, is still listed.
    return SetToString(p->PropType, static_cast<std::uint64_t>(GetOrdProp(Instance, p)), Brackets);
}

void SetSetProp(TObject* Instance, std::string_view PropName, std::string_view Value)
{
    const TPropInfo* p = RequireProp(Instance, PropName);
    if (p->Kind() != tkSet) KindError(p);
    // The whole text is parsed before the setter is called, so one bad name leaves the property as
    // it was.
    SetOrdProp(Instance, p, static_cast<std::int64_t>(StringToSet(p->PropType, Value)));
}

// Tells whether a property holds the value that counts as its default for its kind. Prop must fit
// Instance: the getters are called directly, without the checks of the Get functions above.
bool IsDefaultPropValue(const TObject* Instance, const TPropInfo* Prop)
{
    switch (Prop->Kind()) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    // Without a declared default, these kinds never count as default, not even at 0. The 64-bit
    // case below differs: it falls back to 0, so an undeclared 0 there is a default.
    case tkSet: return Prop->HasDefault && Prop->GetOrd(*Instance) == Prop->Default;
    case tkInt64: return Prop->GetOrd(*Instance) == (Prop->HasDefault ? Prop->Default : 0);
    case tkFloat: {
        // -0.0 is kept: it reads back as +0.0 otherwise.
        const long double v = Prop->GetFloat(*Instance);
        return v == 0.0L && !std::signbit(v);
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: return Prop->GetStr(*Instance).empty();
    // Assigned also covers a handler without a name, so an event bound to such a handler is not at
    // its default.
    case tkMethod: return !Prop->GetMethod(*Instance).Assigned();
    case tkClass: return Prop->GetObj(*Instance) == nullptr;
    // Kinds without a case above are reported as default, without reading their value.
    default: return true;
    }
}

} // namespace platform
