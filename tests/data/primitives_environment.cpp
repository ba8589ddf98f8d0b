// Every data test program calls the bound entry points through the buffers,
// so the primitives' units are started once before the first test.
#include <gtest/gtest.h>

#include "primitives/binding/startup.h"

namespace {

class PrimitivesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { StartUpPrimitives(); }
    void TearDown() override { FinalizePrimitives(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PrimitivesEnvironment);

} // namespace
