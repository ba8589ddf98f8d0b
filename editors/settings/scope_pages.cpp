#include "editors/settings/scope_pages.h"

const std::vector<TNZScopePageMaker>& ScopePageMakers()
{
    static const std::vector<TNZScopePageMaker> makers = {};
    return makers;
}
