#pragma once
// The settings screen's controller: builds its view hidden at boot and shows it on request.
#include "ui/SettingsView.h"
#include "ui/ViewController.h"

class SettingsController final : public ViewController<SettingsView> {
public:
    void Init() override;
};
