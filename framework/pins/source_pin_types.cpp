// A source pin's type negotiation, the data-type walks it performs with its
// sinks, and the propagation of a type change along pass-through chains.

#include "framework/registry/converter_registry.h"
#include "framework/types/format_converter.h"
#include "framework/registry/pin_observer.h"
#include "framework/pins/sink_pin.h"
#include "framework/pins/source_pin.h"

using platform::Guid;
using platform::Ref;

namespace {

// Removes from L every type for which Keep is false.
template <class F>
void Narrow(TGKPinStreamType& L, F Keep)
{
    // Counts down so that removing the type at i does not move the ones still to be tested.
    for (int i = L.GetLength() - 1; i >= 0; --i)
        if (!Keep(L.GetID(i))) L.RemoveType(L.GetID(i));
}

// True gives S_OK, which is zero, so a test such as `if (HResult h = Failed(...))` is taken only
// when the type is refused.
HResult Failed(bool AOk) { return AOk ? S_OK : E_NOINTERFACE; }

} // namespace

// Tries three ways in order and stops at the first that works: a type both ends share, a converter
// this pin already holds, then a registered converter class. The outputs tell them apart: a direct
// match sets only the type, the second way also sets AConverter, the third AConverterClass. When
// nothing fits, or ASinkPin is null, all three stay empty.
void TGKSourcePin::FindSinkConnectionType(TGKBasicPin* ASinkPin, bool UseConverters, Guid& ADataTypeID,
                                          TGKFormatConverterClass& AConverterClass, Ref<IGKFormatConverter>& AConverter,
                                          bool ACreateConverters)
{
    ADataTypeID = Guid{};
    AConverterClass = nullptr;
    AConverter = nullptr;
    if (!ASinkPin) return;
    auto r = ReadLock();
    TGKPinTypeRestricted candidates;
    // Passing this pin as the requester lets a walk that comes back here recognise where it
    // started.
    CollectOfferedTypes(candidates, this);
    // Of the types both ends speak, the one this pin added last wins.
    for (int i = candidates.GetLength() - 1; i >= 0; --i)
        if (ASinkPin->QueryStream(candidates.GetID(i)) == S_OK) {
            ADataTypeID = candidates.GetID(i);
            return;
        }
    if (!UseConverters) return;
    // A converter this pin already has is reused before a new one is made.
    for (int i = static_cast<int>(FFormatConverters.size()) - 1; i >= 0; --i) {
        TGKFormatConverter* c = FFormatConverters[i]->Instance();
        // Both hops are negotiated with UseConverters false, so each must share a type directly:
        // converters are never chained, and the search does not recurse into further converters.
        const Guid out = c->OutputPin()->NegotiatedType(ASinkPin, false);
        if (out == Guid{} || ASinkPin->QueryStream(out) != S_OK) continue;
        const Guid in = NegotiatedType(c->InputPin(), false);
        if (in == Guid{}) continue;
        // The type reported is the one entering the converter, since that is what this pin
        // delivers; the type the sink receives stays with the converter's output pin.
        ADataTypeID = in;
        AConverter = FFormatConverters[i];
        return;
    }
    if (!ACreateConverters) return;
    // The registry is the outer loop, so a converter's place in it outranks the order of this
    // pin's types. With candidates A, B and entries 0: B to X, 1: A to X, a sink taking X gets
    // entry 1 and type A, although B was added last.
    for (int e = GetTypeConverterCount() - 1; e >= 0; --e) {
        const TGKTypeConverterEntry entry = GetTypeConverterEntry(e);
        for (int i = candidates.GetLength() - 1; i >= 0; --i)
            if (candidates.GetID(i) == entry.InputID && ASinkPin->QueryStream(entry.OutputID) == S_OK) {
                ADataTypeID = entry.InputID;
                AConverterClass = entry.ConverterClass;
                return;
            }
    }
}

Guid TGKSourcePin::NegotiatedType(TGKBasicPin* ASinkPin, bool UseConverters)
{
    Guid id;
    TGKFormatConverterClass converterClass = nullptr;
    Ref<IGKFormatConverter> converter;
    // An empty result therefore also covers a link that would work only with a converter still to
    // be made.
    FindSinkConnectionType(ASinkPin, UseConverters, id, converterClass, converter, false);
    return id;
}

// ---- type change ------------------------------------------------------------

