#include "primitives/binding/startup.h"

#include "primitives/binding/ipp_loader.h"
#include "primitives/binding/kr_basic_dispatcher.h"
#include "primitives/binding/kr_dispatcher.h"
#include "primitives/binding/nz_basic_dispatcher.h"
#include "primitives/binding/nz_norm_dispatcher.h"
#include "primitives/binding/nz_scope_dispatcher.h"

#include <iterator>

std::span<const PrimitivesUnit> PrimitivesUnits()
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

void StartUpPrimitives()
{
    for (const auto& unit : PrimitivesUnits()) unit.initialize();
}

void FinalizePrimitives()
{
    const auto units = PrimitivesUnits();
    for (auto it = units.rbegin(); it != units.rend(); ++it) it->finalize();
}
