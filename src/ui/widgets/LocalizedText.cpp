/*
 * Formats the stored key and values into the label on the same object; setting a key, enabling and
 * a language change all end in Refresh.
 */
#include "ui/widgets/LocalizedText.h"

#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "util/Strings.h"

void LocalizedText::DeclareFields(Fields& aFields) { aFields.Authored("key", key).Authored("args", args); }

void LocalizedText::OnEnable()
{
    _subEventLanguageChanged = Strings::EventLanguageChanged().Connect(this, &LocalizedText::OnLanguageChanged);
    // Catches up with a language change that came while this was disabled and not connected.
    Refresh();
}

void LocalizedText::OnDisable() { _subEventLanguageChanged.Reset(); }

void LocalizedText::OnLanguageChanged() { Refresh(); }

void LocalizedText::SetKey(std::string aKey, std::vector<std::string> aArgs)
{
    key = std::move(aKey);
    args = std::move(aArgs);
    Refresh();
}

void LocalizedText::Refresh()
{
    if (Text* t = gameObject().GetComponent<Text>()) t->SetText(Strings::Format(key, args));
}

LocalizedText& LocalizedText::On(Text& aText)
{
    // Reuses the keeper already there, so a label does not end up with two that write different
    // keys.
    if (LocalizedText* existing = aText.gameObject().GetComponent<LocalizedText>()) return *existing;
    return aText.gameObject().AddComponent<LocalizedText>();
}

void LocalizedText::Set(Text& aText, std::string aKey, std::vector<std::string> aArgs)
{
    On(aText).SetKey(std::move(aKey), std::move(aArgs));
}
