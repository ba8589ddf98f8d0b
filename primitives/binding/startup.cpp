/*
 * Keeps one ordered list of units and runs their start-up functions front to back and their
 * finalisers back to front. The list begins as a copy of a fixed table; joining the image units
 * replaces it, and both runs walk whatever it then holds. A join must therefore come before
 * start-up.
 */
#include "primitives/binding/startup.h"

#include "primitives/binding/ipp_loader.h"
#include "primitives/binding/kr_basic_dispatcher.h"
#include "primitives/binding/kr_dispatcher.h"
#include "primitives/binding/nz_basic_dispatcher.h"
#include "primitives/binding/nz_norm_dispatcher.h"
#include "primitives/binding/nz_scope_dispatcher.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

std::span<const PrimitivesUnit> SignalUnits()
{
    static const PrimitivesUnit units[] = {
        {"RQIPPSLoader", RQIPPSLoader::Initialize, RQIPPSLoader::Finalize, nullptr},
        {"RQIPPILoader", RQIPPILoader::Initialize, RQIPPILoader::Finalize, nullptr},
        {"KRBasicDispatcher", KRBasicDispatcher::Initialize, KRBasicDispatcher::Finalize, KRBasicDispatcher::Bindings},
        {"NZBasicDispatcher", NZBasicDispatcher::Initialize, NZBasicDispatcher::Finalize, NZBasicDispatcher::Bindings},
        {"NZNormDispatcher", NZNormDispatcher::Initialize, NZNormDispatcher::Finalize, NZNormDispatcher::Bindings},
        {"KRDispatcher", KRDispatcher::Initialize, KRDispatcher::Finalize, KRDispatcher::Bindings},
        {"NZScopeDispatcher", NZScopeDispatcher::Initialize, NZScopeDispatcher::Finalize, NZScopeDispatcher::Bindings},
    };
    return units;
}

// Built from the fixed table on first use, so it needs no set-up call.
std::vector<PrimitivesUnit>& Order()
{
    static std::vector<PrimitivesUnit> order(SignalUnits().begin(), SignalUnits().end());
    return order;
}

} // namespace

// The span views the list's storage, so a later JoinImageUnits() leaves it dangling.
std::span<const PrimitivesUnit> PrimitivesUnits() { return Order(); }

void JoinImageUnits(std::span<const PrimitivesUnit> units)
{
    // Rebuilt from the fixed table, so a second call replaces the earlier image units. Two units
    // give nine entries, the new ones at indices 3 and 4.
    std::vector<PrimitivesUnit> order;
    for (const PrimitivesUnit& unit : SignalUnits()) {
        order.push_back(unit);
        // The literal must match the table's name, or the image units are left out.
        if (std::strcmp(unit.name, "KRBasicDispatcher") == 0) order.insert(order.end(), units.begin(), units.end());
    }
    Order() = std::move(order);
}

void StartUpPrimitives()
{
    for (const auto& unit : PrimitivesUnits())
        unit.initialize();
}

void FinalizePrimitives()
{
    const auto units = PrimitivesUnits();
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        it->finalize();
}
