/*
 * Follows pooled instances through their whole life: made on a later frame, used, handed back to a
 * queue, reused, and released with their group or with the pooler. A spawn returns a task, which
 * the tests complete by running frames; it is complete at once when an idle instance is waiting.
 * Instances live under one container object unless attached to a target, and groups map an asset's
 * id to an entry with its queue. Weak Ref handles show which instances were destroyed, and
 * captured logs show which problems were reported.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "pools/PoolData.h"
#include "pools/UpdatePool.h"
#include "pools/PoolFixture.h"

namespace {
// Allows for rounding where positions and Euler angles are read back from a transform.
constexpr float EPS = 1e-3f;
}

using AsyncPooling = PoolTest;

TEST_F(AsyncPooling, SpawnCompletesOnALaterFrameUnderTheContainerPlacedAndInitialised)
{
    ASSERT_NE(pooler->poolContainer(), nullptr);
    EXPECT_EQ(Container().GetName(), "Async Pool");
    EXPECT_EQ(Container().parent(), nullptr);

    Task<IPoolObject*> spawn = pooler->SpawnAsync(PLAIN, Vector3(10, 20, 0), Vector3(0, 0, 90));
    // A new instance is not there when the call returns, and the container stays empty until a
    // frame has run.
    EXPECT_FALSE(spawn.IsCompleted());
    EXPECT_EQ(ContainerChildren(), 0);
    IPoolObject* made = Finish(spawn);
    ASSERT_NE(made, nullptr);
    SceneObject& object = *made->sceneObject();
    EXPECT_EQ(object.parent(), &Container());
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_EQ(made->ElementID(), "pool-plain");
    EXPECT_NEAR(object.transform().position().x, 10, EPS);
    EXPECT_NEAR(object.transform().position().y, 20, EPS);
    EXPECT_NEAR(object.transform().eulerAngles().z, 90, EPS);

    // An asset no group knew gets an on-demand entry in "default".
    const PoolItem* item = Item(AsyncPooler::DEFAULT_POOL_GROUP_NAME, "pool-plain");
    ASSERT_NE(item, nullptr);
    // Zero because nothing was made ahead for this entry; it came into being through the spawn
    // itself.
    EXPECT_EQ(item->initSize, 0);
    EXPECT_EQ(item->assetReference, PLAIN);
}

TEST_F(AsyncPooling, HandBackRecyclesTheSameInstanceAndAZeroRotationKeepsTheLastOne)
{
    IPoolObject* first = Finish(pooler->SpawnAsync(PLAIN, Vector3(1, 2, 0), Vector3(0, 0, 45)));
    ASSERT_NE(first, nullptr);
    Ref<SceneObject> object(first->sceneObject());
    // Hands the instance back: it is switched off, stays under the container and joins the queue
    // of its entry.
    first->OnObjectReset();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->parent(), &Container());
    EXPECT_EQ(Idle("default", "pool-plain"), 1u);

    // An idle instance is ready at once: nothing to wait for.
    Task<IPoolObject*> again = pooler->SpawnAsync(PLAIN, Vector3(-5, 7, 0));
    ASSERT_TRUE(again.IsCompleted());
    IPoolObject* second = again.Result();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->sceneObject(), object.Get());
    EXPECT_TRUE(object->activeSelf());
    EXPECT_NEAR(object->transform().position().x, -5, EPS);
    // The second spawn gave no rotation, and a zero rotation is taken as none given, so the 45
    // degrees of the first use remain. Callers that need an upright instance cannot ask for it by
    // passing zero here.
    EXPECT_NEAR(object->transform().eulerAngles().z, 45, EPS);
    EXPECT_EQ(Idle("default", "pool-plain"), 0u);
    EXPECT_EQ(ContainerChildren(), 1);
}

TEST_F(AsyncPooling, PeakUseGrowsThePoolThenEveryInstanceIsReused)
{
    std::vector<IPoolObject*> made = Finish(pooler->SpawnAsyncAll(PLAIN, Vector3::zero, 3));
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NE(made[0], made[1]);
    EXPECT_NE(made[1], made[2]);
    for (IPoolObject* o : made) o->OnObjectReset();
    EXPECT_EQ(Idle("default", "pool-plain"), 3u);

    Task<std::vector<IPoolObject*>> reuse = pooler->SpawnAsyncAll(PLAIN, Vector3::zero, 3);
    // Complete without a frame because the queue holds enough idle instances for the whole
    // request.
    ASSERT_TRUE(reuse.IsCompleted());
    // Queues hand out the longest idle first.
    EXPECT_EQ(reuse.Result(), made);
    EXPECT_EQ(ContainerChildren(), 3);

    Task<std::vector<IPoolObject*>> none = pooler->SpawnAsyncAll(PLAIN, Vector3::zero, 0);
    // A count of zero gives a finished task with an empty list, so a caller can loop over the
    // result without a special case.
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_TRUE(none.Result().empty());
}

TEST_F(AsyncPooling, InstancesMadeAheadAreHiddenAtTheParkingSpotForOneFrameThenIdle)
{
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    // The parking spot is relative to the camera: the instances are expected at z = 90, which is
    // 100 in front of a camera at -10.
    cameraObject.transform().SetLocalPosition(Vector3(0, 0, -10));
    cameraObject.AddComponent<Camera>();

    // Two entries share an id. The first one wins with its 3 instances, so the batch makes 3 + 2 =
    // 5 rather than 10, and the entry keeps initSize 3.
    pooler->AddToPool("Battle", {Entry(PLAIN, 3), Entry(PLAIN, 5), Entry(LIFE, 2)});
    EXPECT_EQ(pooler->FindGroup("Battle"), nullptr);  // filed once its instances exist

    int seenInFrame = 0;
    bool allHidden = true;
    // The hook looks in the middle of the frame, while the instances are still active and scaled
    // to zero. Once Step returns they are already idle and back at full scale, so a check made
    // afterwards would miss this phase.
    scene->AddFrameHook(FramePhase::LateUpdate, [&] {
        for (int i = 0; i < Container().childCount(); ++i) {
            const Transform& t = Container().GetChild(i)->transform();
            ++seenInFrame;
            allHidden = allHidden && t.localScale() == Vector3::zero && Container().GetChild(i)->activeSelf() &&
                        std::abs(t.position().z - 90) < EPS;
        }
    });
    Step();
    EXPECT_EQ(seenInFrame, 5);  // the duplicate entry of the batch made nothing
    EXPECT_TRUE(allHidden);

    const PoolDictionary* group = pooler->FindGroup("Battle");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ((*group)[0].first, "pool-plain");
    EXPECT_EQ((*group)[0].second.initSize, 3);
    EXPECT_EQ((*group)[1].first, "pool-life");
    EXPECT_EQ(Idle("Battle", "pool-plain"), 3u);
    EXPECT_EQ(Idle("Battle", "pool-life"), 2u);
    for (int i = 0; i < Container().childCount(); ++i) {
        EXPECT_FALSE(Container().GetChild(i)->activeSelf());
        EXPECT_EQ(Container().GetChild(i)->transform().localScale(), Vector3::one);
    }

    // Spawns now take the instances made ahead instead of making new ones.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(pooler->SpawnAsync(PLAIN, Vector3::zero).IsCompleted());
    EXPECT_EQ(ContainerChildren(), 5);
    // The spawns found their entry in "Battle" although they named no group, so no on-demand entry
    // was needed.
    EXPECT_EQ(pooler->FindGroup("default"), nullptr);
}

TEST_F(AsyncPooling, BatchesOfOneGroupMergeAndADuplicateStopsTheMergeWithAnError)
{
    auto& a = AssetRegistry::Create<PoolData>("A");
    // This batch has an instance to make and waits a frame for it, while the other has none and is
    // filed straight away. That is why the group lists them in the reverse of the order given.
    a.spawnedObjects = {Entry(PLAIN, 1)};
    auto& b = AssetRegistry::Create<PoolData>("B");
    b.spawnedObjects = {Entry(LIFE, 0)};
    // Content sets the fields before creation; a dormant object does the same here.
    auto dormant = SceneObject::CreateDormant("Pool feeder");
    auto& fed = dormant->AddComponent<UpdatePool>();
    fed.poolGroupName = "Scene";
    fed.poolData = {&a, &b};
    // Entering the scene is what brings the feeder to life, so the group name and data have to be
    // set before this.
    scene->AddRoot(std::move(dormant));
    Step();
    const PoolDictionary* group = pooler->FindGroup("Scene");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ((*group)[0].first, "pool-life");  // the batch without instances to make finished first
    EXPECT_EQ((*group)[1].first, "pool-plain");

    LogCapture log;
    // A repeat of an id already filed in the group is an error and ends the merge there, unlike a
    // repeat inside one batch, which is passed over while the rest goes on.
    pooler->AddToPool("Scene", {Entry(LIFE, 0), Entry(EFFECT, 0)});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "pool-life"));
    EXPECT_EQ(group->size(), 2u);  // the entry after the duplicate was not added
    EXPECT_EQ(Item("Scene", "pool-effect"), nullptr);
}

TEST_F(AsyncPooling, DestroyingTheUpdatePoolDropsItsGroupAndResetsEverythingUnderTheContainer)
{
    auto& data = AssetRegistry::Create<PoolData>("ScenePool");
    data.spawnedObjects = {Entry(PLAIN, 2)};
    auto dormant = SceneObject::CreateDormant("Feeder");
    // No group name is set, so the group takes the name of the data asset, "ScenePool".
    dormant->AddComponent<UpdatePool>().poolData = {&data};
    SceneObject& feeder = scene->AddRoot(std::move(dormant));
    Step();
    ASSERT_EQ(Idle("ScenePool", "pool-plain"), 2u);

    // Takes one of the two idle instances, so the result is ready without running a frame. The
    // spawn below that attaches to the hero uses the other one.
    Ref<SceneObject> inUse(pooler->SpawnAsync(PLAIN, Vector3::zero).Result()->sceneObject());
    Ref<SceneObject> other(Finish(pooler->SpawnAsync(LIFE, Vector3::zero))->sceneObject());
    Ref<SceneObject> attachedTarget(&SceneObject::Create("Hero"));
    Ref<SceneObject> attached(Finish(pooler->SpawnAsync(PLAIN, attachedTarget->transform(), Vector3::zero))->sceneObject());
    ASSERT_TRUE(inUse && other && attached);

    LogCapture log;
    // A child of the container that is not a pooled object has to be reported and passed over
    // without stopping the reset of the others.
    SceneObject::Create("Loose", &Container());
    Destroy(feeder);
    Step();
    EXPECT_EQ(pooler->FindGroup("ScenePool"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cant find IPoolObject on Loose"));
    EXPECT_FALSE(inUse);  // sent back to its queue, then released with the group
    EXPECT_TRUE(other);   // another group's instance in use goes back to its own queue
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(Idle("default", "pool-life"), 1u);
    // An instance attached elsewhere is untouched until it comes back, and then released: no entry knows it.
    ASSERT_TRUE(attached);
    EXPECT_TRUE(attached->activeSelf());
    // The instance still carries the id of an entry that went away with its group, so the return
    // finds no queue for it and destroys it.
    attached->GetComponent<PoolObject>()->OnObjectReset();
    EXPECT_FALSE(attached);
}

TEST_F(AsyncPooling, ReferencesThatCannotSpawnGiveNone)
{
    LogCapture log;
    // An empty reference is turned down at once, before a frame is run or an entry is filed.
    Task<IPoolObject*> empty = pooler->SpawnAsync(AssetReference{}, Vector3::zero);
    ASSERT_TRUE(empty.IsCompleted());
    EXPECT_EQ(empty.Result(), nullptr);
    EXPECT_TRUE(pooler->poolsDictionary().empty());

    // An id that leads to no asset is found out later, so this task has to be run to its end
    // before the null and the warning can be checked.
    EXPECT_EQ(Finish(pooler->SpawnAsync(AssetReference{"nothing-here"}, Vector3::zero)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find IPoolObject on spawned object"));

    // A template without a pooled-object component: nothing could hand it back, so nothing is left over.
    log.Clear();
    EXPECT_EQ(Finish(pooler->SpawnAsync(BARE, Vector3::zero)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find IPoolObject on spawned object"));
    EXPECT_EQ(ContainerChildren(), 0);

    // Fire and forget with nothing to spawn stays quiet.
    log.Clear();
    pooler->Spawn(AssetReference{}, Vector3::zero);
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(AsyncPooling, ReturningTwiceReleasesTheInstanceAndItsStaleHandleIsSkippedLater)
{
    IPoolObject* made = Finish(pooler->SpawnAsync(PLAIN, Vector3::zero));
    ASSERT_NE(made, nullptr);
    Ref<SceneObject> object(made->sceneObject());
    made->OnObjectReset();
    // The second return destroys the object but does not search the queue, which goes on holding
    // the handle from the first one. The idle count therefore includes dead handles.
    made->OnObjectReset();
    EXPECT_FALSE(object);
    EXPECT_EQ(Idle("default", "pool-plain"), 1u);  // the handle stays, dead
    Step();

    LogCapture log;
    // The spawn takes the dead handle from the queue, warns about it and makes a new instance
    // instead, so the caller still gets a usable object and the queue ends up empty.
    IPoolObject* next = Finish(pooler->SpawnAsync(PLAIN, Vector3::zero));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Object from pull is null objectGuid = pool-plain"));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->sceneObject()->activeSelf());
    EXPECT_EQ(Idle("default", "pool-plain"), 0u);
}

TEST_F(AsyncPooling, ReturnWithoutAGuidDoesNothingAndAnUnknownGuidReleases)
{
    SceneObject& loose = SceneObject::Create("Loose");
    auto& pooled = loose.AddComponent<PoolObject>();
    Ref<SceneObject> handle(&loose);
    // The component was never spawned and has no id yet, so the return leaves the object alive and
    // where it was.
    pooler->ReturnToThePool(pooled);
    EXPECT_TRUE(handle);
    EXPECT_EQ(loose.parent(), nullptr);

    // Gives the object an id that no entry knows. The return that follows can no longer be
    // ignored, and with no queue to join the object is destroyed.
    pooled.OnObjectSpawn("never-registered", nullptr);
    EXPECT_EQ(pooled.ElementID(), "never-registered");
    EXPECT_EQ(pooled.sceneObject(), &loose);
    EXPECT_TRUE(loose.activeSelf());  // without an action, a spawn only records
    pooler->ReturnToThePool(pooled);
    EXPECT_FALSE(handle);
}

TEST_F(AsyncPooling, AttachedSpawnsSitUnderTheTargetAtTheOffset)
{
    SceneObject& hero = SceneObject::Create("Hero");
    hero.transform().SetLocalPosition(Vector3(100, 50, 0));
    hero.transform().SetLocalEulerAngles(Vector3(0, 0, 30));

    IPoolObject* plain = Finish(pooler->SpawnAsync(PLAIN, hero.transform(), Vector3(5, 0, 0)));
    ASSERT_NE(plain, nullptr);
    Transform& t = plain->sceneObject()->transform();
    EXPECT_EQ(t.parent(), &hero.transform());
    // The offset is in the target's own space, so it turns with the hero's 30 degrees instead of
    // being added in world axes.
    EXPECT_EQ(t.localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(t.localRotation(), Quaternion::identity);  // always set, to the identity when none is given

    const Quaternion tilt = Quaternion::Euler(0, 0, 15);
    IPoolObject* tilted = Finish(pooler->SpawnAsync(PLAIN, hero.transform(), Vector3(0, 5, 0), tilt));
    ASSERT_NE(tilted, nullptr);
    EXPECT_EQ(tilted->sceneObject()->transform().localRotation(), tilt);

    // Back in the pool it leaves the target for the container.
    plain->OnObjectReset();
    // The same transform is checked because a return moves the instance and does not replace it.
    EXPECT_EQ(t.parent(), pooler->poolContainer());
}

TEST_F(AsyncPooling, ATargetThatGoesAwayBeforeTheInstanceIsReadySendsTheInstanceBack)
{
    SceneObject& enemy = SceneObject::Create("Enemy");
    Task<IPoolObject*> spawn = pooler->SpawnAsync(PLAIN, enemy.transform(), Vector3::zero);
    // The target goes while the instance is still being made. The caller gets null, but the
    // instance is not wasted: it ends up switched off in the queue for the next spawn.
    Destroy(enemy);
    EXPECT_EQ(Finish(spawn), nullptr);
    EXPECT_EQ(Idle("default", "pool-plain"), 1u);
    EXPECT_FALSE(Container().GetChild(0)->activeSelf());
}

TEST_F(AsyncPooling, FireAndForgetSpawnsPlaceTheirInstances)
{
    SceneObject& hero = SceneObject::Create("Hero");
    pooler->Spawn(PLAIN, Vector3(3, 4, 0));
    pooler->Spawn(LIFE, hero.transform(), Vector3(0, 9, 0));
    EXPECT_EQ(ContainerChildren(), 0);
    // One frame is enough for both, and there is no task to wait on. The attached one goes to the
    // hero, which leaves a single child in the container.
    Step();
    ASSERT_EQ(ContainerChildren(), 1);
    EXPECT_NEAR(Container().GetChild(0)->transform().position().y, 4, EPS);
    ASSERT_EQ(hero.childCount(), 1);
    EXPECT_EQ(hero.GetChild(0)->transform().localPosition(), Vector3(0, 9, 0));
}

TEST_F(AsyncPooling, APoolDestroyedWhileInstancesAreMadeLeavesNothingBehind)
{
    pooler->AddToPool("Battle", {Entry(PLAIN, 2)});
    pooler->Spawn(LIFE, Vector3::zero);
    Ref<SceneObject> holder(&Container());
    // Both a batch and a single spawn are still under way at this point. The extra frames give
    // that work time to finish, so an instance made too late would show up as a root.
    Destroy(pooler->gameObject());
    Step(3);
    EXPECT_FALSE(holder);
    int roots = 0;
    // Counts the roots that are not marked as destroyed, since the scene may still list some that
    // are.
    for (int i = 0; i < scene->rootCount(); ++i)
        if (!scene->GetRoot(i)->IsDestroyed()) ++roots;
    EXPECT_EQ(roots, 0);
}
