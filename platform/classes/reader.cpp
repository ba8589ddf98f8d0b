// The form reader: the structure of a description, published and defined
// properties, references resolved after reading, and Loaded.
#include <algorithm>
#include <new>
#include <utility>

#include "platform/classes/application.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/collection.h"
#include "platform/classes/errors.h"
#include "platform/classes/filer.h"

namespace platform {

namespace {

// Deeper descriptions are refused rather than risking the stack.
constexpr int kMaxNesting = 200;

const char kReadingPrefix[] = "Error reading ";

// Adds the position, and the "Error reading X.Y: " prefix once, to an
// exception of the class library; anything else becomes an EReadError.
[[noreturn]] void Rethrow(const std::string& path, const TToken& at)
{
    // This must run inside a catch handler, because the bare throw re-raises the exception being
    // handled so that it can be sorted by type.
    try {
        throw;
    } catch (Exception& e) {
        // The prefix test keeps the innermost path: an error in an item's property passes through
        // the handler of the enclosing collection property too, and is not prefixed again there.
        // Parser errors keep their text as it is.
        if (e.Message().rfind(kReadingPrefix, 0) != 0 && !dynamic_cast<EParserError*>(&e))
            e.SetMessage(kReadingPrefix + path + ": " + e.Message());
        e.SetPosition(at.Line, at.Column);
        // Throwing the same object keeps its dynamic type, so an EMethodNotFound is still one to
        // the caller.
        throw;
    } catch (const std::bad_alloc&) {
        // Running out of memory is passed on unchanged, without building a longer message.
        throw;
    } catch (const std::exception& e) {
        EReadError r(kReadingPrefix + path + ": " + e.what());
        r.SetPosition(at.Line, at.Column);
        throw r;
    }
}

[[noreturn]] void ReadErrorAt(const std::string& message, const TToken& at)
{
    EReadError e(message);
    e.SetPosition(at.Line, at.Column);
    throw e;
}

} // namespace

// A component reference waits here until the whole description is read.
// Context holds the components and collection items that enclosed it, so a
// collection read again can drop the references of the items it frees.
struct TReader::Fixup {
    // The object whose property is to be set; it must still exist when DoFixupReferences runs,
    // which is why failed components and cleared collections remove their entries.
    TPersistent* Instance;
    const TPropInfo* Prop;
    // The reference as written: either a component name, or a root name, a dot and a component
    // name.
    std::string Name;
    TToken At;
    // The property's full path, stored now because FCurrentName and FPath have moved on by the
    // time a failed assignment is reported.
    std::string Path;
    std::vector<TPersistent*> Context;
};

// Counts one level of nesting for as long as it lives. Components and collections share the
// counter, so a mixture of both is limited by the same total.
struct TReader::NestingGuard {
    explicit NestingGuard(TReader& r) : reader(r)
    {
        if (++reader.FNesting > kMaxNesting) {
            // A constructor that throws gets no destructor call, so the level is taken back by
            // hand. A count of 200 is accepted and 201 raises.
            --reader.FNesting;
            ReadErrorAt("Description nested too deeply", reader.FParser.Peek());
        }
    }
    ~NestingGuard() { --reader.FNesting; }
    TReader& reader;
};

// FParser is built from FText, and members are initialised in declaration order, so FText has to
// be declared ahead of FParser.
TReader::TReader(std::string_view Text) : FText(Text), FParser(FText) {}

// Defaulted here and not in the class, because destroying the pending references needs the
// complete Fixup type defined above.
TReader::~TReader() = default;

// --- structure --------------------------------------------------------------

void TReader::ReadHeader(std::string& Name, std::string& ClassName, TToken& At)
{
    At = FParser.Peek();
    if (!At.IsWord("object")) TTextParser::Error("'object' expected", At);
    FParser.Next();
    // What the first identifier means depends on the next token: "object Button1: TButton" gives a
    // name and a class, while "object TButton" gives the class and an empty name.
    TToken first = Expect(TTokenKind::Identifier, "Identifier expected");
    if (FParser.Peek().IsSymbol(':')) {
        FParser.Next();
        Name = std::move(first.Text);
        ClassName = Expect(TTokenKind::Identifier, "Identifier expected").Text;
    } else {
        Name.clear();
        ClassName = std::move(first.Text);
    }
    // The scanner accepts dots inside an identifier token, so getting such a token does not yet
    // prove that it is a plain component name.
    if (!Name.empty() && !IsValidIdent(Name)) ReadErrorAt("'" + Name + "' is not a valid component name", At);
}

TComponent* TReader::ReadRootComponent(TComponent* Root)
{
    std::string name, className;
    TToken at;
    ReadHeader(name, className, at);
    // Remembers who made the root: on failure only a root created here is freed, and one passed in
    // stays with the caller.
    bool created = false;
    if (!Root) {
        try {
            Root = CreateComponentByClassName(className, FOwner);
        } catch (...) {
            Rethrow(className, at);
        }
        created = true;
    }
    // Set before any property is read, since nested components are created with FRoot as owner and
    // event handlers are looked up on FLookupRoot.
    FRoot = FLookupRoot = Root;
    Root->SetComponentStateFlag(csLoading, true);
    Root->SetComponentStateFlag(csReading, true);
    try {
        // The stored name is kept beside the possibly changed one, so that references in the
        // description that use it still find this root.
        FStoredRootName = name;
        try {
            Root->SetName(UniqueRootName(Root, name));
        } catch (...) {
            Rethrow(name, at);
        }
        // Listed before its contents are read, which puts the root ahead of its nested components
        // when Loaded is called.
        FLoaded.push_back(Root);
        FCurrentName = name;
        FContext.push_back(Root);
        Root->ReadState(*this);
        FContext.pop_back();
        if (FParser.Peek().Kind != TTokenKind::EndOfText)
            TTextParser::Error("End of description expected", FParser.Peek());
        Root->SetComponentStateFlag(csReading, false);
        // References wait until the end of the text because they may name components that are
        // declared further down.
        DoFixupReferences();
    } catch (...) {
        // Components that stay alive after a failure must not be left marked as loading, so both
        // flags are cleared on the whole list before it is dropped.
        for (TComponent* c : FLoaded) {
            c->SetComponentStateFlag(csReading, false);
            c->SetComponentStateFlag(csLoading, false);
        }
        FLoaded.clear();
        // The entries hold plain pointers to objects that may be freed next, so they cannot
        // outlive this read.
        FFixups.clear();
        if (created) Free(Root);
        throw;
    }
    // Loaded runs once per component, root first, in stored order, after
    // every reference is in place.
    std::vector<TComponent*> loaded;
    // Swapping leaves FLoaded empty before the first Loaded call, so the loop runs over a list
    // that nothing else can change.
    loaded.swap(FLoaded);
    try {
        for (TComponent* c : loaded)
            c->Loaded();
    } catch (...) {
        if (created) Free(Root);
        throw;
    }
    return Root;
}

TComponent* TReader::ReadComponent(TComponent* Parent)
{
    // Nested blocks recurse through ReadState, so each one takes a level before anything is
    // created.
    NestingGuard nesting(*this);
    std::string name, className;
    TToken at;
    ReadHeader(name, className, at);
    TComponent* component = nullptr;
    try {
        TClass c = FindClass(className);
        if (!c->IsComponentClass()) throw EReadError("Class " + className + " is not a component class");
        // The owner is the root at any depth; the enclosing component becomes the parent through
        // SetParentComponent below.
        component = c->CreateComponent(FRoot);
    } catch (...) {
        // An unnamed component is reported by its class name, the only thing the header gives to
        // identify it.
        Rethrow(name.empty() ? className : name, at);
    }
    component->SetComponentStateFlag(csLoading, true);
    component->SetComponentStateFlag(csReading, true);
    // Name and path belong to the enclosing block and are set aside, so that errors inside this
    // one are reported from its own name with an empty path.
    const std::string savedName = std::move(FCurrentName);
    const std::string savedPath = std::move(FPath);
    FCurrentName = name;
    FPath.clear();
    try {
        try {
            component->SetName(name);
        } catch (...) {
            Rethrow(name, at);
        }
        component->SetParentComponent(Parent);
        // Entered before ReadState, so a parent stands before its children in the list and its
        // Loaded runs first.
        FLoaded.push_back(component);
        FContext.push_back(component);
        // FParent holds this block's parent only while ReadState runs, and is put back on both the
        // normal and the failing way out.
        TComponent* const savedParent = std::exchange(FParent, Parent);
        try {
            component->ReadState(*this);
        } catch (...) {
            FParent = savedParent;
            throw;
        }
        FParent = savedParent;
        FContext.pop_back();
        component->SetComponentStateFlag(csReading, false);
    } catch (...) {
        // The component whose block failed is freed; the others stay with the root.
        std::erase(FLoaded, component);
        // Context lists every enclosing object, so this also drops references from collection
        // items and components nested inside the failed one.
        std::erase_if(FFixups, [&](const Fixup& f) {
            return std::find(f.Context.begin(), f.Context.end(), component) != f.Context.end();
        });
        if (!FContext.empty() && FContext.back() == component) FContext.pop_back();
        Free(component);
        throw;
    }
    // Later properties of the enclosing block are again reported under its own name and path.
    FCurrentName = savedName;
    FPath = savedPath;
    return component;
}

void TReader::ReadBody(TComponent* Instance)
{
    for (;;) {
        const TToken& t = FParser.Peek();
        // "end" and "object" are keywords only when no '=' follows, so a line such as "end = 5" is
        // read as a property with that name.
        const bool keyword = !FParser.FollowedBy('=');
        if (keyword && t.IsWord("end")) {
            FParser.Next();
            return;
        }
        if (keyword && t.IsWord("object"))
            ReadComponent(Instance);
        else if (t.Kind == TTokenKind::EndOfText)
            TTextParser::Error("'end' expected", t);
        else
            ReadProperty(Instance);
    }
}

std::string TReader::CurrentPath(const std::string& Prop) const
{
    std::string p = FCurrentName;
    // Empty parts add no dot: an unnamed component with the property Caption gives "Caption", not
    // ".Caption".
    if (!FPath.empty()) p += (p.empty() ? "" : ".") + FPath;
    if (!Prop.empty()) p += (p.empty() ? "" : ".") + Prop;
    return p;
}

void TReader::ReadProperty(TPersistent* Instance)
{
    // A copy, because its position is needed for errors after the value has been consumed, and
    // because the view taken below points into its text.
    const TToken nameTok = Expect(TTokenKind::Identifier, "Identifier expected");
    const std::string path = CurrentPath(nameTok.Text);
    try {
        ExpectSymbol('=');
        // Walk the dotted path through the object properties to the last name.
        TPersistent* object = Instance;
        std::string_view rest = nameTok.Text;
        for (;;) {
            const auto dot = rest.find('.');
            // For "Font.Size" the first round takes "Font" and moves to that object, and the
            // second finds no dot and reads the value into "Size". A doubled or trailing dot
            // yields an empty segment and is refused.
            const std::string segment(rest.substr(0, dot));
            if (segment.empty()) throw EReadError("Invalid property path");
            const TPropInfo* prop = GetPropInfo(object, segment);
            if (dot == std::string_view::npos) {
                if (prop) {
                    ReadPropValue(object, prop);
                } else {
                    // A name that is not published is offered to the object: DefineProperties
                    // calls back into DefineProperty or DefineBinaryProperty, which compare it
                    // with FPropName and set FPropRead on a match.
                    FPropName = segment;
                    FPropRead = false;
                    object->DefineProperties(*this);
                    FPropName.clear();
                    if (!FPropRead) throw EReadError("Property " + segment + " does not exist");
                }
                break;
            }
            if (!prop) throw EReadError("Property " + segment + " does not exist");
            // Only an object property can be stepped through, and it must currently hold a
            // TPersistent, as a null or other object has nothing to go on with.
            if (prop->Kind() != tkClass) throw EReadError("Invalid property path");
            auto* next = dynamic_cast<TPersistent*>(GetObjectProp(object, prop));
            if (!next) throw EReadError("Invalid property path");
            object = next;
            rest.remove_prefix(dot + 1);
        }
    } catch (...) {
        // A failure may leave the name set, and a later DefineProperty call would then match it by
        // mistake.
        FPropName.clear();
        Rethrow(path, nameTok);
    }
}

// --- defined properties -----------------------------------------------------

void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData, const TWriterProc&, bool)
{
    if (FPropName.empty() || !ReadData || !SameText(Name, FPropName)) return;
    // Cleared before the callback runs, so that a second definition with the same name does not
    // try to read the value again.
    FPropName.clear();
    FPropRead = true;
    ReadData(*this);
}

