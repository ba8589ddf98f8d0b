// test-labels: slow
// The work room of the FFT records above fft_work_room_test's orders, complex
// 2^19-2^22 and real 2^20-2^22, one cell of each combination of kernels
// (slow under the sanitizers, so run in the release build only): the four
// steps out of place and in place, ending by the transpose of a square of
// values (even orders) or of pairs of values (odd ones), and the real inverse
// working in place in the destination. Each copy runs them here, since slow
// tests are not run again under the narrower ones: the four steps' own loops
// and the kernels of their small plans are other code in each copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "tests/primitives/fft/fft_work_room.h"

namespace {

// OWN_SIMD_LIMIT as the death test's child process reads it (it runs the
// program again, and chooses its copies on its first transform); what was
// there before is restored after.
class SimdLimitOfChild {
public:
    explicit SimdLimitOfChild(const char* limit)
    {
        if (const char* before = std::getenv(kName)) {
            before_ = before;
        }
        if (limit != nullptr) {
            setenv(kName, limit, 1);
        } else {
            unsetenv(kName);
        }
    }
    ~SimdLimitOfChild()
    {
        if (before_) {
            setenv(kName, before_->c_str(), 1);
        } else {
            unsetenv(kName);
        }
    }
    SimdLimitOfChild(const SimdLimitOfChild&) = delete;
    SimdLimitOfChild& operator=(const SimdLimitOfChild&) = delete;

private:
    static constexpr const char* kName = "OWN_SIMD_LIMIT";
    std::optional<std::string> before_;
};

struct CopyLimit {
    const char* name;
    const char* limit; // null: the processor's widest copy
};

constexpr CopyLimit kCopyLimits[] = {{"Widest", nullptr}, {"Avx2", "avx2"}, {"Baseline", "baseline"}};

void PrintTo(const CopyLimit& copy, std::ostream* out) { *out << copy.name; }

class FFTWorkRoomLargeOrders : public testing::TestWithParam<CopyLimit> {};

// In a process of its own, as fft_work_room_test's.
TEST_P(FFTWorkRoomLargeOrders, EachCombinationOfKernelsRunsInTheQueriedWorkAndInWhatACallWithoutOneAllocates)
{
#if defined(__SANITIZE_THREAD__)
    // One thread: nothing for ThreadSanitizer to find, in about half a minute a copy.
    GTEST_SKIP() << "single-threaded transforms of up to 2^22 points";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SimdLimitOfChild limit(GetParam().limit);
    EXPECT_EXIT(fft_work_room::RunRecordsAndEnd(19, 22, 20, 22), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Copies, FFTWorkRoomLargeOrders, testing::ValuesIn(kCopyLimits),
                         [](const testing::TestParamInfo<CopyLimit>& info) { return std::string(info.param.name); });

} // namespace
