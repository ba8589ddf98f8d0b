/*
 * Ties a form's life to its stored description. The texts are kept in a process-wide table keyed
 * by class name in upper case. AfterConstruction looks up the text for the form's class, lets
 * TReader fill the form from it and then raises OnCreate; BeforeDestruction raises OnDestroy. A
 * text therefore has to be registered before a form of its class is created.
 */
#include "platform/classes/custom_form.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"

namespace platform {

const TClassInfo& TCustomForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TCustomForm>("TCustomForm")
                                        .Property("OnCreate", &TCustomForm::OnCreate, &TCustomForm::OnCreate)
                                        .Property("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::OnDestroy)
                                        .Build();
    return info;
}

void TCustomForm::AfterConstruction()
{
    TComponent::AfterConstruction();
    if (!ComponentState().Contains(csDesigning)) InitInheritedComponent(this);
    // Comes after the reading because the description may itself set OnCreate.
    OnCreate(this);
}

void TCustomForm::BeforeDestruction()
{
    if (!FDestroyRun) {
        // Set before the call, so a handler that leads back here does not run twice.
        FDestroyRun = true;
        OnDestroy(this);
    }
    TComponent::BeforeDestruction();
}

void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent*)
{
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        TComponent* parent = c->GetParentComponent();
        // A component that sits in another parent is skipped, while one without a parent counts as
        // the form's own.
        if (!parent || parent == this) Proc(c);
    }
}

namespace {

struct Resources {
    std::mutex mutex;
    std::map<std::string, const std::string*> texts;
    // Every text ever registered: one handed out stays valid when replaced.
    std::vector<std::unique_ptr<const std::string>> kept;
};

Resources& resources()
{
    static Resources* r = new Resources; // kept to the end of the process
    return *r;
}

std::string Key(std::string_view name)
{
    std::string k(name);
    for (char& c : k)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

} // namespace

void RegisterFormResource(std::string_view ClassName, std::string_view Text)
{
    Resources& r = resources();
    std::lock_guard lock(r.mutex);
    // Stored before the map points to it. Growth of the vector moves the unique_ptrs, not the
    // strings, so pointers already given out stay good.
    r.kept.push_back(std::make_unique<const std::string>(Text));
    r.texts[Key(ClassName)] = r.kept.back().get();
}

const std::string* FindFormResource(std::string_view ClassName)
{
    Resources& r = resources();
    std::lock_guard lock(r.mutex);
    const auto it = r.texts.find(Key(ClassName));
    return it == r.texts.end() ? nullptr : it->second;
}

bool InitInheritedComponent(TComponent* Instance)
{
    // Only the instance's own class name is tried here, not those of its ancestors.
    const std::string* text = FindFormResource(Instance->ClassName());
    if (!text) return false;
    TReader reader(*text);
    reader.ReadRootComponent(Instance);
    return true;
}

} // namespace platform
