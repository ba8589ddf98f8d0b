#pragma once
// Timing shared by the benchmarks that run their own reference in the same
// process: this thread's CPU time (on a shared machine the time the thread
// was not running is left out), blocks of calls after a warm-up call, the
// median of the rounds, and the --rounds=N argument.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace benchtiming {

inline double ThreadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e9 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec);
}

// CPU ns per call of a block of ACalls calls, after one warm-up call.
template <class F>
double BlockNs(F ACall, int ACalls)
{
    ACall();
    const double start = ThreadNs();
    for (int i = 0; i < ACalls; ++i)
        ACall();
    return (ThreadNs() - start) / ACalls;
}

// The same in ms.
template <class F>
double BlockMs(F ACall, int ACalls)
{
    return BlockNs(ACall, ACalls) / 1e6;
}

inline double Median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    const std::size_t n = AValues.size();
    return n % 2 ? AValues[n / 2] : (AValues[n / 2 - 1] + AValues[n / 2]) / 2;
}

// Two sides timed in blocks of ACalls calls, alternated A-B-B-A in each of
// ARounds rounds: every block's CPU ns per call, and each round's ratio A / B.
struct PairTimes {
    std::vector<double> a, b, ratios;
};

template <class A, class B>
PairTimes AlternateABBA(A ASideA, B ASideB, int ACalls, int ARounds)
{
    PairTimes t;
    for (int r = 0; r < ARounds; ++r) {
        const double a1 = BlockNs(ASideA, ACalls), b1 = BlockNs(ASideB, ACalls), b2 = BlockNs(ASideB, ACalls),
                     a2 = BlockNs(ASideA, ACalls);
        t.a.insert(t.a.end(), {a1, a2});
        t.b.insert(t.b.end(), {b1, b2});
        t.ratios.push_back((a1 + a2) / (b1 + b2));
    }
    return t;
}

inline double Least(const std::vector<double>& AValues) { return *std::min_element(AValues.begin(), AValues.end()); }

// The arguments of a program that takes only --rounds=N (at least 1); false
// after naming an unknown one.
inline bool ReadRounds(int argc, char** argv, int& ARounds)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) != 0) {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return false;
        }
        ARounds = std::max(1, std::atoi(argv[i] + 9));
    }
    return true;
}

} // namespace benchtiming
