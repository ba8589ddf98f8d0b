// A program on the installed signal and image primitives. scripts/check-install
// builds it without CMake, with exactly
//   c++ pkg_config_user.cpp $(pkg-config --cflags --libs waveprocessing-image)
// and with CMake against WaveProcessing::image alone (signal_image_only/).
// It starts the primitives with the image units, as the program does, and adds
// two vectors through the bound entry point.
#include <cstdio>

#include "image/binding/image_units.h"
#include "primitives/binding/nz_basic_dispatcher.h"
#include "primitives/binding/startup.h"

int main()
{
    JoinImageUnitsToStartUp();
    StartUpPrimitives();
    const double a[4] = {1, 2, 3, 4}, b[4] = {4, 3, 2, 1};
    double sum[4] = {};
    const bool added = NZBasicDispatcher::ippsAdd_64f != nullptr &&
                       NZBasicDispatcher::ippsAdd_64f(a, b, sum, 4) == ippStsNoErr && sum[0] == 5 && sum[3] == 5;
    FinalizePrimitives();
    std::puts(added ? "pkg_config_user: added" : "pkg_config_user: the sum is wrong");
    return added ? 0 : 1;
}
