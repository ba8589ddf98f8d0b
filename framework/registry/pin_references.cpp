/*
 * Tracks pairs of pins that may point at each other, and uses them to detach a pin that is being
 * freed. Both pins of a pair record it, under one process-wide mutex. A dying pin first closes
 * itself to new pairs, then calls its neighbours one by one with the mutex released, and at last
 * waits for calls still running inside itself.
 */
#include "framework/registry/pin_references.h"

#include <condition_variable>
#include <exception>
#include <mutex>

#include "framework/pins/basic_pin.h"

namespace {

struct ReferenceSection {
    std::mutex Mutex;
    std::condition_variable Released; // a keep-alive count went down
};

// Kept for the life of the process: pins may end during static destruction.
ReferenceSection& Section()
{
    static auto* section = new ReferenceSection;
    return *section;
}

// Records one direction only; the caller holds the section and makes the second call with the pins
// swapped.
void Pair(TGKBasicPin* A, TGKBasicPin* B)
{
    TGKPinReferenceLinks& links = A->GetReferenceLinks();
    if (!links.Pins) links.Pins = std::make_unique<std::unordered_set<TGKBasicPin*>>();
    links.Pins->insert(B);
}

void Unpair(TGKBasicPin* A, TGKBasicPin* B)
{
    TGKPinReferenceLinks& links = A->GetReferenceLinks();
    if (links.Pins) links.Pins->erase(B);
}

} // namespace

void NotePinReference(TGKBasicPin* A, TGKBasicPin* B)
{
    if (!A || !B || A == B) return;
    std::lock_guard guard(Section().Mutex);
    // Checked under the mutex that guards the setting of Closed, so no pair can slip in after a
    // dying pin has closed, and its set can only shrink.
    if (A->GetReferenceLinks().Closed || B->GetReferenceLinks().Closed) return;
    Pair(A, B);
    Pair(B, A);
}

void RemoveReferencesToPin(TGKBasicPin* APin)
{
    ReferenceSection& section = Section();
    TGKPinReferenceLinks& own = APin->GetReferenceLinks();
    {
        std::lock_guard guard(section.Mutex);
        own.Closed = true;
    }
    std::exception_ptr firstError;
    for (;;) {
        TGKBasicPin* other;
        {
            // One neighbour at a time: a neighbour freed meanwhile (a
            // converter dropped by an earlier call) has left this set.
            std::lock_guard guard(section.Mutex);
            if (!own.Pins || own.Pins->empty()) break;
            other = *own.Pins->begin();
            own.Pins->erase(own.Pins->begin());
            Unpair(other, APin);
            // Skipping a closed neighbour also keeps two pins that die together from each waiting
            // for the other.
            if (other->GetReferenceLinks().Closed) continue; // ending too; it forgets on its own
            // Raised before the mutex is released: if the neighbour starts to die now, its
            // destruction waits until this call has returned.
            ++other->GetReferenceLinks().KeepAlive;
        }
        try {
            other->RemovePinReferences(APin);
        } catch (...) {
            // Held back so that the count below is still lowered and the remaining neighbours are
            // still called.
            if (!firstError) firstError = std::current_exception();
        }
        {
            std::lock_guard guard(section.Mutex);
            --other->GetReferenceLinks().KeepAlive;
        }
        // The neighbour may be gone by now, so only the section, which is never freed, is touched
        // here.
        section.Released.notify_all();
    }
    {
        std::unique_lock guard(section.Mutex);
        // With two dying neighbours inside this pin the count is 2, and the wait ends when both
        // have left. Waiting releases the mutex, which they need to lower it.
        section.Released.wait(guard, [&] { return own.KeepAlive == 0; });
        own.Pins.reset();
    }
    if (firstError) std::rethrow_exception(firstError);
}

void ForgetPinReferencePairs(TGKBasicPin* APin)
{
    ReferenceSection& section = Section();
    std::unique_lock guard(section.Mutex);
    TGKPinReferenceLinks& own = APin->GetReferenceLinks();
    own.Closed = true;
    // Unpair erases from the neighbour's set, not from the one being walked; a pin is never paired
    // with itself, so the loop stays valid.
    if (own.Pins)
        for (TGKBasicPin* other : *own.Pins)
            Unpair(other, APin);
    section.Released.wait(guard, [&] { return own.KeepAlive == 0; });
    own.Pins.reset();
}

int PinReferenceCount(TGKBasicPin* APin)
{
    std::lock_guard guard(Section().Mutex);
    const TGKPinReferenceLinks& links = APin->GetReferenceLinks();
    return links.Pins ? static_cast<int>(links.Pins->size()) : 0;
}
