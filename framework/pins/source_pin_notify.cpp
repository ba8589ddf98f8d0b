// The broadcast of a source pin, the notify order and the new-link announcement.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>

#include "framework/types/format_converter.h"
#include "framework/locks/gk_exception.h"
#include "framework/registry/pin_observer.h"
#include "framework/pins/sink_pin.h"
#include "framework/pins/source_pin.h"
#include "framework/pins/state_dispatcher.h"
#include "platform/mainthread/application_exception.h"

using platform::Guid;
using platform::Ref;

namespace {

const char* const kDependsOnItself = "The pin depends on itself. Please protect with functional dependency.";

// A level rises by this for every delivery that changed the receiver's data,
// up to the cap, and decays by one per broadcast.
constexpr int kLevelStep = 4;
constexpr int kLevelCap = 10000;

} // namespace

TGKNotifyResult TGKSourcePin::Notify(const Ref<IGKNotifyOperation>& Operation)
{
    NotifySinkPins(nullptr, Operation);
    return {};
}

TGKNotifyResult TGKSourcePin::NotifySinkPins(TGKBasicPin* ATargetPin, const Ref<IGKNotifyOperation>& Operation)
{
    std::exception_ptr error;
    bool stopped = false;
    Broadcast(ATargetPin, &Operation, 1, {}, &error, stopped);
    if (error) std::rethrow_exception(error);
    return {};
}

int TGKSourcePin::NotifyEach(const Ref<IGKNotifyOperation>* AOperations, int ACount, TGKGoOn AGoOn,
                             std::exception_ptr* AErrors)
{
    int done = 0;
    bool stopped = false;
    while (done < ACount && !stopped) {
        if (done > 0 && AGoOn && !AGoOn.Ask(AGoOn.Context)) break;
        done += Broadcast(nullptr, AOperations + done, ACount - done, AGoOn, AErrors + done, stopped);
    }
    return done;
}

