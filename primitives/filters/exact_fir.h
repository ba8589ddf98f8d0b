#pragma once
// A FIR filter for integer-valued samples whose every output is the exact sum
// of its products rounded once to the nearest double (ties to even), computed
// a block at a time in vectors.
//
// Symmetric taps (a linear-phase filter) add the two samples sharing a tap
// first, which halves the products. Each tap is cut into up to three pieces, each on a grid of its own (the
// bits of the tap in one window of G bits): a sample times a piece is an exact
// double, and the sum of all samples times the pieces of one grid stays an
// integer multiple of that grid below 2^53, so every grid's sum is exact in
// plain double arithmetic, in any order and whatever the vector width. The
// three exact sums are then added with one rounding (two error-free sums and
// an addition rounded to odd), so the result does not depend on the
// instruction set either.

#include <vector>

namespace own {

struct ExactFirPlan {
    static constexpr int kMaxLevels = 3;

    int taps = 0;           // n
    int terms = 0;          // n, or (n+1)/2 for symmetric taps
    bool symmetric = false; // taps[j] == taps[n-1-j] for every j
    int levels = 0;         // 0: the taps cannot be cut into kMaxLevels grids (see MakeExactFirPlan)
    // levels rows of `terms` pieces, each row in window order: row[h] belongs
    // to tap n-1-h (meeting window samples h and, symmetric, n-1-h too; a
    // symmetric middle tap is halved, as it meets its sample twice).
    std::vector<double> pieces;
    // For any samples within the plan's magnitude: above |the sum of every
    // grid's products but the first| (0 with one grid), and above |any sum|.
    double tailBound = 0;
    double sumBound = 0;
};

// Cuts `taps` (n of them) for samples of magnitude at most 2^(sampleBits-1)
// (8-bit samples centred on 127 and 16-bit samples qualify with 8 and 16).
// Returns false, leaving plan.levels 0, when a tap is not finite, when the
// taps span more bits than kMaxLevels grids hold, or when the sample width and
// tap count leave no room for a grid.
bool MakeExactFirPlan(const double* taps, int n, int sampleBits, ExactFirPlan& plan);

// out[k] = sum over j of taps[j] * v[k + n - 1 - j] for k = 0 .. count-1,
// rounded once: v holds n-1 earlier samples followed by the count new ones.
// Every v value must be an integer within the plan's sample magnitude; the
// plan must be valid. Out may not overlap v.
void ExactFirBlock(const ExactFirPlan& plan, const double* v, int count, double* out);

// The same outputs for a caller that keeps only the integers nearest them:
// each out[k] is ExactFirBlock's, or the integer within 1/2 - 2^-30 of it,
// so rounding to an integer (halves to even, before or after limiting to
// integer bounds or adding an integer) gives what ExactFirBlock's gives.
// Where the first grid's exact sum lies far enough from every half-integer
// for the other grids' sums (below plan.tailBound) not to move the integer,
// that integer is the output and the other grids are not summed.
void ExactFirBlockForIntegers(const ExactFirPlan& plan, const double* v, int count, double* out);

} // namespace own
