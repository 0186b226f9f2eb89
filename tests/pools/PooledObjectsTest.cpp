/*
 * Checks when pooled instances go back to their pool and in what condition they come out again.
 * Most tests spawn through the fixture's pooler, step frames past a lifetime or an effect's
 * duration, and then look at the active flag and the idle count. A first spawn may need frames to
 * load, so it goes through Finish; a spawn served from the idle queue is complete at once and is
 * read with Result. The last test covers the effects pooler, which has no container and works only
 * from entries filed for it.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Time.h"
#include "pools/AsyncEffectsPooler.h"
#include "pools/PoolFixture.h"

using PooledObjects = PoolTest;

TEST_F(PooledObjects, LifeTimeObjectGoesBackAfterItsLifetimeAndTheTimerRestartsOnEveryUse)
{
    IPoolObject* made = Finish(pooler->SpawnAsync(LIFE, Vector3::zero));
    ASSERT_NE(made, nullptr);
    SceneObject& object = *made->sceneObject();
    Step(20);  // 0.33 s of a 0.5 s life
    EXPECT_TRUE(object.activeSelf());
    // 32 frames in all, about 0.53 s, so the lifetime has run out.
    Step(12);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(Idle("default", "pool-life"), 1u);

    // These idle frames would bring a timer left over from the first use closer to firing, and the
    // checks below would then see the object vanish early.
    Step(10);
    // An idle instance is handed out inside the call, with no frame stepped, and it is the same
    // one.
    ASSERT_EQ(pooler->SpawnAsync(LIFE, Vector3::zero).Result(), made);
    Step(20);
    EXPECT_TRUE(object.activeSelf());  // a full lifetime from this use, not from the first
    Step(12);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(PooledObjects, LifeTimeObjectMadeAheadIsIdleAfterOneFrameAndItsLifetimeStartsAtItsSpawn)
{
    // Nothing is spawned here: the entry's initial size of 1 makes the pooler create the instance
    // by itself.
    pooler->AddToPool("Battle", {Entry(LIFE, 1)});
    Step();
    ASSERT_EQ(Idle("Battle", "pool-life"), 1u);
    Step(40);  // longer than a lifetime: no stale timer may come back for it

    IPoolObject* made = pooler->SpawnAsync(LIFE, Vector3::zero).Result();
    ASSERT_NE(made, nullptr);
    Step(20);
    EXPECT_TRUE(made->sceneObject()->activeSelf());
    Step(12);
    EXPECT_FALSE(made->sceneObject()->activeSelf());
    EXPECT_EQ(Idle("Battle", "pool-life"), 1u);
}

TEST_F(PooledObjects, LifeTimeOfZeroOrLessWaitsForAnExplicitReset)
{
    for (float life : {0.0f, -1.0f}) {
        Template(AssetReference{"forever"}, [life](SceneObject& o) { o.AddComponent<LifeTimePoolObject>().lifeTime = life; });
        IPoolObject* made = Finish(pooler->SpawnAsync(AssetReference{"forever"}, Vector3::zero));
        ASSERT_NE(made, nullptr);
        // Two seconds, long enough for a timer wrongly started with zero or a negative time to
        // fire.
        Step(120);
        EXPECT_TRUE(made->sceneObject()->activeSelf()) << life;
        made->OnObjectDestroy();  // the same as a reset
        EXPECT_FALSE(made->sceneObject()->activeSelf()) << life;
        // Drops the idle instance, so the second pass has to build one from the template
        // registered with the new lifetime.
        pooler->RemoveFromPool("default");
    }
}

TEST_F(PooledObjects, EffectGoesBackWhenItsLongestParticleSystemHasPlayed)
{
    IPoolObject* made = Finish(pooler->SpawnAsync(EFFECT, Vector3::zero));
    ASSERT_NE(made, nullptr);
    auto* effect = made->sceneObject()->GetComponent<EffectPoolObject>();
    EXPECT_EQ(effect->particleCount(), 2u);
    // The longest of the root's 0.3 s and the child's 0.8 s.
    EXPECT_FLOAT_EQ(effect->duration(), 0.8f);
    EXPECT_TRUE(effect->autoDestroy());
    Step(40);  // past the root system's 0.3 s, short of the child's 0.8 s
    EXPECT_TRUE(made->sceneObject()->activeSelf());
    // 50 frames are about 0.83 s, just past the child's system.
    Step(10);
    EXPECT_FALSE(made->sceneObject()->activeSelf());
    EXPECT_EQ(Idle("default", "pool-effect"), 1u);

    // Reused, it plays again and goes back again.
    ASSERT_EQ(pooler->SpawnAsync(EFFECT, Vector3::zero).Result(), made);
    EXPECT_TRUE(made->sceneObject()->GetComponent<ParticleSystem>()->isEmitting());
    Step(50);
    EXPECT_FALSE(made->sceneObject()->activeSelf());
}

TEST_F(PooledObjects, ALoopingEffectOrOneWithoutParticlesNeverGoesBackOnItsOwn)
{
    IPoolObject* looping = Finish(pooler->SpawnAsync(LOOPING, Vector3::zero));
    ASSERT_NE(looping, nullptr);
    EXPECT_FALSE(looping->sceneObject()->GetComponent<EffectPoolObject>()->autoDestroy());

    // Has to be listening before the spawn, because the warning is logged while the effect is
    // being set up.
    LogCapture log;
    Template(AssetReference{"no-particles"}, [](SceneObject& o) { o.AddComponent<EffectPoolObject>(); });
    IPoolObject* empty = Finish(pooler->SpawnAsync(AssetReference{"no-particles"}, Vector3::zero));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "without a particle system"));

    // Five seconds without a return; neither effect has an end to wait for.
    Step(300);
    EXPECT_TRUE(looping->sceneObject()->activeSelf());
    EXPECT_TRUE(empty->sceneObject()->activeSelf());
    // Going back on request still works for an effect that never does so by itself.
    looping->OnObjectReset();
    EXPECT_EQ(Idle("default", "pool-looping"), 1u);
}

TEST_F(PooledObjects, AResetBeforeTheHiddenFrameEndsLeavesTheInstanceVisibleForItsNextUse)
{
    pooler->AddToPool("Battle", {Entry(PLAIN, 1)});
    int checked = 0;
    scene->AddFrameHook(FramePhase::LateUpdate, [&] {
        // The counter moves on even if the container is empty, so only the first LateUpdate can
        // act and the instance has to exist by then. Later calls leave it alone.
        if (checked++ > 0 || Container().childCount() == 0) return;
        auto* pooled = Container().GetChild(0)->GetComponent<PoolObject>();
        // The instance is still waiting for its own reset, and the one below gets in before it.
        EXPECT_TRUE(pooled->IsWaitingForPrewarmReset());
        pooled->OnObjectReset();
    });
    Step(2);
    ASSERT_EQ(Container().childCount(), 1);
    SceneObject& idle = *Container().GetChild(0);
    EXPECT_FALSE(idle.activeSelf());
    // Checked apart from the active flag: an instance left scaled down would be activated on its
    // next use and still not be seen.
    EXPECT_EQ(idle.transform().localScale(), Vector3::one);
    EXPECT_FALSE(idle.GetComponent<PoolObject>()->IsWaitingForPrewarmReset());
    EXPECT_EQ(Idle("Battle", "pool-plain"), 1u);  // handed back once, not released by a second reset
}

namespace {
// The effects pool files its entries from code; a test files them by hand.
class FilledEffectsPooler final : public AsyncEffectsPooler {
public:
    void File(const AssetReference& aReference)
    {
        // An initial size of 0 leaves the queue empty, so the first play has to create its
        // instance.
        _poolsDictionary.emplace_back("effects", PoolDictionary{{aReference.guid, PoolItem::Make(aReference, 0)}});
    }
    // Reads the first entry of the first group, which is where a single call of File puts it.
    std::size_t Idle() const { return _poolsDictionary.empty() ? 0 : _poolsDictionary[0].second[0].second.objectsQueue->size(); }
};
} // namespace

TEST_F(PooledObjects, EffectsPoolerPlaysOnlyEffectsItHasEntriesFor)
{
    auto& effects = SceneObject::Create("Effects").AddComponent<FilledEffectsPooler>();
    EXPECT_EQ(effects.poolContainer(), nullptr);
    EXPECT_THROW(effects.AddToPool("g", {}), NotImplementedError);
    EXPECT_THROW(effects.RemoveFromPool("g"), NotImplementedError);

    // Without a container, instances become scene roots, so an unchanged root count shows that
    // neither the empty reference nor the one without an entry created anything.
    const int rootsBefore = scene->rootCount();
    effects.PlayEffect(AssetReference{}, Vector3::zero);
    effects.PlayEffect(LOOPING, Vector3::zero);
    Step(2);
    EXPECT_EQ(scene->rootCount(), rootsBefore);

    // A looping effect does not go back on its own, so the explicit return below is the only one.
    effects.File(LOOPING);
    IPoolObject* played = Finish(effects.PlayEffectAsync(LOOPING, Vector3(7, 8, 0), Vector3(0, 0, 90)));
    ASSERT_NE(played, nullptr);
    SceneObject& object = *played->sceneObject();
    EXPECT_EQ(object.parent(), nullptr);  // no container of its own
    EXPECT_NEAR(object.transform().position().x, 7, 1e-3f);
    EXPECT_NEAR(object.transform().eulerAngles().z, 90, 1e-3f);

    effects.ReturnToThePool(*played);
    EXPECT_EQ(effects.Idle(), 1u);
    EXPECT_TRUE(object.activeSelf());  // it files the handle and touches nothing else
    // Switched off by hand, so that finding it active after the next play proves the play did it.
    object.SetActive(false);
    ASSERT_EQ(effects.PlayEffectAsync(LOOPING, Vector3::zero, Vector3::zero).Result(), played);
    EXPECT_TRUE(object.activeSelf());

    LogCapture log;
    SceneObject& stray = SceneObject::Create("Stray");
    // This object has a pool component but came from no pool; it is refused with a warning that
    // gives its name.
    effects.ReturnToThePool(stray.AddComponent<PoolObject>());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Element Stray not in pool"));
}
