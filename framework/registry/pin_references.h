#pragma once
// Which pins may hold references to which, so that a pin being freed makes
// only those forget it instead of walking every pin of the process.
//
// Whoever stores a pointer to another pin in a field that RemovePinReferences
// clears notes the pair (NotePinReference). The pairs are symmetric and kept
// until one of the two pins is freed: a pair noted for a link that is gone
// later costs one needless RemovePinReferences call, never a missed one.
//
// The section guarding the pairs is innermost and never held while a pin is
// called. A neighbour being called by a dying pin is kept alive by a count
// that its own destruction waits for.

#include <memory>
#include <unordered_set>

class TGKBasicPin;

// The part of a pin that the reference bookkeeping keeps (guarded by its section).
struct TGKPinReferenceLinks {
    std::unique_ptr<std::unordered_set<TGKBasicPin*>> Pins; // made with the first pair
    int KeepAlive = 0;                                      // dying neighbours calling into this pin right now
    bool Closed = false;                                    // the pin is being freed: no new pairs, no new calls
};

// A and B may hold references to each other. Nothing for nil, for A = B, or
// when either is being freed.
void NotePinReference(TGKBasicPin* A, TGKBasicPin* B);

// APin is being freed: every pin paired with it gets RemovePinReferences
// (APin), one after another without any section held; then this waits until no
// other dying pin is calling into APin. The first exception raised by a
// neighbour is raised after all were called.
void RemoveReferencesToPin(TGKBasicPin* APin);

// Drops APin's pairs without calling anyone: for a pin freed without its
// before-destruction step.
void ForgetPinReferencePairs(TGKBasicPin* APin);

// The number of pins paired with APin (for tests).
int PinReferenceCount(TGKBasicPin* APin);
