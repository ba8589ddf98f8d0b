// Every cell of an FFT record (in place or not, where the source and the
// destination start) runs in a work buffer of exactly the size the query
// reports, and in one of exactly what a call without a buffer allocates for
// that cell, each against an inaccessible page (see fft_work_room.h): complex
// orders 2^4 to 2^18, real ones 2^4 to 2^19; the larger orders, slow under
// the sanitizers, in fft_work_room_large_test.
#include <gtest/gtest.h>

#include "tests/primitives/fft/fft_work_room.h"

namespace {

// In a process of its own, so that a fault names its cell and spares the
// other tests of the program.
TEST(FFTWorkRoom, EveryCellRunsInTheQueriedWorkAndInWhatACallWithoutOneAllocates)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fft_work_room::RunRecordsAndEnd(4, 18, 4, 19), testing::ExitedWithCode(0), "");
}

} // namespace
