#pragma once
// Start-up and finalisation of the pin framework (the unit GKPins). The
// start-up makes the pin-registry section, the list of all pins, the
// placeholder list and the dispatcher lists ready before any pin exists; the
// finalisation, run after the application's components are freed, frees the
// placeholders still waiting for their pins and empties the data-type and
// converter registries. Repeated start-ups are counted: only the last
// finalisation acts. Main thread only.

void GKPinsInitialization();
void GKPinsFinalization();
// Start-ups not yet matched by a finalisation.
int GKPinsInitCount();
