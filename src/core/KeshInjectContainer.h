#pragma once
// The service container: one registered instance per type, and the injector that fills a target's injected
// fields by their type.
#include <map>
#include <typeindex>

#include "platform/Fields.h"

class IInjector {
public:
    virtual ~IInjector() = default;
    // Fills every injected field of aTarget whose type is registered; the others stay as they are.
    template <class T>
    void Inject(T& aTarget)
    {
        Visitor v(*this);
        Fields f(v);
        aTarget.DeclareFields(f);
    }
    virtual void* Resolve(const std::type_info& aType) const = 0;

private:
    struct Visitor final : FieldVisitor {
        explicit Visitor(const IInjector& aOwner) : owner(aOwner) {}
        void Visit(const FieldInfo& aField) override
        {
            if (aField.kind != FieldKind::Injected || !aField.codec->injectType) return;
            if (void* instance = owner.Resolve(*aField.codec->injectType)) aField.codec->inject(aField.ptr, instance);
        }
        const IInjector& owner;
    };
};

class IInjectContainer : public IInjector {
public:
    // The instance is kept by address: scene services live as long as the scene, plain ones are owned by
    // whoever registered them (see KeshInjectContainer::Own).
    template <class T>
    void RegisterSingleton(T& aInstance)
    {
        RegisterRaw(typeid(T), &aInstance);
    }
    template <class T>
    T* Get() const
    {
        return static_cast<T*>(Resolve(typeid(T)));
    }
    virtual void RegisterRaw(const std::type_info& aType, void* aInstance) = 0;
};

class KeshInjectContainer final : public IInjectContainer {
public:
    void RegisterRaw(const std::type_info& aType, void* aInstance) override { _singletons[std::type_index(aType)] = aInstance; }
    void* Resolve(const std::type_info& aType) const override
    {
        auto it = _singletons.find(std::type_index(aType));
        return it == _singletons.end() ? nullptr : it->second;
    }
    std::size_t Count() const { return _singletons.size(); }

private:
    std::map<std::type_index, void*> _singletons;
};