void TGKSourcePin::PropagateSourceTypeChange(const Guid& ID, int AFlag)
{
    auto w = WriteLock();
    const std::vector<TGKBasicSinkPin*> sources = FDataTypeSources->Snapshot();
    // Only a pin without data-type sources updates its own sinks; otherwise the change is handed
    // to the sources and this pin's entries are not touched here.
    if (sources.empty()) {
        UpdateSinkTypes(ID, AFlag);
        return;
    }
    for (TGKBasicSinkPin* source : sources)
        source->PropagateTypeChange(ID, AFlag);
}

void TGKSourcePin::UpdateSinkTypes(const Guid& ID, int AFlag)
{
    auto w = WriteLock();
    for (int i = 0; i < FSinkPins->Count(); ++i) {
        UpdateSinkEntryType(i, ID);
        // The announcement made by UpdateSinkEntryType can give up this pin's lock, and entries
        // may be unlinked meanwhile, so the index is checked again before it is used.
        if (i >= FSinkPins->Count()) break;
        if (auto* sink = dynamic_cast<TGKBasicSinkPin*>(FSinkPins->Items(i)->ConnectionPin))
            sink->UpdateConnectionType(ID, AFlag);
    }
}

void TGKSourcePin::UpdateSinkEntryType(int Index, const Guid& ID)
{
    TGKBasicSinkPin* sink;
    TGKSubmit submit;
    {
        auto w = WriteLock();
        PGKPinEntry e = FSinkPins->Items(Index);
        // ID only decides whether to renegotiate. What is stored is the negotiated type, which may
        // be another one or empty: told of B while both ends also share C, added later, the entry
        // gets C. An entry already at ID is neither renegotiated nor announced.
        if (e->ConnectedID == ID) return;
        e->ConnectedID = NegotiatedType(e->RealPin, true);
        // Must follow the assignment above, as the submit function is chosen by the new type.
        e->SubmitFunction = GetSubmitFunctionFor(e->ConnectedID);
        sink = dynamic_cast<TGKBasicSinkPin*>(e->RealPin);
        submit = e->SubmitFunction;
    }
    // Works on copies taken under the lock, because the entry may move or go once the announcement
    // runs.
    if (sink) SendNewLinkTo(sink, submit);
}

// ---- data-type walks ------------------------------------------------------------

HResult TGKSourcePin::QueryStream(const Guid& DataTypeID)
{
    if (!Implements(DataTypeID)) return E_NOINTERFACE;
    // The pin's own types are tested first; the data-type sources can only refuse a type, not add
    // one.
    return CheckOfferedByDependants(DataTypeID);
}

void TGKSourcePin::NarrowOffered(TGKPinStreamType& L, TGKBasicPin* R)
{
    // The requester ends the walk without narrowing, so a chain leading back to it does not go
    // round again.
    if (this == R) return;
    Narrow(L, [this](const Guid& T) { return HasOwnType(T); });
    for (TGKBasicSinkPin* sink : LinkedSinks())
        sink->NarrowOffered(L, R);
}

void TGKSourcePin::NarrowAccepted(TGKPinStreamType& L, TGKBasicPin* R)
{
    if (this == R) return;
    // QueryStream also asks the data-type sources, so a type must pass upstream too, whereas
    // NarrowOffered looks at this pin's own types alone.
    Narrow(L, [this](const Guid& T) { return QueryStream(T) == S_OK; });
    for (TGKBasicSinkPin* sink : LinkedSinks())
        sink->NarrowAccepted(L, R);
}

void TGKSourcePin::RestrictOffered(TGKPinStreamType& L, TGKBasicPin* R)
{
    // Three cases: the requester lets only its sinks narrow the list, a pin with data-type sources
    // leaves the decision to them, and a pin without any narrows by its own types and then its
    // sinks.
    if (this == R) {
        for (TGKBasicSinkPin* sink : LinkedSinks())
            sink->NarrowOffered(L, R);
        return;
    }
    const std::vector<TGKBasicSinkPin*> sources = FDataTypeSources->Snapshot();
    if (!sources.empty()) {
        for (TGKBasicSinkPin* source : sources)
            source->RestrictOfferedTypes(L, R);
        return;
    }
    // Order matters to FindSinkConnectionType, which passes such a list and takes the last type
    // that fits; other kinds of list are only narrowed.
    if (auto* restricted = dynamic_cast<TGKPinTypeRestricted*>(&L)) ReorderForNotify(*restricted);
    NarrowOffered(L, R);
}

