#pragma once
// The units of the framework, the primitives and the data subsystem, started
// and finalised in one place, so that the program and the tests bring them up
// in the same order.
//
// TStreamUnits: the pin framework's units and the stream formats (GKPins,
// GKStdTypes, NZStreamTypes, KRStreamTypes), enough to link and run
// components; finalised in reverse when it goes.
//
// StartUpSystemUnits: the whole start-up of the program's lower layers, on the
// main thread: GKPins, GKStdTypes, then the primitives' units in their order
// with the storage pool (its trim timer) and the stream formats right after
// NZBasicDispatcher. Units that other libraries add to the primitives' order
// (the image units) must have joined it before this is called, and the
// application object must exist: the pool's timer runs on its event loop
// (without it, EOutOfResources "Not enough timers available" says so).
// FinalizeSystemUnits undoes it in reverse order.

class TStreamUnits {
public:
    TStreamUnits();
    ~TStreamUnits();
    TStreamUnits(const TStreamUnits&) = delete;
    TStreamUnits& operator=(const TStreamUnits&) = delete;
};

void StartUpSystemUnits();
void FinalizeSystemUnits();
