// The stored links of pins: "Form", "State", "SinkPins", "SourcePin" and
// "StateConverter", their readers and writers, and the resolution of
// placeholders that stand for a pin before it reads its links.
//
// Links are stored on both ends. Whichever end is read first links to the
// other end or to a placeholder standing for it; the placeholder hands its
// links over once the real pin reads its own link properties, and reading the
// second end finds the link present.
#include <algorithm>
#include <exception>
#include <map>
#include <optional>

#include "framework/pins/basic_pin.h"
#include "framework/registry/converter_registry.h"
#include "framework/registry/data_type_registry.h"
#include "framework/locks/gk_exception.h"
#include "framework/links/link_values.h"
#include "framework/registry/pin_observer.h"
#include "framework/registry/pin_registry.h"
#include "framework/pins/sink_pin.h"
#include "framework/pins/source_pin.h"
#include "framework/pins/state_dispatcher.h"
#include "framework/links/unloaded_pin.h"
#include "platform/mainthread/application_exception.h"

using platform::Guid;
using platform::Ref;
using platform::TComponent;
using platform::TReader;
using platform::TWriter;

namespace {

// What a state dispatcher remembers during one save: the roots it was
// written for and how many of its members wrote it. A dispatcher that joins
// pins of several forms lists the members of the other forms once per form.
// Kept beside the dispatchers; a record is dropped once every member wrote
// it, and one left behind by an unfinished save is not taken for a later
// dispatcher at the same address, which has another name.
struct SavedRecord {
    std::string Name;
    std::vector<TComponent*> Forms;
    int CountSaved = 0;
};

std::map<TGKStateDispatcher*, SavedRecord>& SavedRecords()
{
    static auto* records = new std::map<TGKStateDispatcher*, SavedRecord>;
    return *records;
}

bool IsCrossForm(TGKStateDispatcher* D)
{
    auto r = D->ReadLock();
    const int count = D->GetPinCount();
    if (count == 0) return false;
    const std::string first = D->GetRealPin(0)->GetRootName();
    for (int i = 1; i < count; ++i)
        if (D->GetRealPin(i)->GetRootName() != first) return true;
    return false;
}

void WriteStateValue(TWriter& Writer, TGKBasicPin* APin)
{
    TGKStateDispatcher* d = APin->GetDispatcher();
    TComponent* root = APin->GetRoot();
    SavedRecord& record = [&]() -> SavedRecord& {
        TGKPinRegistryHold hold;
        return SavedRecords()[d];
    }();
    if (record.CountSaved == 0 || record.Name != d->Name()) record = SavedRecord{d->Name(), {}, 0};
    const bool marked = std::find(record.Forms.begin(), record.Forms.end(), root) != record.Forms.end();
    if (!marked && IsCrossForm(d)) {
        Writer.WriteListBegin();
        Writer.WriteString(d->Name());
        const std::string own = APin->GetRootName();
        const int count = d->GetPinCount();
        for (int i = 0; i < count; ++i) {
            TGKBasicPin* member = d->GetRealPin(i);
            if (member->GetRootName() == own) continue;
            const std::string ident = member->GetFullIdentName(true);
            const std::string display = member->GetFullName(true);
            if (ident == display) {
                Writer.WriteIdent(ident);
            } else {
                Writer.WriteListBegin();
                Writer.WriteIdent(ident);
                Writer.WriteString(display);
                Writer.WriteListEnd();
            }
        }
        Writer.WriteListEnd();
    } else {
        Writer.WriteString(d->Name());
    }
    if (d->GetPinCount() == record.CountSaved) {
        TGKPinRegistryHold hold;
        SavedRecords().erase(d);
        return;
    }
    if (!marked) record.Forms.push_back(root);
    ++record.CountSaved;
}

bool IsSinkPinsStored(TGKSourcePin* ASource) { return ASource->GetSinkCount() > 0; }

bool IsSourcePinStored(TGKSinkPin* ASink)
{
    return ASink->GetRealSourcePin() && !ASink->IsStateStored() && !ASink->HasStateConverter();
}

void WriteSinkPins(TWriter& Writer, TGKSourcePin* ASource)
{
    Writer.WriteListBegin();
    for (const TGKSourcePin::TEntryView& e : ASource->GetEntries())
        WriteSinkElement(Writer, e.RealPin, e.NotifyAfterPin);
    Writer.WriteListEnd();
}

void WriteSourcePin(TWriter& Writer, TGKSinkPin* ASink)
{
    TGKBasicPin* source = ASink->GetRealSourcePin();
    WriteSourceValue(Writer, source, source->GetNotifyAfterPin(ASink));
}

void WriteStateConverter(TWriter& Writer, TGKSinkPin* ASink)
{
    IGKFormatConverter* converter = ConverterOfPin(ASink->GetConnectionSourcePin());
    Writer.WriteListBegin();
    WriteStateValue(Writer, ASink);
    // The pair is the one the converter's class is registered for: its input
    // joins the state, so it holds no stream type of its own.
    Guid input, output = ASink->GetConnectedID();
    if (converter) {
        const platform::TClass converterClass = converter->Instance()->ClassType();
        for (int i = GetTypeConverterCount() - 1; i >= 0; --i) {
            const TGKTypeConverterEntry e = GetTypeConverterEntry(i);
            if (e.ConverterClass == converterClass && (output == Guid{} || e.OutputID == output)) {
                input = e.InputID;
                output = e.OutputID;
                break;
            }
        }
    }
    Writer.WriteString(DataTypeIDToText(input));
    Writer.WriteString(DataTypeIDToText(output));
    Writer.WriteListEnd();
}

std::string OwnFullName(TGKBasicPin* APin) { return APin->GetFullName(true); }

void Rebase(TGKBasicPin* APin, TGKStoredLink& ALink)
{
    APin->RebaseLoadedName(ALink.Ident);
    APin->RebaseLoadedName(ALink.Display);
    APin->RebaseLoadedName(ALink.After);
}

TGKBasicPin* AfterPinOf(TGKBasicPin* APin, const TGKStoredLink& ALink)
{
    if (ALink.After.empty()) return nullptr;
    return GetAllPins().GetByNameCreate(APin->GetRoot(), ptSink, ALink.After, ALink.After, OwnFullName(APin));
}

void ReadSinkPins(TReader& Reader, TGKSourcePin* ASource)
{
    auto w = ASource->WriteLock();
    ASource->ResolveUnloadedPins();
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) {
        TGKStoredLink link = ReadStoredLink(Reader);
        Rebase(ASource, link);
        TGKBasicPin* after = AfterPinOf(ASource, link);
        TGKBasicPin* sink =
            GetAllPins().GetByNameCreate(ASource->GetRoot(), ptSink, link.Ident, link.Display, OwnFullName(ASource));
        if (sink) ASource->InternalConnectAfter(sink, after);
    }
    Reader.ReadListEnd();
}

