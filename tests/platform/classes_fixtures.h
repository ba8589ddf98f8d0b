/*
 * Supplies the classes that the streaming tests write to text and read back. A form owns sample
 * components, and each sample component owns a nested sub-object and a collection of items.
 * StaticClassInfo of each class builds a table once that ties property, method and field names to
 * C++ members, and registration makes these classes available by name before a description is
 * read. The Loaded overrides append to one log shared by the whole program, so a test that
 * compares the log has to clear it first.
 */
#pragma once
// Test classes for the class-library core: a component publishing a property
// of every kind, a sub-object, a collection, a form with handlers and fields.
// Header-only so that only the class-library tests carry them.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/classes/class_registry.h"
#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/custom_form.h"
#include "platform/classes/filer.h"
#include "platform/classes/method.h"
#include "platform/classes/typinfo.h"

namespace fixtures {

enum class TFileMode { fmBlock, fmTruncate, fmAppend };
enum TOption { opA, opB, opC, opD };

} // namespace fixtures

// The names stand in the order of the enumerators: fmTruncate has value 1 and is the second name.
// A new enumerator needs its name at the same position here.
PLATFORM_ENUM(fixtures::TFileMode, "fmBlock", "fmTruncate", "fmAppend")
PLATFORM_ENUM(fixtures::TOption, "opA", "opB", "opC", "opD")

namespace fixtures {

using platform::TClassBuilder;
using platform::TClassInfo;
using platform::TComponent;
using platform::TPersistent;

// Every Loaded call, in order, by component name.
inline std::vector<std::string>& LoadedLog()
{
    // A static inside an inline function is one object for all source files that include the
    // header, and it is created on first use.
    static std::vector<std::string> log;
    return log;
}

// Describes an integer type in which two values have names, so that the text can say clRed for
// 255. Other values in the signed 32-bit range remain valid and are handled as plain numbers.
inline const platform::TTypeInfo* ColourType()
{
    // Static, because the returned address goes into the property table of TSample and must stay
    // valid as long as that table.
    static const platform::TTypeInfo info = platform::TTypeInfo::IntegerWithConsts(
        "TColor", platform::otSLong, INT32_MIN, INT32_MAX, {{"clRed", 0xFF}, {"clBtnFace", -16777201}});
    return &info;
}

// Serves as a property value that is itself an object with properties, so that dotted paths such
// as Sub.Inner.Count have something to walk through. Nesting ends after one inner level.
class TSubObject : public TPersistent {
    PLATFORM_CLASS(TSubObject, TPersistent)
public:
    int FCount = 0;
    std::string FCaption;
    double FScale = 0;
    // Null unless the constructor was asked for an inner object.
    TSubObject* FInner = nullptr; // a nested sub-object, owned

    TSubObject() = default;
    // The inner object is made with the default constructor, so its own FInner stays null. Were
    // the default constructor to create an inner object as well, construction would never end.
    explicit TSubObject(bool withInner) : FInner(withInner ? new TSubObject : nullptr) {}
    ~TSubObject() override { delete FInner; }

    void Assign(TPersistent* Source) override
    {
        // The cast gives null for a source of another class, and the call then goes on to the base
        // implementation.
        if (auto* s = dynamic_cast<TSubObject*>(Source)) {
            FCount = s->FCount;
            FCaption = s->FCaption;
            FScale = s->FScale;
            // Copies the contents into the existing inner object instead of copying the pointer,
            // since both destructors would otherwise delete the same object. When either side has
            // no inner object, the target's one is left as it is.
            if (FInner && s->FInner) FInner->Assign(s->FInner);
            return;
        }
        TPersistent::Assign(Source);
    }
};

inline const TClassInfo& TSubObject::StaticClassInfo()
{
    // Inner is given a getter only: the object belongs to its holder and is filled in place, not
    // replaced. Count alone declares a default.
    static const TClassInfo& info = TClassBuilder<TSubObject>("TSubObject")
                                        .Property("Count", &TSubObject::FCount, &TSubObject::FCount)
                                        .Default(0)
                                        .Property("Caption", &TSubObject::FCaption, &TSubObject::FCaption)
                                        .Property("Scale", &TSubObject::FScale, &TSubObject::FScale)
                                        .Property("Inner", &TSubObject::FInner)
                                        .Build();
    return info;
}

// Collection item with a float, a string, a component reference and a property named like the word
// that closes an item in the text.
class TSampleItem : public platform::TCollectionItem {
    PLATFORM_CLASS(TSampleItem, platform::TCollectionItem)
public:
    explicit TSampleItem(platform::TCollection* c) : TCollectionItem(c) {}
    void Assign(TPersistent* Source) override
    {
        if (auto* s = dynamic_cast<TSampleItem*>(Source)) {
            FValue = s->FValue;
            FLabel = s->FLabel;
            // Only the pointer is copied, so both items then refer to the same component.
            FTarget = s->FTarget;
            FEnd = s->FEnd;
            return;
        }
        TCollectionItem::Assign(Source);
    }
    double FValue = 0;
    std::string FLabel;
    // A reference, not owned: nothing in this class deletes it.
    TComponent* FTarget = nullptr;
    // Published as "End", so a reader must tell the line "End = 4" from the "end" that closes the
    // item.
    std::int32_t FEnd = 0;
};

inline const TClassInfo& TSampleItem::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TSampleItem>("TSampleItem")
                                        .Property("Value", &TSampleItem::FValue, &TSampleItem::FValue)
                                        .Property("Label", &TSampleItem::FLabel, &TSampleItem::FLabel)
                                        .Property("Target", &TSampleItem::FTarget, &TSampleItem::FTarget)
                                        .Property("End", &TSampleItem::FEnd, &TSampleItem::FEnd)
                                        .Default(0)
                                        .Build();
    return info;
}

