/*
 * Turns a component tree into indented text that grows in one string, FOut. WriteRootComponent
 * resets the output and recurses through WriteComponent, which writes a header, the properties and
 * then the children. WriteProperties handles the class's listed properties first, then lets
 * DefineProperties call back into the writer for extra ones. WritePropName opens a property and
 * resets the list depth and value count that BeginValue reads to place separators, so a value must
 * follow a name and start with BeginValue. The functions at the end run a whole write or read in
 * one call.
 */
#include <algorithm>

#include "platform/classes/collection.h"
#include "platform/classes/errors.h"
#include "platform/classes/filer.h"

namespace platform {

namespace {

// Guards the state a nested write (a collection item, a sub-object) changes.
struct WriterState {
    int indent;
    int listDepth;
    // Values written outside lists since the last property name.
    int valuesAtTop;
    std::string propPath;
};

} // namespace

TWriter::TWriter() = default;
TWriter::~TWriter() = default;

void TWriter::WriteRootComponent(TComponent* Root)
{
    FRoot = FLookupRoot = Root;
    FOut.clear();
    FIndent = 0;
    WriteComponent(Root);
    FOut += '\n';
}

void TWriter::WriteComponent(TComponent* Component)
{
    // The destructor clears csWriting even when a property getter or a defined property's writer
    // throws.
    struct Writing {
        TComponent* c;
        explicit Writing(TComponent* x) : c(x) { c->SetComponentStateFlag(csWriting, true); }
        ~Writing() { c->SetComponentStateFlag(csWriting, false); }
    } writing(Component);

    NewLine(FIndent);
    FOut += "object ";
    if (!Component->Name().empty()) FOut += Component->Name() + ": ";
    FOut += Component->ClassName();
    // Names inside this object are relative to it, so the path of the enclosing property is set
    // aside and put back afterwards.
    const std::string savedPath = std::exchange(FPropPath, std::string());
    FIndent += 2;
    WriteProperties(Component);
    Component->GetChildren([this](TComponent* child) { WriteComponent(child); }, FRoot);
    FIndent -= 2;
    FPropPath = savedPath;
    NewLine(FIndent);
    FOut += "end";
}

void TWriter::WriteProperties(TPersistent* Instance)
{
    // A sub-object reached again along the same path would never end.
    if (std::find(FObjectPath.begin(), FObjectPath.end(), Instance) != FObjectPath.end()) return;
    // Holds only the objects being written right now. One that is finished may be written again
    // under another property.
    FObjectPath.push_back(Instance);
    for (const TPropInfo* prop : Instance->ClassType()->Properties())
        if (prop->IsStored(*Instance)) WriteProperty(Instance, prop);
    Instance->DefineProperties(*this);
    FObjectPath.pop_back();
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo* Prop)
{
    const TTypeKind kind = Prop->Kind();
    if (kind == tkClass) {
        TObject* value = GetObjectProp(Instance, Prop);
        if (!value) return;
        auto* component = dynamic_cast<TComponent*>(value);
        if (component && !component->ComponentStyle().Contains(csSubComponent)) {
            const std::string ref = ComponentReference(component);
            // A reference can only be read back by assigning it, so without a setter or a usable
            // name the property is left out. Collections and sub-objects below need no setter.
            if (!Prop->HasSetter() || ref.empty()) return;
            WritePropName(Prop->Name);
            WriteIdent(ref);
            return;
        }
        if (auto* collection = dynamic_cast<TCollection*>(value)) {
            WritePropName(Prop->Name);
            WriteCollection(collection);
            return;
        }
        if (auto* object = dynamic_cast<TPersistent*>(value)) {
            // Sub-objects are written inline, their properties under "Name.".
            const std::string saved = FPropPath;
            // With an empty path, Size inside Font comes out as "Font.Size = "; deeper sub-objects
            // append further parts.
            FPropPath += Prop->Name + ".";
            WriteProperties(object);
            FPropPath = saved;
        }
        return;
    }
    if (!Prop->HasSetter() || IsDefaultPropValue(Instance, Prop)) return;
    const TTypeInfo* type = Prop->PropType;
    if (kind == tkMethod) {
        // Only a handler of the root has a name that reads back.
        const TMethod m = GetMethodProp(Instance, Prop);
        if (!m.Code || m.Data != FLookupRoot) return;
        WritePropName(Prop->Name);
        WriteIdent(m.Code->Name);
        return;
    }
    // The name goes out only after every reason to skip the property has been checked, because
    // nothing here takes it back.
    WritePropName(Prop->Name);
    if (kind == tkFloat) {
        BeginValue();
        FOut += FormatFloat(GetFloatProp(Instance, Prop), type->FloatType);
    } else if (IsStringKind(kind)) {
        WriteString(GetStrProp(Instance, Prop));
    } else {
        const std::int64_t v = GetOrdProp(Instance, Prop);
        std::string ident;
        switch (kind) {
        case tkEnumeration:
            // A value with no name in the enumeration is still kept, as its number.
            ident = GetEnumName(type, v);
            if (ident.empty())
                WriteInteger(v);
            else
                WriteIdent(ident);
            break;
        case tkSet: WriteSet(type, static_cast<std::uint64_t>(v)); break;
        case tkChar:
        case tkWChar: WriteChar(static_cast<char32_t>(v)); break;
        case tkInteger:
            if (IntToIdent(type, v, ident))
                WriteIdent(ident);
            else
                WriteInteger(v);
            break;
        default: WriteInteger(v); break;
        }
    }
}

std::string TWriter::ComponentReference(TComponent* Component) const
{
    if (Component->Name().empty()) return {};
    // The root and what it owns are named bare. Anything else needs a named owner, as in
    // "Form2.Button1"; an empty result makes WriteProperty drop the property.
    if (Component == FLookupRoot || Component->Owner() == FLookupRoot) return Component->Name();
    TComponent* owner = Component->Owner();
    if (owner && !owner->Name().empty()) return owner->Name() + "." + Component->Name();
    return {};
}

// --- defined properties -------------------------------------------------------

void TWriter::DefineProperty(const std::string& Name, const TReaderProc&, const TWriterProc& WriteData, bool HasData)
{
    if (!HasData || !WriteData) return;
    // Taken before the name, so cutting back to it also removes the line break, indent and name.
    // An empty list counts as a value, since its bracket goes through BeginValue at depth 0, and
    // is kept.
    const std::size_t mark = FOut.size();
    WritePropName(Name);
    WriteData(*this);
    if (FListDepth != 0) throw EWriteError("Unbalanced list in property " + Name);
    // A writer that wrote nothing leaves no property behind.
    if (FValuesAtTop == 0) FOut.resize(mark);
}

void TWriter::DefineBinaryProperty(const std::string& Name, const TStreamProc&, const TStreamProc& WriteData,
                                   bool HasData)
{
    if (!HasData || !WriteData) return;
    TMemoryStream stream;
    // The data is collected before the name is written. Unlike DefineProperty, an empty stream
    // still leaves a property, with "{}" as its value.
    WriteData(stream);
    WritePropName(Name);
    WriteBinary(stream.Data());
}

// --- layout -------------------------------------------------------------------

void TWriter::NewLine(int Indent)
{
    // The very first line gets no break before it, so the text does not start with an empty line.
    if (!FOut.empty()) FOut += '\n';
    FOut.append(static_cast<std::size_t>(std::max(Indent, 0)), ' ');
}

void TWriter::WritePropName(const std::string& Name)
{
    NewLine(FIndent);
    FOut += FPropPath;
    FOut += Name;
    FOut += " = ";
    FListDepth = 0;
    FValuesAtTop = 0;
}

// Values inside a list go on lines of their own, two deeper per list.
void TWriter::BeginValue()
{
    // With FIndent 2, a value in a single list starts at column 4 and one in a nested list at
    // column 6. Outside lists the first value follows " = " directly and later ones are parted by
    // a space.
    if (FListDepth > 0)
        NewLine(FIndent + 2 * FListDepth);
    else if (FValuesAtTop++ > 0)
        FOut += ' ';
}

// --- values -------------------------------------------------------------------

void TWriter::WriteListBegin()
{
    // Must come before the depth is raised, so the bracket is placed as a value of the enclosing
    // level.
    BeginValue();
    FOut += '(';
    ++FListDepth;
}

void TWriter::WriteListEnd()
{
    if (FListDepth == 0) throw EWriteError("Unbalanced list");
    FOut += ')';
    --FListDepth;
}

void TWriter::WriteIdent(const std::string& Ident)
{
    BeginValue();
    FOut += Ident;
}

void TWriter::WriteString(const std::string& Value)
{
    BeginValue();
    FOut += QuoteString(Value);
}

void TWriter::WriteInteger(std::int64_t Value)
{
    BeginValue();
    FOut += std::to_string(Value);
}

void TWriter::WriteFloat(long double Value)
{
    BeginValue();
    FOut += FormatFloat(Value, ftExtended);
}

void TWriter::WriteDouble(double Value)
{
    BeginValue();
    FOut += FormatFloat(Value, ftDouble);
}

void TWriter::WriteSingle(float Value)
{
    BeginValue();
    FOut += FormatFloat(Value, ftSingle);
}

void TWriter::WriteBoolean(bool Value) { WriteIdent(Value ? "True" : "False"); }

void TWriter::WriteChar(char32_t Value)
{
    BeginValue();
    // Control codes and values beyond Unicode are written by number, a tab as #9; the rest is
    // quoted as UTF-8.
    if (Value < 32 || Value == 127 || Value > 0x10FFFF) {
        FOut += '#' + std::to_string(static_cast<std::uint32_t>(Value));
        return;
    }
    std::string utf8;
    AppendUtf8(utf8, Value);
    FOut += QuoteString(utf8);
}

void TWriter::WriteBinary(const std::vector<std::uint8_t>& Data)
{
    static const char digits[] = "0123456789ABCDEF";
    BeginValue();
    FOut += '{';
    for (std::size_t i = 0; i < Data.size(); ++i) {
        // Each line holds 32 bytes, or 64 digits, so 33 bytes take two lines. Empty data gives
        // "{}".
        if (i % 32 == 0) NewLine(FIndent + 2 * (FListDepth + 1));
        // High half first: 0xAF becomes "AF".
        FOut += digits[Data[i] >> 4];
        FOut += digits[Data[i] & 15];
    }
    FOut += '}';
}

void TWriter::WriteSet(const TTypeInfo* SetType, std::uint64_t Mask)
{
    BeginValue();
    std::string s = SetToString(SetType, Mask, false);
    std::string spaced;
    // A space is put after each comma, turning "a,b" into "[a, b]".
    for (char c : s) {
        spaced += c;
        if (c == ',') spaced += ' ';
    }
    FOut += "[" + spaced + "]";
}

void TWriter::WriteCollection(TCollection* Collection)
{
    BeginValue();
    FOut += '<';
    // The properties of the items reset the depth and count and use their own indent and path.
    // Without the restore after the loop, later values of the enclosing property would be
    // misplaced.
    const WriterState saved{FIndent, FListDepth, FValuesAtTop, FPropPath};
    // Fixed before the loop because FIndent changes inside it. With FIndent 2 outside any list,
    // "item" and "end" stand at column 4 and the item's properties at 6.
    const int itemIndent = FIndent + 2 * (FListDepth + 1);
    for (int i = 0; i < Collection->Count(); ++i) {
        NewLine(itemIndent);
        FOut += "item";
        FIndent = itemIndent + 2;
        FPropPath.clear();
        WriteProperties(Collection->Items(i));
        NewLine(itemIndent);
        FOut += "end";
    }
    FIndent = saved.indent;
    FListDepth = saved.listDepth;
    FValuesAtTop = saved.valuesAtTop;
    FPropPath = saved.propPath;
    FOut += '>';
}

// --- text helpers ---------------------------------------------------------------

std::string WriteComponentToText(TComponent* Root)
{
    TWriter writer;
    writer.WriteRootComponent(Root);
    return writer.Text();
}

void ReadComponentFromText(std::string_view Text, TComponent* Root)
{
    TReader reader(Text);
    reader.ReadRootComponent(Root);
}

TComponent* CreateComponentFromText(std::string_view Text, TComponent* AOwner)
{
    TReader reader(Text);
    // The owner is set before reading starts, as no root is passed in and the component comes from
    // the reader.
    reader.SetOwner(AOwner);
    return reader.ReadRootComponent(nullptr);
}

} // namespace platform
