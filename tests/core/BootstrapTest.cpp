/*
 * Checks the ways in which game objects find each other: injection of registered services, the
 * single instance of a MasterSingleton, lookup of data assets and scene markers by exact type, and
 * creation of a view from a resource path. Order matters in most of them. A service is registered
 * before its consumer is added, and a holder of references is filled while its object is inactive
 * and only then switched on. The lookups are static, so they work without a pointer to the holder.
 */
#include <gtest/gtest.h>

#include "core/AutoReferencer.h"
#include "core/KeshAbstractBootstrapper.h"
#include "core/MasterSingleton.h"
#include "core/ObjectFactory.h"
#include "core/SceneReferences.h"
#include "core/Settings.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"

namespace {
struct Audio : Component {};
// Not a Component, so it covers services that are handed out by plain address rather than by
// handle.
struct Shared {
    int value = 7;
};
struct Missing {};

// AddComponent creates the bootstrapper without arguments, so a test passes the services in
// through the static members and has to set them before adding it.
class TestBootstrapper final : public KeshAbstractBootstrapper {
public:
    inline static Ref<Audio> audio;
    inline static Shared* shared = nullptr;

protected:
    // Registers only what the test has set; an empty member leaves its type unregistered.
    void Configure(IInjectContainer& aContainer) override
    {
        if (Audio* a = audio.Get()) aContainer.RegisterSingleton<Audio>(*a);
        if (shared) aContainer.RegisterSingleton<Shared>(*shared);
    }
};

// DeclareFields names the members open to injection, and InjectMono fills them from Awake. Awake
// runs within AddComponent on an active object, so the test can read the fields right after adding
// it.
struct Consumer : Component {
    Inject<Audio> _soundManager;
    Inject<Shared> _shared;
    Inject<Missing> _missing;
    void DeclareFields(Fields& f) override { f.Injected(_soundManager).Injected(_shared).Injected(_missing); }
    void Awake() override { KeshInject::InjectMono(*this); }
};

struct Boss : MasterSingleton<Boss> {};

// The derived pair is there to show that a lookup for the base type does not settle for a
// subclass.
struct BaseTuning : DataAsset {};
struct DerivedTuning : BaseTuning {};

struct View : Component {};
} // namespace

using Bootstrap = EngineTest;

TEST_F(Bootstrap, ComponentsCreatedAfterTheBootstrapperReceiveRegisteredServicesByType)
{
    auto& audioObj = SceneObject::Create("audio");
    auto& audio = audioObj.AddComponent<Audio>();
    Shared shared;
    TestBootstrapper::audio = &audio;
    TestBootstrapper::shared = &shared;
    SceneObject::Create("game").AddComponent<TestBootstrapper>();
    auto& c = SceneObject::Create("consumer").AddComponent<Consumer>();
    EXPECT_EQ(c._soundManager.Get(), &audio);
    EXPECT_EQ(c._shared.Get(), &shared);
    EXPECT_FALSE(c._missing);  // an unregistered type stays empty
    Destroy(audioObj);
    EXPECT_FALSE(c._soundManager);  // a component service is held by checked handle
    // The static members outlive this test, while shared is a local of it and the audio object is
    // already destroyed.
    TestBootstrapper::audio = nullptr;
    TestBootstrapper::shared = nullptr;
}

// A duplicate always gives way to the first instance. How much goes with it depends on its object:
// "bare" has nothing else and is destroyed whole, while "busy" also carries an Audio and loses
// only the second Boss.
TEST_F(Bootstrap, DuplicateMasterSingletonRemovesItselfOrItsBareObject)
{
    auto& first = SceneObject::Create("first").AddComponent<Boss>();
    EXPECT_EQ(Boss::Instance(), &first);
    LogCapture log;
    auto& bareObject = SceneObject::Create("bare");
    bareObject.AddComponent<Boss>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "More than one singleton object of type"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Boss exists."));
    EXPECT_TRUE(bareObject.IsDestroyed());  // only transform + singleton: the whole object goes

    auto& busy = SceneObject::Create("busy");
    busy.AddComponent<Audio>();
    auto& second = busy.AddComponent<Boss>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_FALSE(busy.IsDestroyed());  // it carries something else: only the duplicate goes
    EXPECT_EQ(Boss::Instance(), &first);

    scene->Quit();
    EXPECT_EQ(Boss::Instance(), nullptr);  // cleared on app quit
}

TEST_F(Bootstrap, SettingsFindsDataAssetsByExactTypeOnly)
{
    EXPECT_EQ(Settings::GetReference<BaseTuning>(), nullptr);  // nothing before Settings is created
    auto& derived = AssetRegistry::Create<DerivedTuning>("Derived");
    auto& settings = SceneObject::Create("settings");
    // Kept inactive so that Settings does not wake before _references is filled; switching the
    // object on then makes the list available to GetReference.
    settings.SetActive(false);
    settings.AddComponent<Settings>()._references = {&derived};
    settings.SetActive(true);
    EXPECT_EQ(Settings::GetReference<BaseTuning>(), nullptr);  // a subclass does not match
    EXPECT_EQ(Settings::GetReference<DerivedTuning>(), &derived);
}

// The View sits on the child only, so Create has to search below the root. The result is the
// Panel, whose parent is the LobbyView root and whose grandparent is the canvas passed in.
TEST_F(Bootstrap, ObjectFactoryReturnsTheRootComponentOrTheFirstAmongChildren)
{
    Resources::Register("UI/LobbyView/LobbyView", [] {
        auto root = SceneObject::CreateDormant("LobbyView");
        auto child = SceneObject::CreateDormant("Panel");
        child->AddComponent<View>();
        // The root takes ownership, so child must not be used after this.
        root->AddChild(std::move(child));
        return root;
    });
    auto& canvas = SceneObject::Create("Canvas");
    View* v = ObjectFactory::Create<View>("UI/LobbyView/LobbyView", &canvas.transform());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->gameObject().GetName(), "Panel");
    EXPECT_EQ(v->gameObject().parent()->parent(), &canvas);
    LogCapture log;
    // A path with no registered resource gives a null pointer and an error naming the path, not an
    // exception.
    EXPECT_EQ(ObjectFactory::Create<View>("UI/NoView/NoView"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI/NoView/NoView"));
}

TEST_F(Bootstrap, SceneReferencesByExactMarkerType)
{
    struct CanvasMarker : AutoReferencer<View> {};
    auto& o = SceneObject::Create("marked");
    o.AddComponent<View>();
    auto& marker = o.AddComponent<CanvasMarker>();
    auto& holder = SceneObject::Create("refs");
    // Inactive while the list is filled, for the same reason as with Settings above.
    holder.SetActive(false);
    holder.AddComponent<SceneReferences>()._references = {Ref<AutoReferencerBase>(&marker)};
    holder.SetActive(true);
    EXPECT_EQ(SceneReferences::GetReference<CanvasMarker>(), &marker);
    // The marker finds its target by itself: the View on its own object.
    EXPECT_EQ(SceneReferences::GetReference<CanvasMarker>()->Target(), o.GetComponent<View>());
}
