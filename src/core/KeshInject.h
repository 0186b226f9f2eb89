#pragma once
// Class-wide access point to the current injector: components inject themselves on creation.
#include "core/KeshInjectContainer.h"
#include "platform/Context.h"

class KeshInject {
public:
    static void SetInjector(IInjector* aInjector) { Context::Get<State>().injector = aInjector; }
    static IInjector* Injector() { return Context::Get<State>().injector; }

    // For plain objects (controllers).
    template <class T>
    static void Inject(T& aTarget)
    {
        if (IInjector* i = Injector()) i->Inject(aTarget);
    }
    // For scene components.
    template <class T>
    static void InjectMono(T& aTarget)
    {
        if (IInjector* i = Injector()) i->Inject(aTarget);
    }

private:
    struct State {
        IInjector* injector = nullptr;
    };
};