using TProgressEvent = platform::TEvent<platform::TObject*, std::int64_t, std::int64_t, std::int64_t>;

class TSample : public TComponent {
    PLATFORM_CLASS(TSample, TComponent)
public:
    // FSub gets an inner object, which makes Sub.Inner available from the start. The collection
    // receives this component as its owner and the class description of the items it has to
    // create, so Add yields TSampleItem objects.
    explicit TSample(TComponent* AOwner)
        : TComponent(AOwner),
          FSub(new TSubObject(true)),
          FItems(new platform::TOwnedCollection(this, &TSampleItem::StaticClassInfo()))
    {}
    // Frees the two objects made by the constructor. FLink is left alone because it only refers to
    // a component owned elsewhere.
    ~TSample() override
    {
        delete FSub;
        delete FItems;
    }

    // Starts at a non-zero value that is also the declared default, so that 0 is a value that has
    // to be written. The two must be kept equal: a property at its default is left out of the
    // text, and the new object then keeps the initial value.
    std::int32_t FInt = 7;
    std::int64_t FBig = 0;
    std::uint8_t FSmall = 0;
    float FSgl = 0;
    double FDbl = 0;
    long double FExt = 0;
    double FWhen = 0;
    TFileMode FMode = TFileMode::fmBlock;
    platform::TSet<TOption> FOptions;
    bool FFlag = false;
    char16_t FLetter = u'a';
    char FAnsi = 'a';
    std::string FText;
    std::int32_t FColour = 0;
    // Set once by the constructor and published without a setter; reading fills the existing
    // object.
    TSubObject* FSub;
    platform::TOwnedCollection* FItems;
    TComponent* FLink = nullptr;
    platform::TNotifyEvent FOnChange;
    TProgressEvent FOnProgress;
    std::int32_t FHidden = 0;
    // Reachable through the getter only, so that a description assigning to ReadOnly has to be
    // refused.
    std::int32_t FReadOnly = 5;
    std::int32_t FEnd = 0;
    // Not in the property table; DefineProperties streams it as binary data.
    std::vector<std::uint8_t> FBlob;
    std::vector<std::string> FExtra; // a defined list property
    int LoadedCalls = 0;
    // Records whether FLink was already set when Loaded ran, which shows that references are
    // resolved before that call.
    bool LinkSetWhenLoaded = false;

    void SetInt(std::int32_t v) { FInt = v; }
    std::int32_t GetReadOnly() const { return FReadOnly; }
    // Lets a test switch storage off through the value itself: every text is stored except the
    // literal "(not stored)".
    bool IsTextStored() const { return FText != "(not stored)"; }

    // Adds two entries that have no published property behind them. Each gets a read function, a
    // write function and a flag saying whether there is anything to write, so empty vectors leave
    // no trace in the text.
    void DefineProperties(platform::TFiler& Filer) override
    {
        TComponent::DefineProperties(Filer);
        Filer.DefineProperty(
            "Extra",
            [this](platform::TReader& r) {
                // Without this, reading into an object that already has entries would append to
                // them.
                FExtra.clear();
                r.ReadListBegin();
                while (!r.EndOfList())
                    FExtra.push_back(r.ReadIdent());
                r.ReadListEnd();
            },
            [this](platform::TWriter& w) {
                // The list markers have to be paired, since the read function above expects the
                // same begin, identifiers and end.
                w.WriteListBegin();
                for (const auto& s : FExtra)
                    w.WriteIdent(s);
                w.WriteListEnd();
            },
            !FExtra.empty());
        Filer.DefineBinaryProperty(
            "Blob",
            [this](platform::TStream& s) {
                // The buffer must have its final size before the bytes are copied in. The text
                // {000102} gives three bytes.
                FBlob.resize(static_cast<std::size_t>(s.Size()));
                s.ReadBuffer(FBlob.data(), FBlob.size());
            },
            [this](platform::TStream& s) { s.WriteBuffer(FBlob.data(), FBlob.size()); }, !FBlob.empty());
    }

