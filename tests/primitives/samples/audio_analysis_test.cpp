/*
 * Checks downsampling, periodicity search and offset compensation against hand-worked values or a
 * slower reference written in wider arithmetic. Downsampling and offset compensation carry state
 * between calls through a pointer, so their tests also cut a signal into blocks, pass the state
 * along and expect exactly the output of one long call. Refused calls must return their status
 * code and leave the caller's variables as they were.
 */
#include <gtest/gtest.h>

#include "primitives/samples/audio_analysis.h"

#include <cmath>
#include <numeric>
#include <random>
#include <vector>

using namespace own;

TEST(SampleDown, TakesEveryFactorthSampleFromThePhase)
{
    std::vector<float> src(10);
    std::iota(src.begin(), src.end(), 0.0f);
    std::vector<float> dst(10, -1.0f);
    int count = 0, phase = 1;
    // Phase 1 with factor 3 takes indices 1, 4 and 7. The next would be 10, the first sample of a
    // following block, so the phase comes back as 0.
    ASSERT_EQ(ippsSampleDown_32f(src.data(), 10, dst.data(), &count, 3, &phase), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(dst[0], 1.0f);
    EXPECT_EQ(dst[1], 4.0f);
    EXPECT_EQ(dst[2], 7.0f);
    EXPECT_EQ(dst[3], -1.0f);
    EXPECT_EQ(phase, 0);

    phase = 0;
    ASSERT_EQ(ippsSampleDown_32f(src.data(), 10, dst.data(), &count, 1, &phase), 0);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(dst[9], 9.0f);
    EXPECT_EQ(phase, 0);

    // The phase lies beyond the block: nothing taken, the phase moves on.
    phase = 15;
    // The due sample is index 15 and the block holds 10, so it lies at 15 - 10 = 5 in the next
    // block.
    ASSERT_EQ(ippsSampleDown_32f(src.data(), 10, dst.data(), &count, 20, &phase), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(phase, 5);
}

TEST(SampleDown, ConsecutiveBlocksContinueSeamlessly)
{
    std::vector<float> src(100);
    std::iota(src.begin(), src.end(), 0.0f);
    for (int factor : {2, 3, 7, 40}) {
        SCOPED_TRACE(factor);
        std::vector<float> whole(100), chunks(100);
        int wholeCount = 0, phase = 0;
        ASSERT_EQ(ippsSampleDown_32f(src.data(), 100, whole.data(), &wholeCount, factor, &phase), 0);
        whole.resize(wholeCount);
        phase = 0;
        int at = 0, taken = 0;
        // The lengths add up to 100, the size of the single call. With factor 40 the samples due
        // are 0, 40 and 80, so the blocks of 9, 13 and 2 take nothing and only move the phase.
        for (int len : {1, 9, 13, 2, 30, 45}) {
            int count = 0;
            ASSERT_EQ(ippsSampleDown_32f(src.data() + at, len, chunks.data() + taken, &count, factor, &phase), 0);
            at += len;
            taken += count;
        }
        chunks.resize(taken);
        EXPECT_EQ(chunks, whole);
    }
}

TEST(SampleDown, ChecksInOrder)
{
    float buf[4] = {};
    int count = -1, phase = 3;
    // Several arguments are bad at once, so each code shows which check comes first: pointers,
    // then length, then factor, then phase.
    EXPECT_EQ(ippsSampleDown_32f(buf, 0, buf, nullptr, 0, &phase), -8);
    EXPECT_EQ(ippsSampleDown_32f(buf, 0, buf, &count, 0, &phase), -6);
    EXPECT_EQ(ippsSampleDown_32f(buf, 4, buf, &count, 0, &phase), -31);
    // A phase equal to the factor is already out of range; it must lie in 0 to factor - 1.
    EXPECT_EQ(ippsSampleDown_32f(buf, 4, buf, &count, 3, &phase), -30);
    phase = -1;
    EXPECT_EQ(ippsSampleDown_32f(buf, 4, buf, &count, 3, &phase), -30);
    EXPECT_EQ(count, -1);
}

namespace {

// The least-squares periodicity score of one period, with exact 1/k weights.
long double Score(const std::vector<float>& x, int period)
{
    // For x = {1, 2, 1, 2} and period 2: energy is 10, explained is 4/2 + 16/2 = 10 and spread is
    // 2/2 + 8/2 = 5, giving (10 - 5) / (10 - 5) = 1.
    long double energy = 0, explained = 0, spread = 0;
    for (float v : x)
        energy += static_cast<long double>(v) * v;
    for (int i = 0; i < period; ++i) {
        long double sum = 0, squares = 0;
        int k = 0;
        // Visits the samples that share one position within the period; k ends as their number.
        // The period must not exceed x.size(), or some k would stay 0 and be divided by below.
        for (std::size_t j = i; j < x.size(); j += period, ++k) {
            sum += x[j];
            squares += static_cast<long double>(x[j]) * x[j];
        }
        explained += sum * sum / k;
        spread += squares / k;
    }
    // Spread is the part of explained that each sample contributes by itself. Returning 0 here
    // avoids a division by zero for silence and a negative score.
    if (energy - spread <= 0 || explained - spread <= 0) return 0;
    return (explained - spread) / (energy - spread);
}

} // namespace

TEST(Periodicity, FindsThePeriodOfARepeatedPattern)
{
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (int truePeriod : {12, 23, 31}) {
        SCOPED_TRACE(truePeriod);
        std::vector<float> pattern(truePeriod);
        for (float& v : pattern)
            v = dist(rng);
        std::vector<float> x(300);
        for (int i = 0; i < 300; ++i)
            x[i] = pattern[i % truePeriod] + 0.05f * dist(rng);
        float value = -1;
        int period = -1;
        // The longest period, 60, is passed before the shortest, 20.
        ASSERT_EQ(ippsPeriodicityLSPE_32f(x.data(), 300, &value, &period, 60, 20), 0);
        // Reference: the best period by the same score with exact weights.
        int best = 0;
        long double bestScore = 0;
        // The strict comparison keeps the shortest period when scores are equal.
        for (int p = 20; p <= 60; ++p)
            if (Score(x, p) > bestScore) {
                bestScore = Score(x, p);
                best = p;
            }
        EXPECT_EQ(period, best);
        EXPECT_NEAR(value, static_cast<double>(bestScore), 1e-4);
        // A multiple is accepted because 12 itself lies below the shortest period searched; there
        // the winner has to be 24, 36, 48 or 60.
        EXPECT_EQ(period % truePeriod, 0);
    }
}

TEST(Periodicity, NoPeriodicityLeavesZero)
{
    std::vector<float> silence(100, 0.0f);
    float value = -1;
    int period = -1;
    // With zero energy no period can score, and both outputs must be overwritten with 0.
    ASSERT_EQ(ippsPeriodicityLSPE_32f(silence.data(), 100, &value, &period, 50, 10), 0);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(period, 0);
}

TEST(Periodicity, RangeChecksInOrder)
{
    std::vector<float> x(2000, 1.0f);
    float value = -1;
    int period = -1;
    // The periods are also in the wrong order here, so the null pointer must be noticed first.
    EXPECT_EQ(ippsPeriodicityLSPE_32f(x.data(), 100, nullptr, &period, 5, 50), -8);
    EXPECT_EQ(ippsPeriodicityLSPE_32f(x.data(), 100, &value, &period, 50, 5), -7);
    EXPECT_EQ(ippsPeriodicityLSPE_32f(x.data(), 100, &value, &period, 10, 10), -7);
    EXPECT_EQ(ippsPeriodicityLSPE_32f(x.data(), 1025, &value, &period, 500, 100), -119);
    EXPECT_EQ(ippsPeriodicityLSPE_32f(x.data(), 50, &value, &period, 50, 10), -119);
    EXPECT_EQ(ippsPeriodicityLSPE_32f(x.data(), 161, &value, &period, 50, 10), -119);
    // Periods this close to the int limit would overflow if a range check multiplied them in int.
    EXPECT_EQ(ippsPeriodicityLSPE_32f(x.data(), 160, &value, &period, 2147483647, 2147483646), -119);
    EXPECT_EQ(value, -1.0f);
    EXPECT_EQ(period, -1);
}

TEST(CompensateOffset, RemovesTheOffsetAndContinuesAcrossCalls)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> x(64);
    for (float& v : x)
        v = 5.0f + dist(rng);
    const float val = 0.9f;
    // Reference: the recursion with each output kept as a float.
    std::vector<float> want(64);
    float prevIn = 4.0f, prevOut = 0.25f;
    for (int n = 0; n < 64; ++n) {
        // Each output is the input minus the previous input plus val times the previous output.
        // The constant 5 cancels in the difference.
        want[n] = static_cast<float>(static_cast<double>(x[n]) - prevIn + static_cast<double>(val) * prevOut);
        prevIn = x[n];
        prevOut = want[n];
    }

    std::vector<float> once = x;
    float last = 4.0f;
    ASSERT_EQ(ippsCompensateOffset_32f_I(once.data(), 64, &last, 0.25f, val), 0);
    // The buffer has been overwritten, yet last must hold the final input, not the final output.
    EXPECT_EQ(last, x[63]);
    for (int n = 0; n < 64; ++n)
        EXPECT_NEAR(once[n], want[n], 1e-5) << n;

    std::vector<float> split = x;
    float carry = 4.0f;
    ASSERT_EQ(ippsCompensateOffset_32f_I(split.data(), 27, &carry, 0.25f, val), 0);
    // Continuing needs both halves of the state: carry holds the last input of the first block,
    // and split[26] is its last output.
    ASSERT_EQ(ippsCompensateOffset_32f_I(split.data() + 27, 37, &carry, split[26], val), 0);
    EXPECT_EQ(split, once);
}

TEST(CompensateOffset, Checks)
{
    float v[2] = {1, 2}, last = 0;
    EXPECT_EQ(ippsCompensateOffset_32f_I(v, 0, nullptr, 0, 0), -8);
    EXPECT_EQ(ippsCompensateOffset_32f_I(nullptr, 2, &last, 0, 0), -8);
    EXPECT_EQ(ippsCompensateOffset_32f_I(v, 0, &last, 0, 0), -6);
    EXPECT_EQ(last, 0.0f);
    EXPECT_EQ(v[0], 1.0f);
}
