/*
 * Declares the settings widgets as authored fields and turns their clicks and value changes into
 * the view's own events. AddListeners connects each widget to a small private handler that does
 * nothing but invoke the matching event, so listeners deal with the view and not with its widgets.
 * RemoveListeners undoes this, and a shared flag makes repeated calls of either one harmless.
 */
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
    // A widget that is not set is skipped: its event then stays silent while the others still
    // work.
    if (Button* b = closeButton.Get()) _subOnClickOnClose = b->onClick.Connect(this, &SettingsView::OnClose);
    if (Button* b = policyButton.Get()) _subOnClickOnPolicy = b->onClick.Connect(this, &SettingsView::OnPolicy);
    if (Toggle* t = soundToggle.Get())
        _subOnValueChangedOnSound = t->onValueChanged.Connect(this, &SettingsView::OnSound);
    if (Toggle* t = musicToggle.Get())
        _subOnValueChangedOnMusic = t->onValueChanged.Connect(this, &SettingsView::OnMusic);
    if (Toggle* t = hapticToggle.Get())
        _subOnValueChangedOnHaptic = t->onValueChanged.Connect(this, &SettingsView::OnHaptic);
    if (Button* b = languageButton.Get()) _subOnClickOnLanguage = b->onClick.Connect(this, &SettingsView::OnLanguage);
}

void SettingsView::RemoveListeners()
{
    if (!_listening) return;
    // Clearing the flag lets the next AddListeners connect again; left set, it would make that
    // call return early.
    _listening = false;
    _subOnClickOnClose.Reset();
    _subOnClickOnPolicy.Reset();
    _subOnValueChangedOnSound.Reset();
    _subOnValueChangedOnMusic.Reset();
    _subOnValueChangedOnHaptic.Reset();
    _subOnClickOnLanguage.Reset();
}
