#pragma once
// Form streaming over the text form of stored descriptions:
//
//   object Form1: TForm1
//     Caption = 'Processing Wave File'
//     OnDestroy = FormDestroy
//     object KRWavePlayer1: TKRWavePlayer
//       OutputPin.SinkPins = (
//         Form1.KRGraphicEqualizer1.InputPin)
//       Channels = <
//         item
//           Frequency = 31.25
//         end>
//     end
//   end
//
// Values: integers, floats, 'strings', identifiers (enumeration values,
// True/False, component references, handler names), sets [a, b], lists
// ( ... ), collections < item ... end > and binary data { hex }.
//
// TFiler is what DefineProperties sees: DefineProperty / DefineBinaryProperty
// name a stored property that is not published, with a reader, a writer and
// whether there is anything to write. TReader reads a description (and gives
// defined properties' readers the value calls); TWriter writes one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/stream.h"
#include "platform/classes/text_parser.h"
#include "platform/classes/text_values.h"
#include "platform/classes/typinfo.h"

namespace platform {

class TReader;
class TWriter;
class TCollection;

using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;
using TStreamProc = std::function<void(TStream&)>;

class TFiler {
public:
    virtual ~TFiler() = default;

    virtual void DefineProperty(const std::string& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                                bool HasData) = 0;
    virtual void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                      const TStreamProc& WriteData, bool HasData) = 0;

    // The component whose description is read or written.
    TComponent* Root() const { return FRoot; }
    // The root against which references and handler names are resolved.
    TComponent* LookupRoot() const { return FLookupRoot; }
    // Descriptions here have no ancestor; kept for the readers' and writers'
    // "differs from the ancestor" tests.
    TPersistent* Ancestor() const { return nullptr; }

protected:
    TComponent* FRoot = nullptr;
    TComponent* FLookupRoot = nullptr;
};

enum TValueType {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String,
    vaDouble,
};

class TReader : public TFiler {
public:
    // The reader keeps its own copy of Text.
    explicit TReader(std::string_view Text);
    ~TReader() override;

    // Reads a whole description into Root; with a null Root, creates the root
    // from the stored class name (a registered component class) with Owner as
    // its owner. A root whose stored name another form of the application
    // already has is named with "_1", "_2", ... Components are created in
    // stored order, owned by the root, and are csLoading (and csReading while
    // their block is read); then references are resolved and Loaded runs on
    // the root and every component in stored order. Errors raise EParserError / EReadError /
    // EClassNotFound with the line and column; components read so far stay
    // with the root, except the one whose block failed, which is freed.
    TComponent* ReadRootComponent(TComponent* Root);
    // The component whose block encloses the one being read (null for the
    // root).
    TComponent* Parent() const { return FParent; }
    // The properties and inner blocks of Instance, up to its "end"; what
    // TComponent::ReadState does.
    void ReadProperties(TComponent* Instance) { ReadBody(Instance); }
    void SetOwner(TComponent* AOwner) { FOwner = AOwner; }
    TComponent* Owner() const { return FOwner; }

    void DefineProperty(const std::string& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                        bool HasData) override;
    void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                              bool HasData) override;

    // --- values, for the readers of defined properties ---------------------
    // The kind of the next value without reading it; vaNull at the end of a
    // list, set or collection (and at the end of the text).
    TValueType NextValue();
    bool EndOfList();
    void ReadListBegin();
    void ReadListEnd();
    // An identifier (True, False and nil included).
    std::string ReadIdent();
    std::string ReadString();
    std::int32_t ReadInteger();
    std::int64_t ReadInt64();
    // A float or integer value, as extended.
    long double ReadFloat();
    double ReadDouble();
    float ReadSingle();
    bool ReadBoolean();
    // A one-character string (or an integer code).
    char32_t ReadChar();
    std::vector<std::uint8_t> ReadBinary();
    // The names of a set value "[a, b]".
    std::vector<std::string> ReadSetNames();
    // Items of a collection value, replacing the collection's items.
    void ReadCollection(TCollection* Collection);
    // Reads past the next value whatever it is.
    void SkipValue();

    // Position of the next token.
    int Line() const { return FParser.Peek().Line; }
    int Column() const { return FParser.Peek().Column; }

