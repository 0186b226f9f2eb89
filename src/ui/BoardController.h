#pragma once
// The board screen's controller: builds its view hidden at boot and shows it on request.
#include "ui/BoardView.h"
#include "ui/ViewController.h"

class BoardController final : public ViewController<BoardView> {
public:
    void Init() override;
};
