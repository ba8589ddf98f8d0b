// Prints, per signal binding unit, how many of its names are bound to an IPP
// library, to the own implementations, and still nil after start-up:
//   KRDispatcher 30 names: 0 library, 30 own, 0 nil
// With --unbound it also lists the nil names of each unit.

#include "primitives/binding/binding.h"
#include "primitives/binding/startup.h"
#include "tools/command_line.h"

#include <cstdio>

int main(int argc, char** argv)
{
    tools::CommandLine line;
    const int done = tools::ReadCommandLine(argc, argv, {"--unbound"}, 0,
                                            "[--unbound]\n"
                                            "  prints how many names of each signal binding unit are bound, and with\n"
                                            "  --unbound the names still unbound",
                                            line);
    if (done != tools::kKeepGoing) return done;
    const bool listUnbound = line.Has("--unbound");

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
