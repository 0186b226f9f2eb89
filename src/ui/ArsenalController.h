#pragma once
// The arsenal screen's controller: builds its view hidden at boot and shows it on request.
#include "ui/ArsenalView.h"
#include "ui/ViewController.h"

class ArsenalController final : public ViewController<ArsenalView> {
public:
    void Init() override;
};
