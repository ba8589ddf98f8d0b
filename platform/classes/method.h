#pragma once
// Events: the class library's method pointers. A handler published by a
// class (TClassBuilder::Method) has a name, so an event bound to it can be
// stored by that name and bound again when a description is read; any other
// callable can be assigned in code, and is simply not stored.

#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/classes/object.h"

namespace platform {

// A published method: its name, its parameter list (as the signature
// void(Args...)), a caller that runs it on an object of the publishing
// class, and the member pointer itself for finding the name of a handler
// bound in code.
struct TMethodEntry {
    std::string Name;
    std::type_index Signature = typeid(void);
    std::any Invoker; // std::function<void(TObject*, Args...)>
    std::any Member;  // void (C::*)(Args...)
};

// An event's value as type information sees it. Code is the published
// method (null when unassigned or when the handler has no name), Data the
// object it runs on; Closure holds a handler given in code without a name,
// so that copying an event by type information keeps it.
struct TMethod {
    const TMethodEntry* Code = nullptr;
    TObject* Data = nullptr;
    std::any Closure;

    bool Assigned() const { return Code != nullptr || Closure.has_value(); }
};

// Finds the published method of Data's class (or an ancestor) whose member
// pointer is Member; null when there is none.
template <class M>
const TMethodEntry* FindMethodEntry(const TObject* Data, M Member);

template <class... Args>
class TEvent {
public:
    using Signature = void(Args...);
    using Handler = std::function<void(Args...)>;

    TEvent() = default;
    TEvent(std::nullptr_t) {}
    // An unnamed handler.
    template <class F,
              class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, TEvent>>>
    TEvent(F handler) : closure_(Handler(std::move(handler)))
    {}
    // A handler method of Object; named when Object's class publishes it.
    template <class C, class D>
    TEvent(C* Object, void (D::*Method)(Args...))
    {
        Bind(Object, Method);
    }

    template <class C, class D>
    void Bind(C* Object, void (D::*Method)(Args...))
    {
        Clear();
        if (!Object || !Method) return;
        if (const TMethodEntry* entry = FindMethodEntry(Object, Method)) {
            SetNamed(entry, Object);
        } else {
            D* target = Object;
            closure_ = Handler([target, Method](Args... args) { (target->*Method)(args...); });
        }
    }

    void Clear()
    {
        code_ = nullptr;
        data_ = nullptr;
        invoker_ = nullptr;
        closure_ = nullptr;
    }

    bool Assigned() const { return invoker_ || closure_; }
    explicit operator bool() const { return Assigned(); }

    // Calls the handler when one is assigned.
    void operator()(Args... args) const
    {
        if (invoker_)
            invoker_(data_, args...);
        else if (closure_)
            closure_(args...);
    }

    TMethod Method() const
    {
        TMethod m;
        m.Code = code_;
        m.Data = data_;
        if (!code_ && closure_) m.Closure = closure_;
        return m;
    }

    // Returns false (and leaves the event unchanged) when Value's handler
    // has another parameter list.
    bool SetMethod(const TMethod& Value)
    {
        if (Value.Code) {
            if (Value.Code->Signature != std::type_index(typeid(Signature)) || !Value.Data) return false;
            SetNamed(Value.Code, Value.Data);
            return true;
        }
        if (Value.Closure.has_value()) {
            const Handler* h = std::any_cast<Handler>(&Value.Closure);
            if (!h) return false;
            Clear();
            closure_ = *h;
            return true;
        }
        Clear();
        return true;
    }

private:
    void SetNamed(const TMethodEntry* entry, TObject* data)
    {
        using Invoker = std::function<void(TObject*, Args...)>;
        const Invoker* inv = std::any_cast<Invoker>(&entry->Invoker);
        Clear();
        if (!inv) return;
        code_ = entry;
        data_ = data;
        invoker_ = *inv;
    }

    const TMethodEntry* code_ = nullptr;
    TObject* data_ = nullptr;
    std::function<void(TObject*, Args...)> invoker_;
    Handler closure_;
};

using TNotifyEvent = TEvent<TObject*>;

} // namespace platform

// FindMethodEntry is defined with the class information.
#include "platform/classes/typinfo.h"