int TGKSourcePin::Broadcast(TGKBasicPin* ATargetPin, const Ref<IGKNotifyOperation>* AOperations, int ACount,
                            TGKGoOn AGoOn, std::exception_ptr* AErrors, bool& AStopped)
{
    // The thread gives up every hold on the owner component's locks: during a
    // delivery it holds the locks of no component but the receiver's. The
    // holds come back (input lock first) when these sections end. The input
    // section is declared last so that it also ends first on every early
    // return: re-taking the owner lock before the input lock would invert the
    // component's lock order against a thread that holds both (a setter on the
    // main thread), and the two would wait for each other.
    Ref<IGKLockSection> ownerUnlock;
    // An owner lock that is one plain lock (the usual component lock) is
    // given back by a section on the stack, as the pin's own sections are.
    std::optional<TGKSimpleUnlockSection> ownerUnlockHere;
    Ref<IGKLockSection> inputUnlock;
    if (FOwnerLock) {
        if (FInputOwnerLock) inputUnlock = FInputOwnerLock->UnlockAll();
        if (TGKLock* single = FInputOwnerLock ? nullptr : FOwnerLock->SingleLock())
            ownerUnlockHere.emplace(single, nullptr);
        else
            ownerUnlock = FOwnerLock->UnlockAllLockInOrder(FInputOwnerLock);
    }

    // The pin's own sections live on the stack: a broadcast takes two per
    // delivered buffer, and neither is handed to anyone (the same holds and
    // trace reports as ReadLock and WriteLock, without the pooled objects).
    // This one keeps the lock alive itself: when a pin being freed refuses
    // the pass, it ends after the pin may have gone.
    std::optional<TGKSimpleReadLockSection> read(std::in_place, FIntLock.get(), FOwnerLock);
    // The pass is taken with the snapshot, under the same hold of the pin's
    // lock: an unlink removes its entry under that lock and then waits for
    // the passes taken before (WaitForDeliveries), so it either is not in the
    // snapshot or waits until this broadcast has ended. No new broadcast is
    // refused meanwhile; only a pin being freed refuses passes (a run's
    // operations are then all refused, as their broadcasts one by one would be).
    // On the stack: the pin outlives its own pass (freeing it waits for it).
    TGKDestroyPass pass(*FDestroyLock->Instance());
    if (!pass) return ACount;
    std::unique_ptr<TGKPinEntryListNotifyArray> snapshot;
    if (!FFreeSnapshots.empty()) {
        snapshot = std::move(FFreeSnapshots.back());
        FFreeSnapshots.pop_back();
    } else {
        snapshot = std::make_unique<TGKPinEntryListNotifyArray>();
    }
    const int count = FSinkPins->Count();
    bool converters = false;
    for (int i = 0; i < count; ++i) {
        const TGKPinEntry& entry = *FSinkPins->Items(i);
        TGKNotifyPinEntry& element = snapshot->emplace_back();
        element.Entry = entry;
        element.Converter = ConverterOfPin(entry.ConnectionPin);
        converters = converters || element.Converter;
    }
    // A converter shared by several sinks is fed once; it serves them itself.
    for (int i = count - 1; i > 0; --i) {
        TGKPinEntry& e = (*snapshot)[i].Entry;
        if (!e.SubmitFunction || e.ConnectionPin == e.RealPin) continue;
        for (int j = 0; j < i; ++j)
            if ((*snapshot)[j].Entry.ConnectionPin == e.ConnectionPin) {
                e.SubmitFunction = nullptr;
                break;
            }
    }
    // Several operations share this snapshot only while it holds one direct
    // sink at most: with more, each broadcast's end may reorder the sinks the
    // next one is served in, so the run goes on one broadcast at a time.
    // A run's sink levels are settled at its end, broadcast by broadcast as
    // their ends would have settled them, from one changed-data bit each.
    constexpr int kMostInRun = 64;
    const int operations = ATargetPin || count > 1 || converters ? 1 : std::min(ACount, kMostInRun);
    std::uint64_t changedInRun = 0;

    auto recycle = [this, &snapshot] {
        snapshot->clear();
        FFreeSnapshots.push_back(std::move(snapshot));
    };
    if (FInSending > kMaxSendNesting) {
        recycle();
        throw EGKException(kDependsOnItself);
    }
    ++FInSending;

    // The state-linked pins are served without this pin's lock held, as the
    // sinks are: a receiver may take its component's lock, which another
    // thread may hold while it asks this pin something.
    read.reset();
    int done = 0;
    for (; done < operations; ++done) {
        if (done > 0 && AGoOn && !AGoOn.Ask(AGoOn.Context)) {
            AStopped = true;
            break;
        }
        const Ref<IGKNotifyOperation>& Operation = AOperations[done];
        std::exception_ptr& firstError = AErrors[done];
        try {
            TGKPin::Notify(Operation);
        } catch (...) {
            firstError = std::current_exception();
        }
        // The sender is given the first error; every later one of this
        // delivery reaches the user right after it, never dropped.
        for (int i = 0; i < count; ++i) {
            TGKPinEntry& e = (*snapshot)[i].Entry;
            const TGKNotifyState state = i == count - 1 ? TGKNotifyState{nsLastIteration} : TGKNotifyState{};
            if (ATargetPin && e.RealPin != ATargetPin) continue;
            if (!e.SubmitFunction) continue;
            TGKNotifyResult result;
            // Every sink is served even when one raises; the first exception
            // reaches the sender afterwards.
            try {
                Guid id = e.ConnectedID;
                result = e.SubmitFunction(e.ConnectionPin, &id, Operation, state);
            } catch (...) {
                platform::KeepFirstError(firstError, std::current_exception());
            }
            (*snapshot)[i].DataChanged = result.Contains(nrDataChanged);
            if (operations > 1 && (*snapshot)[i].DataChanged) changedInRun |= std::uint64_t{1} << done;
        }
    }

    {
        // Within the pass: the pin, and so its lock, outlives this section.
        TGKSimpleWriteLockSection write(FIntLock.get(), FOwnerLock, TGKLockKeptByHolder{});
        // The sinks whose data changed rise in the section that reorders
        // them, not in one section each.
        for (int k = 0; k < done; ++k) {
            for (const TGKNotifyPinEntry& element : *snapshot) {
                const bool changed = operations > 1 ? (changedInRun >> k & 1) != 0 : element.DataChanged;
                if (!changed) continue;
                if (PGKPinEntry stored = FSinkPins->GetItemByPin(element.Entry.RealPin);
                    stored && stored->ModificationLevel < kLevelCap)
                    stored->ModificationLevel += kLevelStep;
            }
            if (!FInDisconnect) ReorderHeld();
        }
        --FInSending;
        // Most broadcasts hold no converter: the snapshot goes back at once,
        // without giving up and re-taking the lock twice more.
        if (!converters) recycle();
    }
    if (converters) {
        {
            // A converter whose last reference goes here is freed without
            // this pin's lock held.
            auto unlock = UnlockAll();
            for (TGKNotifyPinEntry& element : *snapshot)
                element.Converter = nullptr;
        }
        auto write = WriteLock();
        recycle();
    }
    pass.Release();
    inputUnlock = nullptr;
    ownerUnlock = nullptr;
    ownerUnlockHere.reset();
    return done;
}