void ReadSourcePin(TReader& Reader, TGKSinkPin* ASink)
{
    auto w = ASink->WriteLock();
    ASink->ResolveUnloadedPins();
    TGKStoredLink link = ReadStoredLink(Reader);
    Rebase(ASink, link);
    TGKBasicPin* after = AfterPinOf(ASink, link);
    TGKBasicPin* source =
        GetAllPins().GetByNameCreate(ASink->GetRoot(), ptSource, link.Ident, link.Display, OwnFullName(ASink));
    if (source) ConnectStoredLink(ASink, source, after);
}

void ReadStateConverter(TReader& Reader, TGKSinkPin* ASink)
{
    auto w = ASink->WriteLock();
    ASink->ResolveUnloadedPins();
    Reader.ReadListBegin();
    const std::string name = ReadStateValue(Reader);
    const std::string inputText = Reader.ReadString();
    const std::string outputText = Reader.ReadString();
    Reader.ReadListEnd();
    const std::optional<Guid> input = Guid::Parse(inputText);
    const std::optional<Guid> output = Guid::Parse(outputText);
    TGKFormatConverterClass converterClass = input && output ? FindTypeConverter(*input, *output) : nullptr;
    // A form stored with a converter this program does not register keeps
    // its other links: this one stays unmade, and the application's
    // exception handler hears which one it was.
    Ref<IGKFormatConverter> converter = TGKFormatConverter::Make(converterClass);
    if (!converter) {
        platform::HandleApplicationException(std::make_exception_ptr(
            EGKException("No format converter from " + inputText + " to " + outputText + " for the link of " +
                         ASink->GetFullName(true) + " to the state " + name + ".")));
        return;
    }
    TGKFormatConverter* c = converter->Instance();
    c->OutputPin()->ConnectAfter(ASink, nullptr);
    TGKStateDispatcher* d = TGKStateDispatcher::GetByNameCreate(ASink, name, ASink->IsDesignTime());
    ASink->SetDispatcherField(d);
    c->InputPin()->SetDispatcherField(d);
    d->AddPin(c->InputPin(), ASink);
    d->AddConverter(converter);
    NotifyPinLinked(ASink, d);
    ASink->NotifyNewLink();
}

} // namespace

bool TGKBasicPin::HasStateConverter()
{
    auto* sink = dynamic_cast<TGKSinkPin*>(this);
    if (!sink) return false;
    auto r = ReadLock();
    return FDispatcher && sink->GetConnectionSourcePin() && ConverterOfPin(sink->GetConnectionSourcePin());
}

bool TGKBasicPin::IsFormStored()
{
    if (IsStateStored()) return true;
    if (auto* source = dynamic_cast<TGKSourcePin*>(this)) return IsSinkPinsStored(source);
    if (auto* sink = dynamic_cast<TGKSinkPin*>(this)) return IsSourcePinStored(sink);
    return false;
}