void TGKSourcePin::RestrictAccepted(TGKPinStreamType& L, TGKBasicPin* R)
{
    if (this == R) {
        for (TGKBasicSinkPin* sink : LinkedSinks())
            sink->NarrowAccepted(L, R);
        return;
    }
    const std::vector<TGKBasicSinkPin*> sources = FDataTypeSources->Snapshot();
    if (!sources.empty()) {
        for (TGKBasicSinkPin* source : sources)
            source->RestrictAcceptedTypes(L, R);
        return;
    }
    NarrowAccepted(L, R);
}

void TGKSourcePin::CollectOfferedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester)
{
    TGKStreamPin::CollectOfferedTypes(ATypes, ARequester);
    // The sources work on one list in turn, each seeing what the earlier ones left.
    for (TGKBasicSinkPin* source : FDataTypeSources->Snapshot())
        source->RestrictOfferedTypes(ATypes, ARequester);
}

void TGKSourcePin::CollectAcceptedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester)
{
    TGKStreamPin::CollectAcceptedTypes(ATypes, ARequester);
    for (TGKBasicSinkPin* source : FDataTypeSources->Snapshot())
        source->RestrictAcceptedTypes(ATypes, ARequester);
}

HResult TGKSourcePin::CheckOfferedDownstream(const Guid& T, TGKBasicPin* R)
{
    // The requester counts as agreeing. Elsewhere the first result other than S_OK ends the walk
    // and is returned unchanged.
    if (this == R) return S_OK;
    if (HResult h = Failed(Implements(T))) return h;
    for (TGKBasicSinkPin* sink : LinkedSinks())
        if (HResult h = sink->CheckOffered(T, R)) return h;
    return S_OK;
}

HResult TGKSourcePin::CheckAcceptedDownstream(const Guid& T, TGKBasicPin* R)
{
    if (this == R) return S_OK;
    if (!HasOwnType(T)) return E_NOINTERFACE;
    for (TGKBasicSinkPin* sink : LinkedSinks())
        if (HResult h = sink->CheckAccepted(T, R)) return h;
    return S_OK;
}

HResult TGKSourcePin::CheckOffered(const Guid& T, TGKBasicPin* R)
{
    // The single-type counterpart of RestrictOffered, with the same three cases. The requester's
    // own types are not tested here; QueryStream does that before it starts the walk.
    if (this == R) {
        for (TGKBasicSinkPin* sink : LinkedSinks())
            if (HResult h = sink->CheckOffered(T, R)) return h;
        return S_OK;
    }
    const std::vector<TGKBasicSinkPin*> sources = FDataTypeSources->Snapshot();
    if (!sources.empty()) {
        for (TGKBasicSinkPin* source : sources)
            if (HResult h = source->CheckTypeOffered(T, R)) return h;
        return S_OK;
    }
    return CheckOfferedDownstream(T, R);
}

HResult TGKSourcePin::CheckAccepted(const Guid& T, TGKBasicPin* R)
{
    if (this == R) {
        for (TGKBasicSinkPin* sink : LinkedSinks())
            if (HResult h = sink->CheckAccepted(T, R)) return h;
        return S_OK;
    }
    const std::vector<TGKBasicSinkPin*> sources = FDataTypeSources->Snapshot();
    if (!sources.empty()) {
        for (TGKBasicSinkPin* source : sources)
            if (HResult h = source->CheckTypeAccepted(T, R)) return h;
        return S_OK;
    }
    // Reached only by a pin that is not the requester and has no data-type sources, so the walk
    // turns downstream from here.
    return CheckAcceptedDownstream(T, R);
}

HResult TGKSourcePin::CheckAcceptedByDependants(const Guid& DataTypeID)
{
    // Without data-type sources nothing restricts the type, and the answer is S_OK.
    for (TGKBasicSinkPin* source : FDataTypeSources->Snapshot())
        if (HResult h = source->CheckAccepted(DataTypeID, this)) return h;
    return S_OK;
}

HResult TGKSourcePin::CheckOfferedByDependants(const Guid& DataTypeID)
{
    for (TGKBasicSinkPin* source : FDataTypeSources->Snapshot())
        if (HResult h = source->CheckOffered(DataTypeID, this)) return h;
    return S_OK;
}
