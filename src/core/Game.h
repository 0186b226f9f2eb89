#pragma once
// The scene's bootstrapper: registers the central services in the container, builds the screen registry,
// and on its first frame starts the game flow.
#include "core/KeshAbstractBootstrapper.h"

class Game final : public KeshAbstractBootstrapper {
public:
    void DeclareFields(Fields& aFields) override;
    void Start() override;

protected:
    void Configure(IInjectContainer& aContainer) override;
};