void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData, const TStreamProc&, bool)
{
    if (FPropName.empty() || !ReadData || !SameText(Name, FPropName)) return;
    FPropName.clear();
    FPropRead = true;
    // The whole binary value is taken from the text first, so the callback works on its own stream
    // and bytes it leaves unread do not disturb the parser.
    TMemoryStream stream(ReadBinary());
    ReadData(stream);
}

// --- property values --------------------------------------------------------

void TReader::ValueError(const TToken& At) { ReadErrorAt("Invalid property value", At); }

void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo* Prop)
{
    const TTypeKind kind = Prop->Kind();
    // Object properties are exempt because a collection is filled in place and needs no setter;
    // ReadObjectProp makes its own check for references.
    if (kind != tkClass && !Prop->HasSetter()) ReadErrorAt("Property is read-only", FParser.Peek());
    if (IsOrdinalKind(kind))
        ReadOrdinal(Instance, Prop);
    else if (kind == tkFloat)
        ReadFloatProp(Instance, Prop);
    else if (IsStringKind(kind))
        SetStrProp(Instance, Prop, ReadString());
    else if (kind == tkClass)
        ReadObjectProp(Instance, Prop);
    else if (kind == tkMethod)
        ReadMethodProp(Instance, Prop);
    else
        ReadErrorAt("Invalid property type: " + Prop->PropType->Name(), FParser.Peek());
}

