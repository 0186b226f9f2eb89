#pragma once
// The tutorial screen's controller: builds its view hidden at boot and shows it on request.
#include "ui/TutorialView.h"
#include "ui/ViewController.h"

class TutorialController final : public ViewController<TutorialView> {
public:
    void Init() override;
};
