#pragma once
// The screen registry: one controller per screen, created in a fixed order at boot, found by type.
#include <memory>
#include <type_traits>
#include <vector>

#include "ui/IController.h"

class Menu {
public:
    // Init runs before the controller is listed, so it cannot find itself during its own Init.
    template <class T>
    T& Create()
    {
        static_assert(std::is_base_of_v<IController, T>, "a screen controller implements IController");
        auto controller = std::make_unique<T>();
        T& ref = *controller;
        ref.Init();
        _controllers.push_back(std::move(controller));
        return ref;
    }

    // The first controller that is a T (or derives from it).
    template <class T>
    T* Get() const
    {
        for (const auto& c : _controllers)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    bool ContainsController() const
    {
        return Get<T>() != nullptr;
    }

    template <class T>
    void DestroyController()
    {
        for (auto it = _controllers.begin(); it != _controllers.end(); ++it)
            if (dynamic_cast<T*>(it->get())) {
                (*it)->Destroy();
                _controllers.erase(it);
                return;
            }
    }

    std::size_t Count() const { return _controllers.size(); }

private:
    std::vector<std::unique_ptr<IController>> _controllers;
};
