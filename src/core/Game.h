#pragma once
// The scene's bootstrapper: registers the central services in the container, builds the screen registry,
// and on its first frame starts the game flow and applies the remote advert pacing.
#include "core/KeshAbstractBootstrapper.h"

class Game final : public KeshAbstractBootstrapper {
public:
    void DeclareFields(Fields& aFields) override;
    void Start() override;
    void OnDestroy() override;

    // Runs once, when the remote configuration first reports an update.
    void UpdateConfigHandler();

protected:
    void Configure(IInjectContainer& aContainer) override;

private:
    bool _configSubscribed = false;
};
