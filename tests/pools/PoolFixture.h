/*
 * Builds the world the pool tests run in and gives them ways to look inside the pooler. SetUp
 * installs the injector, creates the pooler and registers five templates that differ in how an
 * instance goes back to the pool. Template ties a guid to a resource path and a builder, which is
 * what lets a spawn by AssetReference find its object. Finish drives an asynchronous spawn to its
 * end, and Item and Idle then read what the pooler holds.
 */
#pragma once
// An engine test with a service container holding one AsyncPooler, and pooled templates registered by GUID.
#include <functional>
#include <string>

#include "core/KeshInject.h"
#include "core/KeshInjectContainer.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "pools/AsyncPooler.h"
#include "pools/EffectPoolObject.h"
#include "pools/LifeTimePoolObject.h"
#include "pools/PoolObject.h"
#include "support/EngineFixture.h"

class PoolTest : public EngineTest {
protected:
    // The string is the guid. It also names the template's root, ends its resource path, as in
    // Pool/pool-plain, and is the key passed to Item and Idle.
    inline static const AssetReference PLAIN{"pool-plain"};
    inline static const AssetReference LIFE{"pool-life"};
    inline static const AssetReference EFFECT{"pool-effect"};
    inline static const AssetReference LOOPING{"pool-looping"};
    inline static const AssetReference BARE{"pool-bare"};

    void SetUp() override
    {
        EngineTest::SetUp();
        KeshInject::SetInjector(&container);
        pooler = &SceneObject::Create("AsyncPooler").AddComponent<AsyncPooler>();
        container.RegisterSingleton<AsyncPooler>(*pooler);

        Template(PLAIN, [](SceneObject& o) { o.AddComponent<PoolObject>(); });
        Template(LIFE, [](SceneObject& o) { o.AddComponent<LifeTimePoolObject>().lifeTime = 0.5f; });
        Template(EFFECT, [](SceneObject& o) {
            o.AddComponent<EffectPoolObject>();
            o.AddComponent<ParticleSystem>().duration = 0.3f;
            auto child = SceneObject::CreateDormant("Sparks");
            // Longer than the root's 0.3 s on purpose: an effect that measured only its root would
            // go back too early.
            child->AddComponent<ParticleSystem>().duration = 0.8f;
            o.AddChild(std::move(child));
        });
        Template(LOOPING, [](SceneObject& o) {
            o.AddComponent<EffectPoolObject>();
            o.AddComponent<ParticleSystem>().loop = true;
        });
        // A root with no pool component at all.
        Template(BARE, [](SceneObject&) {});
    }

    static void Template(const AssetReference& aReference, std::function<void(SceneObject&)> aBuild)
    {
        const std::string path = "Pool/" + aReference.guid;
        // Both are captured by value so the builder can still run after Template has returned,
        // when a reference passed as a temporary is gone.
        Resources::Register(path, [aReference, aBuild] {
            auto root = SceneObject::CreateDormant(aReference.guid);
            aBuild(*root);
            return root;
        });
        Resources::RegisterGuid(aReference.guid, path);
    }

    static PoolWeightSettings Entry(const AssetReference& aReference, int aInitialSize)
    {
        PoolWeightSettings s;
        s.name = aReference.guid;
        s.poolObjectRef = aReference;
        s.initialSize = aInitialSize;
        return s;
    }

    // Steps frames until the task is done; the default result when it never finishes.
    template <class T>
    T Finish(const Task<T>& aTask, int aMaxFrames = 3)
    {
        for (int i = 0; i < aMaxFrames && !aTask.IsCompleted(); ++i) Step();
        EXPECT_TRUE(aTask.IsCompleted());
        // The failed expectation above does not end the test, so this keeps it from asking an
        // unfinished task for its result. For a spawn the caller gets null.
        if (!aTask.IsCompleted()) return T{};
        return aTask.Result();
    }

    SceneObject& Container() const { return pooler->poolContainer()->gameObject(); }
    int ContainerChildren() const
    {
        int n = 0;
        for (int i = 0; i < Container().childCount(); ++i)
            if (!Container().GetChild(i)->IsDestroyed()) ++n;
        return n;
    }
    // Null if the group or the guid is unknown. The pointer leads into the pooler's own
    // dictionary, so don't keep it across calls that add or remove groups.
    const PoolItem* Item(const std::string& aGroup, const std::string& aGuid) const
    {
        const PoolDictionary* group = pooler->FindGroup(aGroup);
        if (!group) return nullptr;
        for (const auto& [guid, item] : *group)
            if (guid == aGuid) return &item;
        return nullptr;
    }
    // Zero also stands for a missing group, entry or queue, so it does not prove that the entry
    // exists.
    std::size_t Idle(const std::string& aGroup, const std::string& aGuid) const
    {
        const PoolItem* item = Item(aGroup, aGuid);
        return item && item->objectsQueue ? item->objectsQueue->size() : 0;
    }

    // SetUp hands its address to KeshInject, so it has to stay in place while services are
    // resolved through it.
    KeshInjectContainer container;
    Ref<AsyncPooler> pooler;
};
