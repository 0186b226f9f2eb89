#pragma once
// The shop screen's controller: builds its view hidden at boot and shows it on request.
#include "ui/ShopView.h"
#include "ui/ViewController.h"

class ShopController final : public ViewController<ShopView> {
public:
    void Init() override;
};
