#pragma once
// The debriefing screen's controller: builds its view hidden at boot and shows it on request.
#include "ui/DebriefingView.h"
#include "ui/ViewController.h"

class DebriefingController final : public ViewController<DebriefingView> {
public:
    void Init() override;
};