void TReader::ReadOrdinal(TPersistent* Instance, const TPropInfo* Prop)
{
    const TTypeInfo* type = Prop->PropType;
    // Copied so that the range test at the end can still report where the value began.
    const TToken t = FParser.Peek();
    std::int64_t value = 0;
    switch (type->Kind) {
    case tkEnumeration:
        if (t.Kind == TTokenKind::Identifier) {
            // A negative result stands for an unknown name. Numbers are accepted as well, and go
            // through the range test below.
            value = GetEnumValue(type, t.Text);
            if (value < 0) ValueError(t);
            FParser.Next();
        } else {
            value = ReadInt64();
        }
        break;
    case tkSet: {
        std::uint64_t mask = 0;
        for (const std::string& n : ReadSetNames()) {
            const std::int64_t e = GetEnumValue(type->CompType, n);
            // Each element takes one bit of a 64-bit mask, so ordinals from 64 up cannot be
            // represented. Elements 0 and 2 give 1 | 4 = 5.
            if (e < 0 || e >= 64) ValueError(t);
            mask |= std::uint64_t{1} << e;
        }
        value = static_cast<std::int64_t>(mask);
        break;
    }
    case tkChar:
    case tkWChar: value = ReadChar(); break;
    case tkInteger:
        if (t.Kind == TTokenKind::Identifier) {
            // Some integer types have named constants; a name the type does not know is an error
            // and not zero.
            if (!IdentToInt(type, t.Text, value)) ValueError(t);
            FParser.Next();
            break;
        }
        value = ReadInt64();
        break;
    default: value = ReadInt64(); break;
    }
    // A set's value is a bit mask and not an ordinal, so the type's limits say nothing about it,
    // and 64-bit integers are left out of the test too.
    if (type->Kind != tkSet && type->Kind != tkInt64 && (value < type->MinValue || value > type->MaxValue))
        ValueError(t);
    SetOrdProp(Instance, Prop, value);
}

