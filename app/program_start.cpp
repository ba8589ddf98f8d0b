/*
 * Brackets the main form's life: main starts the units before creating it and finalises them once
 * it is freed, with ReportException installed in between.
 */
#include "app/program_start.h"

#include <exception>

#include "app/unit1.h"
#include "data/startup/system_units.h"
#include "editors/settings/scope_properties_form.h"
#include "image/binding/image_units.h"
#include "platform/mainthread/application_exception.h"
#include "platform/widgets/guarded_application.h"

void ReportException(std::exception_ptr AException)
{
    try {
        // Rethrowing recovers the exception's type; AException must not be null.
        std::rethrow_exception(AException);
    } catch (const std::exception& e) {
        platform::ShowErrorMessage("Kelvane", e.what());
    } catch (...) {
        platform::ShowErrorMessage("Kelvane", "unknown exception");
    }
}

void StartUpProgramUnits()
{
    // Must precede StartUpSystemUnits, which starts the joined units too.
    JoinImageUnitsToStartUp();
    StartUpSystemUnits();
    RegisterScopePropertiesForm();
    RegisterUnit1();
    platform::SetApplicationExceptionHandler(ReportException);
}

void FinalizeProgramUnits()
{
    platform::SetApplicationExceptionHandler(nullptr);
    FinalizeSystemUnits();
}
