// test-labels: threads
// Records of one kind and order made on several threads at once, the first
// of them in the process: one choice is made, and every record runs it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "primitives/fft/fft_choose.h"
#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"

namespace {

// Number of threads that start together for one order; it also sizes the arrays below, one slot
// per thread.
constexpr int kThreads = 4;

TEST(FFTChoiceThreads, RecordsMadeAtOnceRunOneChoice)
{
    for (const int order : {7, 13}) {
        SCOPED_TRACE(testing::Message() << "order " << order);
        // Each order starts with no choice kept, so the threads meet while the choice is still to
        // be made.
        own::FFTForgetChoices();
        IppsFFTSpec_C_64fc* complex[kThreads] = {};
        IppsFFTSpec_R_64f* real[kThreads] = {};
        IppStatus status[kThreads][2] = {};
        std::atomic<int> waiting{kThreads};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value because the loop goes on changing it; the rest is shared by
            // reference, and each thread writes only its own slots, so these arrays need no lock.
            threads.emplace_back([&, t] {
                // A starting gate: nobody goes on until all four have counted down, which brings
                // the creations as close together as possible. Yielding lets late threads run when
                // cores are few.
                waiting.fetch_sub(1);
                while (waiting.load() > 0) {
                    std::this_thread::yield();
                }
                status[t][0] = own::ippsFFTInitAlloc_C_64fc(&complex[t], order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone);
                status[t][1] =
                    own::ippsFFTInitAlloc_R_64f(&real[t], order + 1, IPP_FFT_DIV_INV_BY_N, ippAlgHintAccurate);
            });
        }
        // Joining makes the threads' writes visible here, so nothing in the arrays is read before
        // it.
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (int t = 0; t < kThreads; ++t) {
            ASSERT_EQ(status[t][0], ippStsNoErr);
            ASSERT_EQ(status[t][1], ippStsNoErr);
            EXPECT_EQ(std::memcmp(&complex[t]->cells, &complex[0]->cells, sizeof(own::FFTCells)), 0) << "thread " << t;
            EXPECT_EQ(std::memcmp(&real[t]->cells, &real[0]->cells, sizeof(own::FFTCells)), 0) << "thread " << t;
        }
        // Agreeing with each other is not enough: the shared cells must also be the ones the
        // process keeps.
        EXPECT_EQ(std::memcmp(&complex[0]->cells, own::FFTChosenCells(complex[0]), sizeof(own::FFTCells)), 0);
        EXPECT_EQ(std::memcmp(&real[0]->cells, own::FFTChosenCells(real[0]), sizeof(own::FFTCells)), 0);
        for (int t = 0; t < kThreads; ++t) {
            own::ippsFFTFree_C_64fc(complex[t]);
            own::ippsFFTFree_R_64f(real[t]);
        }
    }
}

} // namespace