void TGKBasicPin::DefineProperties(platform::TFiler& Filer)
{
    Filer.DefineProperty(
        "Form", [this](TReader& r) { SetLoadFormName(r.ReadIdent()); },
        [this](TWriter& w) { w.WriteIdent(GetRootName()); }, IsFormStored());
    Filer.DefineProperty(
        "State", [this](TReader& r) { ReadStateLink(r); }, [this](TWriter& w) { WriteStateLink(w); }, IsStateStored());
    if (auto* source = dynamic_cast<TGKSourcePin*>(this))
        Filer.DefineProperty(
            "SinkPins", [this](TReader& r) { ReadLinks(r); }, [source](TWriter& w) { WriteSinkPins(w, source); },
            IsSinkPinsStored(source));
    if (auto* sink = dynamic_cast<TGKSinkPin*>(this)) {
        Filer.DefineProperty(
            "SourcePin", [this](TReader& r) { ReadLinks(r); }, [sink](TWriter& w) { WriteSourcePin(w, sink); },
            IsSourcePinStored(sink));
        Filer.DefineProperty(
            "StateConverter", [sink](TReader& r) { ReadStateConverter(r, sink); },
            [sink](TWriter& w) { WriteStateConverter(w, sink); }, HasStateConverter());
    }
}

void TGKBasicPin::ReadLinks(TReader& Reader)
{
    if (auto* source = dynamic_cast<TGKSourcePin*>(this))
        ReadSinkPins(Reader, source);
    else if (auto* sink = dynamic_cast<TGKSinkPin*>(this))
        ReadSourcePin(Reader, sink);
    else
        Reader.SkipValue();
}

void TGKBasicPin::ReadStateLink(TReader& Reader)
{
    auto w = WriteLock();
    ResolveUnloadedPins();
    ConnectToStateByName(ReadStateValue(Reader));
}

void TGKBasicPin::WriteStateLink(TWriter& Writer)
{
    auto r = ReadLock();
    if (FDispatcher) WriteStateValue(Writer, this);
}

bool TGKBasicPin::ConnectToStateByName(const std::string& AName)
{
    if (AName.empty()) return false;
    auto w = WriteLock();
    TGKStateDispatcher* d = TGKStateDispatcher::GetByNameCreate(this, AName, IsDesignTime());
    if (!d) return false;
    if (d == FDispatcher) return true;
    if (FDispatcher) Disconnect();
    FDispatcher = d;
    d->AddPin(this, this);
    NotifyPinLinked(this, d);
    NotifyNewLink();
    NotifyPinChanged(this);
    return true;
}

bool TGKBasicPin::WritePinListLinks(TWriter& Writer)
{
    if (auto* source = dynamic_cast<TGKSourcePin*>(this)) {
        if (!IsSinkPinsStored(source)) return false;
        Writer.WriteIdent("Sinks");
        WriteSinkPins(Writer, source);
        return true;
    }
    if (auto* sink = dynamic_cast<TGKSinkPin*>(this)) {
        if (!IsSourcePinStored(sink)) return false;
        WriteSourcePin(Writer, sink);
        return true;
    }
    return false;
}

void TGKBasicPin::WritePinListEntry(TWriter& Writer)
{
    auto r = ReadLock();
    if (IsStateStored()) {
        Writer.WriteIdent("State");
        Writer.WriteListBegin();
        WriteStateValue(Writer, this);
        WritePinListLinks(Writer);
        Writer.WriteListEnd();
        return;
    }
    if (!WritePinListLinks(Writer)) Writer.WriteIdent("nil");
}

void TGKBasicPin::ResolveUnloadedPins()
{
    if (!GetIsRealPin()) return;
    try {
        TComponent* root = GetRoot();
        // Placeholders in pin-list entries are handed over by their list.
        auto free = [] {
            TGKBasicPinList list;
            for (TGKBasicPin* p : GetUnloadedPins().Snapshot())
                if (!static_cast<TGKUnloadedPin*>(p)->GetOwnedByList()) list.Add(p);
            return list;
        };
        for (;;) {
            const TGKBasicPinList candidates = free();
            TGKBasicPin* found = candidates.GetByIdentName(root, GetFullIdentName(true));
            if (!found) found = candidates.GetByIdentName(root, GetFullName(true));
            if (!found) found = candidates.GetByDisplayName(root, GetFullName(false));
            if (!found || found == this) return;
            auto* placeholder = static_cast<TGKUnloadedPin*>(found);
            placeholder->PopulatePinAndDestroy(this);
            if (GetUnloadedPins().IndexOf(placeholder) >= 0) return; // it could not hand over
        }
    } catch (...) {
        // resolution ends silently; the links read next still find their pins
    }
}
