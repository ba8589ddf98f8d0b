// The audio components call the bound entry points as the buffers do: the
// same start-up environment as the data tests.
#include "tests/data/primitives_environment.cpp"
