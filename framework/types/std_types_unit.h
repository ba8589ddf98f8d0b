#pragma once
// Start-up and finalisation of the standard types (the unit GKStdTypes). The
// start-up runs after the pin framework's and before any component exists: it
// registers the thirteen standard data types in their fixed order with their
// names and link colours, the send function of the value-stream base type,
// and the seven value converters. The registered entries live until the pin
// framework's finalisation empties the registries; this unit's finalisation
// only counts back its start-ups. Main thread only.

void GKStdTypesInitialization();
void GKStdTypesFinalization();
// Start-ups not yet matched by a finalisation.
int GKStdTypesInitCount();
