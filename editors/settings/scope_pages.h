#pragma once
// The pages of the scope's settings dialog, in tab order, each with the
// start page that opens it.

#include <vector>

#include "editors/frame/property_page_form.h"
#include "scope/core/properties_form.h"

class TNZScope;

struct TNZScopePageMaker {
    TNZScopePropertiesStartPage Page;
    // Makes the page owned by ADialog with row AIndex selected; null when
    // the scope has nothing for it.
    TNZPropertyPageForm* (*Make)(platform::TComponent* ADialog, TNZScope* AScope, int AIndex);
};

const std::vector<TNZScopePageMaker>& ScopePageMakers();
