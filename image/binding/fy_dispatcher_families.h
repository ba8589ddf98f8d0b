#pragma once
// Registers the own implementations of every family bound by FYDispatcher.
// Each family keeps its registration function next to its implementations.

void RegisterFYDispatcherFamilies();
