#pragma once
// Registers the screens' templates ("UI/NameView/NameView"), built from code and tuned by
// content/views/NameView.json (colours, texts, sizes, show and hide presets).
class ViewTemplates {
public:
    static void Register();
};
