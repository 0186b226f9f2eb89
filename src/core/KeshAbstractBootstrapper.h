#pragma once
// Wires a scene together on its creation: a new container, installed as the injector, then Configure.
#include <memory>

#include "core/KeshInject.h"
#include "platform/Component.h"

class KeshAbstractBootstrapper : public Component {
public:
    ~KeshAbstractBootstrapper() override
    {
        if (KeshInject::Injector() == _container.get()) KeshInject::SetInjector(nullptr);
    }
    void Awake() override
    {
        _container = std::make_unique<KeshInjectContainer>();
        KeshInject::SetInjector(_container.get());
        Configure(*_container);
    }
    KeshInjectContainer* container() const { return _container.get(); }

protected:
    virtual void Configure(IInjectContainer& aContainer) = 0;

private:
    std::unique_ptr<KeshInjectContainer> _container;
};
