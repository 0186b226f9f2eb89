#pragma once
// Settings of the analytics facade, loaded from "Vendrel/StatsSettings". Kept for the service client's set-up;
// nothing in the game reads them yet.
#include <string>

#include "platform/DataAsset.h"

class StatsSettings final : public DataAsset {
public:
    std::string apiKey;
    bool debugMode = false;

    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("apiKey", apiKey);
        aFields.Authored("debugMode", debugMode);
    }
};
