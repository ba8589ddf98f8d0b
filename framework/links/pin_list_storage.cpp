// Reading a pin list's "Pins" value: one element per entry, in list order.
#include "framework/links/link_values.h"
#include "framework/links/pin_list.h"
#include "framework/links/unloaded_pin.h"
#include "platform/classes/errors.h"

using platform::TReader;

namespace {

bool IsWord(const std::string& AIdent, const char* AWord) { return platform::SameText(AIdent, AWord); }

} // namespace

void TGKPinList::ReadPins(TReader& Reader)
{
    auto w = WriteLock();
    Reader.ReadListBegin();
    for (int index = 0; !Reader.EndOfList(); ++index) {
        if (Reader.NextValue() == platform::vaNil) {
            Reader.ReadIdent();
            continue;
        }
        if (Reader.NextValue() == platform::vaList) {
            const TGKStoredLink link = ReadStoredLink(Reader);
            LinkPinByIndex(index, ptSink, ptSource, link.Ident, link.Display, link.After);
            continue;
        }
        const std::string ident = Reader.ReadIdent();
        if (IsWord(ident, "State"))
            ReadState(Reader, index);
        else if (IsWord(ident, "Sinks"))
            ReadLinksPart(Reader, index, ptSource);
        else if (IsWord(ident, "Sources"))
            ReadLinksPart(Reader, index, ptMultiSink);
        else
            LinkPinByIndex(index, ptSink, ptSource, ident, ident);
    }
    Reader.ReadListEnd();
}

// The list after "Sinks" or "Sources": one element per linked pin.
void TGKPinList::ReadLinksPart(TReader& Reader, int Index, TGKPinType AOwnType)
{
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) {
        const TGKStoredLink link = ReadStoredLink(Reader);
        LinkPinByIndex(Index, AOwnType, ptSink == AOwnType || ptMultiSink == AOwnType ? ptSource : ptSink, link.Ident,
                       link.Display, link.After);
    }
    Reader.ReadListEnd();
}

// (state value [links part]). An entry whose pin does not exist yet becomes
// a placeholder that remembers the dispatcher, so the pin added later joins
// it when it takes the placeholder's place.
void TGKPinList::ReadState(TReader& Reader, int Index)
{
    Reader.ReadListBegin();
    const std::string name = ReadStateValue(Reader);
    // The kind of the links part tells the kind of the entry's pin.
    TGKPinType ownType = Reader.EndOfList() ? ptState : ptSink;
    std::string word;
    if (Reader.NextValue() == platform::vaIdent) {
        word = Reader.ReadIdent();
        if (IsWord(word, "Sinks"))
            ownType = ptSource;
        else if (IsWord(word, "Sources"))
            ownType = ptMultiSink;
    }
    TGKBasicPin* pin = EnsureEntry(Index, ownType);
    if (auto* placeholder = dynamic_cast<TGKUnloadedPin*>(pin)) {
        placeholder->SetPendingStateName(name);
    } else {
        pin->ResolveUnloadedPins();
        pin->ConnectToStateByName(name);
    }
    if (ownType == ptSource || ownType == ptMultiSink) {
        ReadLinksPart(Reader, Index, ownType);
    } else if (!word.empty()) {
        LinkPinByIndex(Index, ptSink, ptSource, word, word);
    } else if (ownType == ptSink) {
        const TGKStoredLink link = ReadStoredLink(Reader);
        LinkPinByIndex(Index, ptSink, ptSource, link.Ident, link.Display, link.After);
    }
    Reader.ReadListEnd();
}
