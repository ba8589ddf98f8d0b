#pragma once
// How a page opens the brush or pen dialog on one of its item's objects:
// the dialog edits the object in place and the page reloads its controls on
// every change the dialog reports, and once more when the dialog closes with
// OK (a close by the close box skips that last reload: every change has
// already been followed). Returns the dialog's modal result.

#include <functional>
#include <memory>

#include "platform/widgets/form.h"

namespace editors {

template <class Dialog, class Object>
int EditInPlace(platform::TComponent* AOwner, Object* AObject, const std::function<void()>& Reload)
{
    const std::unique_ptr<Dialog> dialog(new Dialog(AOwner, AObject));
    dialog->OnChange = [&Reload](platform::TObject*) { Reload(); };
    const int result = dialog->ShowModal();
    if (result == platform::mrOk) Reload();
    return result;
}

} // namespace editors
