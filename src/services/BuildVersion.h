#pragma once
// The build number the settings screen shows next to the application version; it comes with the build's data.
#include <string>

#include "platform/DataAsset.h"

class BuildVersion final : public DataAsset {
public:
    std::string value = "0";

    void DeclareFields(Fields& aFields) override { aFields.Authored("value", value); }
};
