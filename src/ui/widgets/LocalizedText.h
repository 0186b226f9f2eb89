#pragma once
// Keeps a label's text in the player's language: it holds a string-table key and the values put into it, writes
// the text when set, when enabled and whenever the language changes. A text that is not a key is shown as it is.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

class Text;

class LocalizedText final : public Component {
public:
    std::string key;
    std::vector<std::string> args;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;

    // Writes the text now (a dormant template too) and keeps it in the language from then on.
    void SetKey(std::string aKey, std::vector<std::string> aArgs = {});
    void Refresh();

    // The label's keeper, made when it has none yet.
    static LocalizedText& On(Text& aText);
    static void Set(Text& aText, std::string aKey, std::vector<std::string> aArgs = {});

private:
    void OnLanguageChanged();
    // Each drops its connection with this component.
    Subscription _subEventLanguageChanged;
};
