#include "ui/SettingsView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

void SettingsView::DeclareFields(Fields& aFields)
{
    UIView::DeclareFields(aFields);
    aFields.Authored("closeButton", closeButton)
        .Authored("policyButton", policyButton)
        .Authored("soundToggle", soundToggle)
        .Authored("musicToggle", musicToggle)
        .Authored("hapticToggle", hapticToggle)
        .Authored("versionText", versionText)
        .Authored("languageButton", languageButton)
        .Authored("languageText", languageText);
}

void SettingsView::AddListeners()
{
    // Shown twice in a row, the buttons still raise their events once.
    if (_listening) return;
    _listening = true;
    if (Button* b = closeButton.Get()) b->onClick.Add(this, &SettingsView::OnClose);
    if (Button* b = policyButton.Get()) b->onClick.Add(this, &SettingsView::OnPolicy);
    if (Toggle* t = soundToggle.Get()) t->onValueChanged.Add(this, &SettingsView::OnSound);
    if (Toggle* t = musicToggle.Get()) t->onValueChanged.Add(this, &SettingsView::OnMusic);
    if (Toggle* t = hapticToggle.Get()) t->onValueChanged.Add(this, &SettingsView::OnHaptic);
    if (Button* b = languageButton.Get()) b->onClick.Add(this, &SettingsView::OnLanguage);
}

void SettingsView::RemoveListeners()
{
    if (!_listening) return;
    _listening = false;
    if (Button* b = closeButton.Get()) b->onClick.Remove(this, &SettingsView::OnClose);
    if (Button* b = policyButton.Get()) b->onClick.Remove(this, &SettingsView::OnPolicy);
    if (Toggle* t = soundToggle.Get()) t->onValueChanged.Remove(this, &SettingsView::OnSound);
    if (Toggle* t = musicToggle.Get()) t->onValueChanged.Remove(this, &SettingsView::OnMusic);
    if (Toggle* t = hapticToggle.Get()) t->onValueChanged.Remove(this, &SettingsView::OnHaptic);
    if (Button* b = languageButton.Get()) b->onClick.Remove(this, &SettingsView::OnLanguage);
}
