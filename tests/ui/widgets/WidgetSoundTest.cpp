/*
 * Checks which sounds the widgets ask the sound manager for, and at what volume. SetUp writes
 * short WAV files, puts them in a library and offers the manager to the widgets through a
 * container; each test then clicks or animates a widget and reads the requests back with Played.
 * The injector is global state pointing at a member of the fixture, so it has to be cleared before
 * the fixture goes away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioLibrary.h"
#include "audio/SoundManager.h"
#include "core/KeshInject.h"
#include "core/KeshInjectContainer.h"
#include "persistence/ScopedTempDir.h"
#include "platform/Audio.h"
#include "platform/AudioClipLoader.h"
#include "platform/null/NullAudioBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/WavWriter.h"
#include "ui/widgets/ButtonEffects.h"
#include "ui/widgets/IntVariableUIEffect.h"
#include "ui/widgets/WidgetFixture.h"
#include "platform/Text.h"

namespace {
// Widgets with the sound manager from the container, over the null audio backend.
class WidgetSounds : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        Audio::UseBackend(std::make_shared<NullAudioBackend>());
        AudioClipLoader::SetContentRoot(dir.Path());
        for (const char* stem : {"button_click", "coin", "chime"}) WriteTestWav(dir.File(std::string("audio/") + stem + ".wav"), 0.2f);
        auto& library = AssetRegistry::Create<AudioLibrary>("Library");
        library.AddFolder("audio");
        sound = &SceneObject::Create("SoundManager").AddComponent<SoundManager>();
        sound->audioLibraries = {&library};
        container.RegisterSingleton<SoundManager>(*sound);
        // From here on widgets can look the sound manager up. The injector holds the address of a
        // fixture member, which is why TearDown resets it.
        KeshInject::SetInjector(&container);
    }
    void TearDown() override
    {
        // Two last frames run while the container can still be reached; only then is the injector
        // cleared.
        Step(2);
        KeshInject::SetInjector(nullptr);
        WidgetTest::TearDown();
    }
    // "name@volume" of every sound asked for so far.
    std::vector<std::string> Played()
    {
        // Reading the list also moves the scene on by two frames. Requests add up over a test, so
        // a silenced click shows as an unchanged size.
        Step(2);
        std::vector<std::string> out;
        for (const auto& [id, entry] : sound->sourceMedia())
            if (!entry.IsMusic) out.push_back(entry.AudioClipName + "@" + ToText(entry.RequestedVolume));
        return out;
    }

    ScopedTempDir dir;
    KeshInjectContainer container;
    SoundManager* sound = nullptr;
};
} // namespace

TEST_F(WidgetSounds, ClicksAndSwitchesPlayTheClickUnlessSilenced)
{
    SceneObject& b = MakeUI("Button", canvas->gameObject(), {200, 100});
    b.AddComponent<Image>();
    Button& button = b.AddComponent<Button>();
    auto& effects = b.AddComponent<ButtonEffects>();
    button.Click();
    EXPECT_EQ(Played(), (std::vector<std::string>{"button_click@1"}));

    SceneObject& t = MakeUI("Switch", canvas->gameObject(), {200, 100});
    t.AddComponent<Image>();
    Toggle& toggle = t.AddComponent<Toggle>();
    t.AddComponent<ButtonEffects>();
    toggle.SetIsOn(!toggle.isOn());
    // One request from the button earlier and one from the switch.
    EXPECT_EQ(Played().size(), 2u);

    effects.disableSound = true;
    button.Click();
    EXPECT_EQ(Played().size(), 2u);
    // Switched off, the effects stop listening.
    effects.disableSound = false;
    effects.SetEnabled(false);
    button.Click();
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(WidgetSounds, TheCounterPlaysItsSoundAtHalfVolume)
{
    IntVariable& money = Variable("Money", 0);
    SceneObject& o = MakeUI("Coins", canvas->gameObject());
    // The object stays inactive while its fields are set, so the counter first wakes with its
    // variable and sound name in place.
    o.SetActive(false);
    auto& counter = o.AddComponent<IntVariableUIEffect>();
    counter.intVariable = &money;
    counter.soundName = "chime";
    o.SetActive(true);
    counter.Animate();
    EXPECT_EQ(Played(), (std::vector<std::string>{"chime@0.5"}));
}

TEST_F(WidgetSounds, AButtonMadeBeforeTheContainerHadTheSoundManagerStillClicks)
{
    // With no injector set, the effects cannot find the manager while they are being created. The
    // click is heard only if the lookup happens again later.
    KeshInject::SetInjector(nullptr);
    SceneObject& b = MakeUI("Early", canvas->gameObject(), {200, 100});
    b.AddComponent<Image>();
    Button& button = b.AddComponent<Button>();
    b.AddComponent<ButtonEffects>();
    KeshInject::SetInjector(&container);
    button.Click();
    EXPECT_EQ(Played(), (std::vector<std::string>{"button_click@1"}));
}
