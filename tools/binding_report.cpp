// Prints, per signal binding unit, how many of its names are bound to an IPP
// library, to the own implementations, and still nil after start-up:
//   KRDispatcher 30 names: 0 library, 30 own, 0 nil
// With --unbound it also lists the nil names of each unit.

#include "primitives/binding/binding.h"
#include "primitives/binding/startup.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    bool listUnbound = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unbound") == 0) {
            listUnbound = true;
        } else {
            std::fprintf(stderr, "usage: %s [--unbound]\n", argv[0]);
            return 2;
        }
    }

    StartUpPrimitives();
    for (const auto& unit : PrimitivesUnits()) {
        if (!unit.bindings) continue;
        int counts[3] = {0, 0, 0};
        for (const Binding& row : unit.bindings())
            ++counts[static_cast<int>(WhatServes(row))];
        std::printf("%s %zu names: %d library, %d own, %d nil\n", unit.name, unit.bindings().size(),
                    counts[static_cast<int>(BoundTo::library)], counts[static_cast<int>(BoundTo::own)],
                    counts[static_cast<int>(BoundTo::nil)]);
        if (listUnbound) {
            for (const Binding& row : unit.bindings())
                if (WhatServes(row) == BoundTo::nil) std::printf("  %s\n", row.name);
        }
    }
    FinalizePrimitives();
    return 0;
}
