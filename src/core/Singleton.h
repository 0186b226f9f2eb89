/*
 * Hands out one component per type T, kept in a Slot in the Context. Instance returns the held
 * reference if it still resolves, else takes the first T found in the active scene, else creates
 * an object to carry one. Once a T has run OnDestroy, the flag makes Instance return null.
 */
#pragma once
// A lazily found or created scene instance of T (part of the shared toolkit; the game uses MasterSingleton).
#include <mutex>

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

template <class T>
class Singleton : public Component {
public:
    static T* Instance()
    {
        auto& s = Context::Get<Slot>();
        // The mutex is not recursive: code run by AddComponent below must not call Instance for
        // the same T on this thread.
        std::lock_guard<std::mutex> guard(Lock());
        if (s.applicationIsQuitting) {
            Log::Warning("[Singleton] Instance '" + TypeName<T>() + "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (T* held = s.instance.Get()) return held;
        Scene* scene = Scene::Active();
        if (!scene) return nullptr;
        std::vector<T*> found;
        scene->FindObjectsOfType<T>(found);
        if (found.size() > 1) Log::Error("[Singleton] Something went really wrong - there should never be more than 1 singleton of " + TypeName<T>() + "!");
        if (!found.empty()) {
            s.instance = Ref<T>(found.front());
        } else {
            auto& obj = SceneObject::Create("(singleton) " + TypeName<T>());
            s.instance = Ref<T>(&obj.AddComponent<T>());
        }
        return s.instance.Get();
    }

    // A subclass that overrides this has to call it, or the flag stays unset.
    void OnDestroy() override { Context::Get<Slot>().applicationIsQuitting = true; }

    static bool applicationIsQuitting() { return Context::Get<Slot>().applicationIsQuitting; }

private:
    struct Slot {
        Ref<T> instance;
        bool applicationIsQuitting = false;
    };
    static std::mutex& Lock()
    {
        static std::mutex m;
        return m;
    }
};
