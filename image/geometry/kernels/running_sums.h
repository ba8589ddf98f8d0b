#pragma once
// A running sum written out as a plain loop writes it: out[0] = start and
// out[k] = out[k - 1] + step, each sum rounded to double in turn; returns the
// sum after the last, out[n - 1] + step (start when n is 0).
//
// One add after another is a chain of dependent steps, one latency each. Over
// a stretch where every sum stays inside the power-of-two interval of the
// first, away from its ends, the doubles are evenly spaced (spacing g), each
// rounding adds the step rounded to that spacing, q, and the k-th sum is
// exactly start + k q, which is computed for many k at once. That holds when
// step is not a tie between multiples of g; the stretch is checked at its two
// ends (the sums are monotone). Elsewhere (crossing a power of two or zero,
// ties, numbers that are not finite or not normal) the sums run one by one.
double RunningSums(double start, double step, int n, double* out);

// A running sum continued over pieces of a row: value is the next sum; the
// stretch found for it (q, and how many sums after value are value + k q) is
// kept for the next piece. NextSums writes the next n sums and advances it;
// the pieces together are the one loop's sums.
struct RunningSum {
    double value;
    double q = 0.0;
    int stretch = 0;
};
void NextSums(RunningSum& sum, double step, int n, double* out);