void TReader::ReadFloatProp(TPersistent* Instance, const TPropInfo* Prop)
{
    SetFloatProp(Instance, Prop, ReadFloatOf(Prop->PropType->FloatType));
}

void TReader::ReadObjectProp(TPersistent* Instance, const TPropInfo* Prop)
{
    const TToken& t = FParser.Peek();
    // A '<' fills the collection the property already holds; no new collection is created, so a
    // null or other object is an error.
    if (t.IsSymbol('<')) {
        auto* collection = dynamic_cast<TCollection*>(GetObjectProp(Instance, Prop));
        if (!collection) ValueError(t);
        ReadCollection(collection);
        return;
    }
    if (t.Kind != TTokenKind::Identifier) ValueError(t);
    if (!Prop->HasSetter()) ReadErrorAt("Property is read-only", t);
    TToken name = FParser.Next();
    if (SameText(name.Text, "nil")) {
        SetObjectProp(Instance, Prop, nullptr);
        return;
    }
    // The members are initialised from left to right, so the text is moved out first and At then
    // keeps the position. FContext is copied as it stands at this moment.
    FFixups.push_back(Fixup{Instance, Prop, std::move(name.Text), name, CurrentPath(Prop->Name), FContext});
}

void TReader::ReadMethodProp(TPersistent* Instance, const TPropInfo* Prop)
{
    const TToken t = Expect(TTokenKind::Identifier, "Identifier expected");
    if (SameText(t.Text, "nil")) {
        SetMethodProp(Instance, Prop, TMethod{});
        return;
    }
    // Handlers are looked up on the class of the root and not of the component being read, and
    // Data below binds the call to that same root.
    const TMethodEntry* entry = FLookupRoot ? FLookupRoot->ClassType()->FindMethod(t.Text) : nullptr;
    if (!entry) {
        EMethodNotFound e("Method " + t.Text + " not found");
        e.SetPosition(t.Line, t.Column);
        throw e;
    }
    TMethod m;
    m.Code = entry;
    m.Data = FLookupRoot;
    try {
        SetMethodProp(Instance, Prop, m);
    } catch (EPropertyConvertError&) {
        // A handler that does not fit the property is reported as a bad value at the handler's
        // name.
        ValueError(t);
    }
}

