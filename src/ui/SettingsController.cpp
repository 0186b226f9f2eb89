/*
 * Runs the settings screen and holds game time still while it is open. Show stops time, fills in
 * the version and language labels and connects the view's events; Hide sets time going again and
 * disconnects them. The sound, music and haptic toggles and the language button each load the
 * save, change one field and write it back, so the other saved values are kept.
 */
#include "ui/SettingsController.h"

#include "persistence/SaveBoxLoader.h"
#include "platform/Browser.h"
#include "platform/BuildInfo.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "services/AppLinks.h"
#include "services/BuildVersion.h"
#include <algorithm>
#include "util/Strings.h"
#include "ui/widgets/LocalizedText.h"

namespace {
// Used by both VersionLine and the label in Show, so the two share one format.
constexpr const char* VERSION_KEY = "settings.version";
}

void SettingsController::Init()
{
    CreateView(*this, "UI/SettingsView/SettingsView");
    if (SettingsView* v = view()) v->HideView(true);
}

std::string SettingsController::VersionLine(const std::string& aVersion, const std::string& aBuild)
{
    return Strings::Format(VERSION_KEY, {aVersion, aBuild});
}

void SettingsController::Show(bool aInstant)
{
    SettingsView* v = view();
    if (!v) return;
    timeScale = 1.0f;
    // Comes after the view check: with no view there would be no close button to start time again.
    Time::SetTimeScale(0.0f);
    v->AddListeners();
    v->ShowView(aInstant);
    const BuildVersion* build = AssetRegistry::FindFirstOfExactType<BuildVersion>();
    // Without a BuildVersion asset the build number reads "0".
    if (Text* t = v->versionText.Get()) LocalizedText::Set(*t, VERSION_KEY, {BuildInfo::Version(), build ? build->value : "0"});
    ShowLanguage(*v);
    Subscribe(*v);
}

void SettingsController::Hide(bool aInstant)
{
    // Done before the view check, so time resumes even when the view no longer exists.
    Time::SetTimeScale(timeScale);
    SettingsView* v = view();
    if (!v) return;
    v->RemoveListeners();
    v->HideView(aInstant);
    Unsubscribe(*v);
}

void SettingsController::Subscribe(SettingsView& aView)
{
    // Show may be called again without a Hide between, and the events must not be connected a
    // second time.
    if (_subscribed) return;
    _subscribed = true;
    _subEventClose = aView.EventClose.Connect(this, &SettingsController::OnClose);
    _subEventPolicy = aView.EventPolicy.Connect(this, &SettingsController::OnPolicy);
    _subEventSoundToggle = aView.EventSoundToggle.Connect(this, &SettingsController::OnSoundToggle);
    _subEventMusicToggle = aView.EventMusicToggle.Connect(this, &SettingsController::OnMusicToggle);
    _subEventHapticToggle = aView.EventHapticToggle.Connect(this, &SettingsController::OnHapticToggle);
    _subEventLanguage = aView.EventLanguage.Connect(this, &SettingsController::OnLanguage);
}

void SettingsController::Unsubscribe(SettingsView&)
{
    if (!_subscribed) return;
    _subscribed = false;
    _subEventClose.Reset();
    _subEventPolicy.Reset();
    _subEventSoundToggle.Reset();
    _subEventMusicToggle.Reset();
    _subEventHapticToggle.Reset();
    _subEventLanguage.Reset();
}

void SettingsController::OnClose() { Hide(false); }

// Moves to the next language in the list, saves the choice and refreshes the button's label.
void SettingsController::OnLanguage()
{
    const std::vector<std::string>& languages = Strings::Languages();
    // An empty list has nothing to switch to, and the remainder below would divide by zero.
    if (languages.empty()) return;
    const auto at = std::find(languages.begin(), languages.end(), Strings::Language());
    // With three languages, index 2 gives 3 % 3 = 0 and wraps to the first. A current language
    // that is not in the list also leads to the first.
    const std::size_t next = at == languages.end() ? 0 : static_cast<std::size_t>(at - languages.begin() + 1) % languages.size();
    Strings::SetLanguage(languages[next]);
    SaveBox box = SaveBoxLoader::Load();
    // Read back from Strings after the switch, so the save holds the language actually in use.
    box.language = Strings::Language();
    SaveBoxLoader::Write(box);
    if (SettingsView* v = view()) ShowLanguage(*v);
}

// The button names the language in itself, so a player who cannot read the current one still finds theirs.
void SettingsController::ShowLanguage(SettingsView& aView)
{
    if (Text* t = aView.languageText.Get()) t->SetText(Strings::LanguageName(Strings::Language()));
}

void SettingsController::OnPolicy()
{
    const AppLinks* links = AssetRegistry::FindFirstOfExactType<AppLinks>();
    // Without the asset the button only logs a warning and no page is opened.
    if (!links) {
        Log::Warning("No AppLinks asset: the privacy policy has no address");
        return;
    }
    Browser::Open(links->privacyPolicyUrl);
}

// Like the two toggles below, this only records the choice in the save; nothing is muted or
// started here.
void SettingsController::OnSoundToggle(bool aValue)
{
    SaveBox box = SaveBoxLoader::Load();
    box.enableSounds = aValue;
    SaveBoxLoader::Write(box);
}

void SettingsController::OnMusicToggle(bool aValue)
{
    SaveBox box = SaveBoxLoader::Load();
    box.enableMusic = aValue;
    SaveBoxLoader::Write(box);
}

void SettingsController::OnHapticToggle(bool aValue)
{
    SaveBox box = SaveBoxLoader::Load();
    box.enableVibro = aValue;
    SaveBoxLoader::Write(box);
}
