/*
 * Keeps the dialog factory in a function-local static, built on first use, so it can be registered
 * even during static initialization; with none set, creation returns null.
 */
#include "scope/core/properties_form.h"

namespace {

TNZScopePropertiesFormFactory& Factory()
{
    static TNZScopePropertiesFormFactory factory;
    return factory;
}

} // namespace

void SetScopePropertiesFormFactory(TNZScopePropertiesFormFactory AFactory) { Factory() = std::move(AFactory); }

std::unique_ptr<INZScopePropertiesForm> CreateScopePropertiesForm(platform::TComponent* AOwner,
                                                                  TNZScopePropertiesStartPage APage, int AItemIndex)
{
    return Factory() ? Factory()(AOwner, APage, AItemIndex) : nullptr;
}