void TReader::ReadCollection(TCollection* Collection)
{
    NestingGuard nesting(*this);
    ExpectSymbol('<');
    // References held by the items about to be freed go with them.
    std::vector<TPersistent*> old;
    for (int i = 0; i < Collection->Count(); ++i)
        old.push_back(Collection->Items(i));
    // Done before Clear, because a new item could be placed at the address of an old one and its
    // references would then look stale. Matching the whole context also catches references from
    // collections inside the items.
    std::erase_if(FFixups, [&](const Fixup& f) {
        return std::any_of(f.Context.begin(), f.Context.end(),
                           [&](TPersistent* p) { return std::find(old.begin(), old.end(), p) != old.end(); });
    });
    // Every way out below calls EndUpdate once, so the update count stays balanced on errors too.
    Collection->BeginUpdate();
    const std::string savedPath = FPath;
    try {
        // The description replaces the contents: items already present are not merged with those
        // read.
        Collection->Clear();
        for (int index = 0; !FParser.Peek().IsSymbol('>'); ++index) {
            const TToken t = FParser.Next();
            if (!t.IsWord("item")) TTextParser::Error("'item' expected", t);
            TCollectionItem* item = Collection->Add();
            FPath = savedPath + "[" + std::to_string(index) + "]";
            FContext.push_back(item);
            // As in ReadBody, an "end" followed by '=' is a property of the item and does not
            // close it.
            while (!FParser.Peek().IsWord("end") || FParser.FollowedBy('=')) {
                if (FParser.Peek().Kind == TTokenKind::EndOfText) TTextParser::Error("'end' expected", FParser.Peek());
                ReadProperty(item);
            }
            FContext.pop_back();
            FParser.Next();
        }
        FParser.Next();
    } catch (...) {
        FPath = savedPath;
        Collection->EndUpdate();
        throw;
    }
    FPath = savedPath;
    Collection->EndUpdate();
}

// --- references ---------------------------------------------------------------

// A second form of a class gets the stored name with "_1", "_2", ... so that
// it does not clash with the first one among the application's forms.
std::string TReader::UniqueRootName(TComponent* Root, const std::string& Name)
{
    if (Name.empty()) return Name;
    std::string unique = Name;
    // With "Form1" taken, the names tried are "Form1_1", then "Form1_2", until one is free both
    // globally and with the owner. Finding Root itself is no clash.
    for (int i = 1;; ++i) {
        TComponent* global = FindGlobalComponent(unique);
        TComponent* sibling = Root->Owner() ? Root->Owner()->FindComponent(unique) : nullptr;
        if ((!global || global == Root) && (!sibling || sibling == Root)) return unique;
        unique = Name + "_" + std::to_string(i);
    }
}

// References name this root by its stored name or by the name it now has.
bool TReader::IsOwnRootName(std::string_view Name) const
{
    // An empty stored name is left out, so it can never count as a match.
    return SameText(Name, FRoot->Name()) || (!FStoredRootName.empty() && SameText(Name, FStoredRootName));
}

void TReader::DoFixupReferences()
{
    // The list is moved to a local first, so FFixups is already empty if an assignment throws.
    std::vector<Fixup> fixups;
    fixups.swap(FFixups);
    for (const Fixup& f : fixups) {
        TComponent* target = nullptr;
        // "Form2.Table1" is split at the first dot: the root "Form2" is this one or a global
        // component, and "Table1" is looked up in it. Without a dot the name is the root itself or
        // one of its components.
        const auto dot = f.Name.find('.');
        if (dot == std::string::npos) {
            target = IsOwnRootName(f.Name) ? FRoot : FRoot->FindComponent(f.Name);
        } else {
            const std::string_view rootName = std::string_view(f.Name).substr(0, dot);
            TComponent* root = IsOwnRootName(rootName) ? FRoot : FindGlobalComponent(rootName);
            target = root ? root->FindComponent(std::string_view(f.Name).substr(dot + 1)) : nullptr;
        }
        // A name that matches no component leaves the property unset.
        if (!target) continue;
        try {
            SetObjectProp(f.Instance, f.Prop, target);
        } catch (...) {
            // The stored path and position lead back to the line of the reference, though the
            // parser is at the end of the text by now.
            Rethrow(f.Path, f.At);
        }
    }
}

void TComponent::ReadState(TReader& Reader) { Reader.ReadProperties(this); }

} // namespace platform