    void Loaded() override
    {
        // The inherited step runs first, so the values noted below are those of a component whose
        // base part is finished.
        TComponent::Loaded();
        ++LoadedCalls;
        LinkSetWhenLoaded = FLink != nullptr;
        LoadedLog().push_back(Name());
    }
};

inline const TClassInfo& TSample::StaticClassInfo()
{
    // Defaults repeat the member initialisers, so a fresh object writes none of these properties.
    // Int reads the member directly but writes through SetInt. When and Colour override the type
    // that would follow from their C++ member: a double becomes a date, an integer gets named
    // values. Hidden is never stored, whatever its value.
    static const TClassInfo& info = TClassBuilder<TSample>("TSample")
                                        .Property("Int", &TSample::FInt, &TSample::SetInt)
                                        .Default(7)
                                        .Property("Big", &TSample::FBig, &TSample::FBig)
                                        .Property("Small", &TSample::FSmall, &TSample::FSmall)
                                        .Default(0)
                                        .Property("Sgl", &TSample::FSgl, &TSample::FSgl)
                                        .Property("Dbl", &TSample::FDbl, &TSample::FDbl)
                                        .Property("Ext", &TSample::FExt, &TSample::FExt)
                                        .Property("When", &TSample::FWhen, &TSample::FWhen)
                                        .Type(platform::TDateTimeTypeInfo())
                                        .Property("Mode", &TSample::FMode, &TSample::FMode)
                                        .Default(TFileMode::fmBlock)
                                        .Property("Options", &TSample::FOptions, &TSample::FOptions)
                                        .Default(platform::TSet<TOption>{})
                                        .Property("Flag", &TSample::FFlag, &TSample::FFlag)
                                        .Default(false)
                                        .Property("Letter", &TSample::FLetter, &TSample::FLetter)
                                        .Default(u'a')
                                        .Property("Ansi", &TSample::FAnsi, &TSample::FAnsi)
                                        .Default('a')
                                        .Property("Text", &TSample::FText, &TSample::FText)
                                        .Stored(&TSample::IsTextStored)
                                        .Property("Colour", &TSample::FColour, &TSample::FColour)
                                        .Type(ColourType())
                                        .Default(0)
                                        .Property("Sub", &TSample::FSub)
                                        .Property("Items", &TSample::FItems)
                                        .Property("Link", &TSample::FLink, &TSample::FLink)
                                        .Property("OnChange", &TSample::FOnChange, &TSample::FOnChange)
                                        .Property("OnProgress", &TSample::FOnProgress, &TSample::FOnProgress)
                                        .Property("Hidden", &TSample::FHidden, &TSample::FHidden)
                                        .Stored(false)
                                        .Property("ReadOnly", &TSample::GetReadOnly)
                                        .Property("End", &TSample::FEnd, &TSample::FEnd)
                                        .Default(0)
                                        .Build();
    return info;
}

// A form with handlers that events can name and a published field.
class TTestForm : public platform::TCustomForm {
    PLATFORM_CLASS(TTestForm, platform::TCustomForm)
public:
    explicit TTestForm(TComponent* AOwner) : TCustomForm(AOwner) {}
    // Published as a field: after reading, it points to the component named Sample1, or stays null
    // if the description has none.
    TSample* Sample1 = nullptr;
    std::vector<std::string> Calls;
    std::int64_t LastCurrent = 0;

    // The handlers leave a trace in the form, so a test can prove that an event read by name calls
    // this very form.
    void Changed(platform::TObject*) { Calls.push_back("Changed"); }
    void OtherChanged(platform::TObject*) { Calls.push_back("OtherChanged"); }
    void Progress(platform::TObject*, std::int64_t, std::int64_t, std::int64_t current) { LastCurrent = current; }
    void Loaded() override
    {
        TCustomForm::Loaded();
        LoadedLog().push_back(Name());
    }
};

inline const TClassInfo& TTestForm::StaticClassInfo()
{
    // The names given here are what event properties in a description refer to, as in "OnChange =
    // Changed". A handler that is not listed cannot be found by name.
    static const TClassInfo& info = TClassBuilder<TTestForm>("TTestForm")
                                        .Method("Changed", &TTestForm::Changed)
                                        .Method("OtherChanged", &TTestForm::OtherChanged)
                                        .Method("Progress", &TTestForm::Progress)
                                        .Field("Sample1", &TTestForm::Sample1)
                                        .Build();
    return info;
}

// Has to run before a description naming these classes is read. The test helpers call it for each
// form, so registering the same class again must stay harmless.
inline void RegisterFixtureClasses()
{
    platform::RegisterClasses<TSample, TTestForm, TSampleItem, TSubObject, platform::TComponent>();
}

} // namespace fixtures
