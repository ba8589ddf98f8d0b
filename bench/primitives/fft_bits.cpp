// Prints a hash of every output bit of the own FFTs: orders 2 ... 17, every
// scaling flag, source and destination 0, 8, 16, 32 and 48 bytes past a cache
// line, in place and out of place, complex and real, forward and inverse, one
// line per order and flag and the total last. A change that is meant to move
// memory passes only (order of visiting, fusion, placement) must leave the
// output of this program as it was: run it from the build before and after.
//
//   bench_primitives_fft_bits
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_hash.h"
#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"

namespace {

// Not the usual start: the totals quoted for every change were made from it.
constexpr std::uint64_t kHashStart = 1469598103934665603ull;

unsigned char* LineStart(std::vector<unsigned char>& v)
{
    const auto at = (reinterpret_cast<std::uintptr_t>(v.data()) + 63) & ~std::uintptr_t{63};
    return v.data() + (at - reinterpret_cast<std::uintptr_t>(v.data()));
}

// Every placement and direction of one order and flag.
std::uint64_t HashOrder(int order, int flag, const std::vector<double>& input)
{
    const std::size_t n = std::size_t{1} << order;
    std::vector<unsigned char> sourceBytes(n * 16 + 128), destinationBytes(n * 16 + 128);
    unsigned char* sourceLine = LineStart(sourceBytes);
    unsigned char* destinationLine = LineStart(destinationBytes);
    IppsFFTSpec_C_64fc* complex = nullptr;
    IppsFFTSpec_R_64f* real = nullptr;
    if (own::ippsFFTInitAlloc_C_64fc(&complex, order, flag, ippAlgHintNone) != ippStsNoErr ||
        own::ippsFFTInitAlloc_R_64f(&real, order, flag, ippAlgHintNone) != ippStsNoErr) {
        std::fprintf(stderr, "no plan of order %d, flag %d\n", order, flag);
        std::exit(1);
    }
    std::uint64_t h = kHashStart;
    const int offsets[] = {0, 8, 16, 32, 48};
    for (const int from : offsets) {
        for (const int to : offsets) {
            for (const bool inverse : {false, true}) {
                for (const bool inPlace : {false, true}) {
                    if (inPlace && from != to) {
                        continue;
                    }
                    auto* s = reinterpret_cast<double*>(sourceLine + from);
                    auto* d = inPlace ? s : reinterpret_cast<double*>(destinationLine + to);
                    if (from % 16 == 0 && to % 16 == 0) {
                        std::memcpy(s, input.data(), n * 16);
                        auto* cs = reinterpret_cast<Ipp64fc*>(s);
                        auto* cd = reinterpret_cast<Ipp64fc*>(d);
                        inverse ? own::ippsFFTInv_CToC_64fc(cs, cd, complex, nullptr)
                                : own::ippsFFTFwd_CToC_64fc(cs, cd, complex, nullptr);
                        h = benchhash::Fnv(h, d, n * 16);
                    }
                    std::memcpy(s, input.data(), (n + 2) * 8);
                    if (inverse) {
                        s[1] = 0;
                        s[n + 1] = 0;
                        own::ippsFFTInv_CCSToR_64f(s, d, real, nullptr);
                    } else {
                        own::ippsFFTFwd_RToCCS_64f(s, d, real, nullptr);
                    }
                    h = benchhash::Fnv(h, d, inverse ? n * 8 : (n + 2) * 8);
                }
            }
        }
    }
    own::ippsFFTFree_C_64fc(complex);
    own::ippsFFTFree_R_64f(real);
    return h;
}

} // namespace

int main()
{
    std::uint64_t total = kHashStart;
    for (int order = 2; order <= 17; ++order) {
        std::vector<double> input(2 * (std::size_t{1} << order) + 2);
        std::mt19937_64 random(static_cast<std::uint64_t>(order));
        std::uniform_real_distribution<double> uniform(-0.5, 0.5);
        for (double& v : input) {
            v = uniform(random);
        }
        for (const int flag :
             {IPP_FFT_NODIV_BY_ANY, IPP_FFT_DIV_INV_BY_N, IPP_FFT_DIV_FWD_BY_N, IPP_FFT_DIV_BY_SQRTN}) {
            const std::uint64_t h = HashOrder(order, flag, input);
            std::printf("order %2d flag %d  %016llx\n", order, flag, static_cast<unsigned long long>(h));
            total = benchhash::Fnv(total, &h, sizeof h);
        }
    }
    std::printf("total %016llx\n", static_cast<unsigned long long>(total));
    return 0;
}
