// The settings dialog paints the scope behind it, whose axes walk their ticks
// through the bound entry points: the same start-up environment as the data
// tests.
#include "tests/data/primitives_environment.cpp"
