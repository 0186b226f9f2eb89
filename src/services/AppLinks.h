#pragma once
// The web addresses the game links to.
#include <string>

#include "platform/DataAsset.h"

class AppLinks final : public DataAsset {
public:
    std::string privacyPolicyUrl;

    void DeclareFields(Fields& aFields) override { aFields.Required("privacyPolicyUrl", privacyPolicyUrl); }
};
