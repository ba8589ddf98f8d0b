// Every audio test program calls the signal primitives through their bound
// entry points, so the primitives' units start up once before any test runs.
#include <gtest/gtest.h>

#include "primitives/binding/startup.h"

namespace {

class PrimitivesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { StartUpPrimitives(); }
    void TearDown() override { FinalizePrimitives(); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new PrimitivesEnvironment);

} // namespace