void TGKSourcePin::ReorderSinkPins()
{
    auto w = WriteLock();
    ReorderHeld();
}

void TGKSourcePin::ReorderHeld()
{
    const int count = FSinkPins->Count();
    for (int i = 0; i < count; ++i) {
        PGKPinEntry e = FSinkPins->Items(i);
        if (e->ModificationLevel > 0) --e->ModificationLevel;
    }
    // Runs after every broadcast: a list already in level order (one sink,
    // or levels unchanged) is left as it is, equal levels keeping their order.
    if (count < 2) return;
    bool sorted = true;
    for (int i = 1; i < count && sorted; ++i)
        sorted = FSinkPins->Items(i - 1)->ModificationLevel <= FSinkPins->Items(i)->ModificationLevel;
    if (!sorted)
        FSinkPins->Sort(
            [](const TGKPinEntry& a, const TGKPinEntry& b) { return a.ModificationLevel < b.ModificationLevel; });
    for (int i = 0; i < count; ++i) {
        PGKPinEntry e = FSinkPins->Items(i);
        if (!e->NotifyAfterPin) continue;
        for (int j = i + 1; j < count; ++j)
            if (FSinkPins->Items(j)->RealPin == e->NotifyAfterPin) {
                FSinkPins->Move(i, j); // now directly behind its after pin
                break;
            }
    }
}

void TGKSourcePin::SendNewLinkTo(TGKBasicSinkPin* ASinkPin, const TGKSubmit& ASubmit)
{
    if (!ASubmit) return;
    Ref<IGKLockSection> write = WriteLock();
    if (FInSending > kMaxAnnounceNesting) throw EGKException(kDependsOnItself);
    ++FInSending;
    struct Lower {
        TGKSourcePin* Pin;
        ~Lower()
        {
            auto w = Pin->WriteLock();
            --Pin->FInSending;
        }
    } lower{this};
    Guid id = NegotiatedType(ASinkPin, true);
    // As in the broadcast, the pass is taken under the lock that shows the
    // link, so an unlink either comes first (and nothing is announced) or
    // waits for the announcement to end.
    Ref<IGKDestroyLockSection> pass;
    if (FSinkPins->GetItemByPin(ASinkPin)) pass = FDestroyLock->Lock();
    write = nullptr;
    if (pass) {
        auto unlock = UnlockAll();
        // Unlike the broadcast, the input owner lock itself stays held here.
        Ref<IGKLockSection> ownerUnlock;
        if (FOwnerLock) ownerUnlock = FOwnerLock->UnlockAllLockInOrder(FInputOwnerLock);
        ASubmit(ASinkPin, &id, TGKNotifyOperation::Create(), {nsNewLink, nsLastIteration});
    }
    pass = nullptr;
    write = WriteLock();
    NotifyPinChanged(this);
}

void TGKSourcePin::NotifySinkNewLink(TGKBasicPin* APin)
{
    TGKBasicSinkPin* sink = nullptr;
    TGKSubmit submit;
    {
        auto w = WriteLock();
        PGKPinEntry e = FSinkPins->GetItemByPin(APin);
        if (!e) return;
        sink = dynamic_cast<TGKBasicSinkPin*>(e->RealPin);
        submit = e->SubmitFunction;
    }
    if (sink) SendNewLinkTo(sink, submit);
}

void TGKSourcePin::NotifyNewLink()
{
    // Delivered without this pin's lock held (NotifyStatePins reads the
    // dispatcher under it).
    NotifyStatePins(TGKNotifyOperation::Create(), {nsNewLink}, nullptr);
}
