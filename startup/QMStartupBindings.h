#pragma once

// Which object each held factory or manager type gets at start-up. The core
// binds every type to its core implementation or null object
// (QMCoreStartupBindings); the window layer rebinds the types it
// implements, and tests bind recording fakes.

#include <functional>
#include <map>
#include <string>
#include <typeindex>

class QMApp;

class QMStartupBindings {
public:
    template <class Held>
    void Bind(std::function<Held*()> make) {
        fMakers[std::type_index(typeid(Held))] = [make]() -> void* { return make(); };
    }
    template <class Held, class Made>
    void Bind() {
        Bind<Held>([] { return new Made; });
    }
    template <class Held>
    bool IsBound() const {
        return fMakers.count(std::type_index(typeid(Held))) != 0;
    }
    // A new object for the held type, owned by the caller; null when the type
    // is not bound. Whatever the maker throws passes through.
    template <class Held>
    Held* Make() const {
        const auto found = fMakers.find(std::type_index(typeid(Held)));
        return found == fMakers.end() ? nullptr : static_cast<Held*>(found->second());
    }

    // Makes the program's application object, owned by the start-up.
    void BindApplication(std::function<QMApp*()> make) { fMakeApplication = std::move(make); }
    const std::function<QMApp*()>& GetApplicationMaker() const { return fMakeApplication; }

    // Steps that only the window layer can take (window-layer held types,
    // the system colours), run at their place in the order. Every step that
    // the start-up lists must be bound, if only to a step that does nothing
    // (as the core's bindings do where there is no window layer).
    void BindPlatformStep(const std::string& name, std::function<void()> step) { fPlatformSteps[name] = step; }
    void UnbindPlatformStep(const std::string& name) { fPlatformSteps.erase(name); }
    const std::function<void()>* FindPlatformStep(const std::string& name) const {
        const auto found = fPlatformSteps.find(name);
        return found == fPlatformSteps.end() ? nullptr : &found->second;
    }

private:
    std::map<std::type_index, std::function<void*()>> fMakers;
    std::map<std::string, std::function<void()>> fPlatformSteps;
    std::function<QMApp*()> fMakeApplication;
};