private:
    struct Fixup;
    struct NestingGuard;

    TComponent* ReadComponent(TComponent* Parent);
    void ReadHeader(std::string& Name, std::string& ClassName, TToken& At);
    void ReadBody(TComponent* Instance);
    void ReadProperty(TPersistent* Instance);
    void ReadPropValue(TPersistent* Instance, const TPropInfo* Prop);
    void ReadOrdinal(TPersistent* Instance, const TPropInfo* Prop);
    void ReadFloatProp(TPersistent* Instance, const TPropInfo* Prop);
    void ReadObjectProp(TPersistent* Instance, const TPropInfo* Prop);
    void ReadMethodProp(TPersistent* Instance, const TPropInfo* Prop);
    long double ReadFloatOf(TFloatType Type);
    TToken Expect(TTokenKind Kind, const char* What);
    void ExpectSymbol(char c);
    void DoFixupReferences();
    std::string UniqueRootName(TComponent* Root, const std::string& Name);
    bool IsOwnRootName(std::string_view Name) const;
    [[noreturn]] void ValueError(const TToken& At);
    std::string CurrentPath(const std::string& Prop) const;

    const std::string FText;
    TTextParser FParser;
    TComponent* FOwner = nullptr;
    TComponent* FParent = nullptr;
    std::string FPropName; // the defined property now looked for
    bool FPropRead = false;
    std::string FStoredRootName;
    std::string FCurrentName; // the component being read, for messages
    std::string FPath;        // property path within it, for messages
    std::vector<TComponent*> FLoaded;
    std::vector<Fixup> FFixups;
    std::vector<TPersistent*> FContext; // components and items being read
    int FNesting = 0;
};

class TWriter : public TFiler {
public:
    TWriter();
    ~TWriter() override;

    // Writes Root's description: its published, stored properties that
    // differ from their defaults, its defined properties, then the
    // components it lists as its children.
    void WriteRootComponent(TComponent* Root);
    void WriteComponent(TComponent* Component);
    // The published and defined properties of Instance (at the current path).
    void WriteProperties(TPersistent* Instance);
    const std::string& Text() const { return FOut; }

    void DefineProperty(const std::string& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                        bool HasData) override;
    void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                              bool HasData) override;

    // --- values, for the writers of defined properties ----------------------
    void WriteListBegin();
    void WriteListEnd();
    void WriteIdent(const std::string& Ident);
    void WriteString(const std::string& Value);
    void WriteInteger(std::int64_t Value);
    // Shortest text that reads back to the same value of the given precision.
    void WriteFloat(long double Value);
    void WriteDouble(double Value);
    void WriteSingle(float Value);
    void WriteBoolean(bool Value);
    void WriteChar(char32_t Value);
    void WriteBinary(const std::vector<std::uint8_t>& Data);
    void WriteSet(const TTypeInfo* SetType, std::uint64_t Mask);
    void WriteCollection(TCollection* Collection);

private:
    void WriteProperty(TPersistent* Instance, const TPropInfo* Prop);
    void WritePropName(const std::string& Name);
    void BeginValue();
    void NewLine(int Indent);
    std::string ComponentReference(TComponent* Component) const;

    std::string FOut;
    std::string FPropPath;
    int FIndent = 0;                       // indentation of the current object's lines
    int FListDepth = 0;                    // lists open in the current value
    int FValuesAtTop = 0;                  // values written at top level of the current property
    std::vector<TPersistent*> FObjectPath; // objects whose properties are being written
};

// Text-form helpers.
std::string WriteComponentToText(TComponent* Root);
// Reads Text into an existing Root.
void ReadComponentFromText(std::string_view Text, TComponent* Root);
// Creates the root from its stored (registered) class, owned by AOwner.
TComponent* CreateComponentFromText(std::string_view Text, TComponent* AOwner);

} // namespace platform
