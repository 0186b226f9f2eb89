/*
 * Checks that the settings documents kept under content/data load under the names the services
 * look up, and that a remote config table can be built from scene text. Types are registered
 * first, then JSON is loaded, and the results are read through the same static accessors that the
 * services offer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/DataAsset.h"
#include "platform/SceneLoader.h"
#include "services/AdSettings.h"
#include "services/AdWrapper.h"
#include "services/BuildVersion.h"
#include "services/RemoteConfig.h"
#include "services/ServiceTypes.h"
#include "services/StatsSettings.h"
#include "services/StatsWrapper.h"
#include "support/EngineFixture.h"

namespace {

// The path is relative to content/data and has no extension. A file that can't be opened gives an
// empty string here, so the failure only shows in the checks after loading.
std::string ReadContent(const std::string& aRelative)
{
    std::ifstream in(std::string(FB_SOURCE_DIR) + "/content/data/" + aRelative + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ServiceContentTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Must precede any loading, so that the "type" names in the JSON can be resolved.
        ServiceTypes::Register();
    }
};

} // namespace

TEST_F(ServiceContentTest, TheShippedSettingsLoadWhereTheServicesLookForThem)
{
    AssetRegistry::LoadDocuments({{"Vendrel/StatsSettings", ReadContent("Vendrel/StatsSettings")},
                                  {"Vendrel/AdSettings", ReadContent("Vendrel/AdSettings")},
                                  {"BuildVersion", ReadContent("BuildVersion")}});
    ASSERT_NE(StatsWrapper::Settings(), nullptr);
    const AdSettings* ads = AdWrapper::Settings();
    ASSERT_NE(ads, nullptr);
    // These pin the shipped values, so a deliberate change to the settings file needs a matching
    // change here.
    EXPECT_TRUE(ads->trackStats);
    EXPECT_FALSE(ads->isUseDelayBetweenInterstitials);
    EXPECT_FLOAT_EQ(ads->delayBetweenInterstitials, 25.0f);
    const auto* version = AssetRegistry::Find<BuildVersion>("BuildVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(version->value.empty());
}

TEST_F(ServiceContentTest, BuildVersionDefaultsToZero)
{
    // The document key is the name used by Find(), while "type" picks the class, so the two may
    // differ.
    AssetRegistry::LoadDocuments({{"Build", R"({"type": "BuildVersion"})"}});
    EXPECT_EQ(AssetRegistry::Find<BuildVersion>("Build")->value, "0");
}

TEST_F(ServiceContentTest, RemoteConfigTableComesFromTheScene)
{
    // The decision paths name child objects that appear later in the text, yet both must be
    // resolved when loading ends.
    SceneLoader::LoadText(*scene, R"({"objects": [
        {"name": "RemoteConfig", "components": [{"type": "RemoteConfig", "configs": [
            {"kind": "Config", "name": "InterSetup", "defaultValue": "0/45"},
            {"kind": "ABTest", "name": "InterShow", "defaultValue": "B",
             "decisions": [{"key": "A", "decision": "RemoteConfig/A"}, {"key": "B", "decision": "RemoteConfig/B"}]}
        ]}],
         "children": [{"name": "A", "components": [{"type": "DecisionA"}]},
                      {"name": "B", "components": [{"type": "DecisionB"}]}]}
    ]})");
    ASSERT_TRUE(RemoteConfig::IsInitialized());
    std::vector<int> pacing{1, 20};
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', pacing);
    EXPECT_EQ(pacing, (std::vector<int>{0, 45}));
    Decision* chosen = RemoteConfig::GetDecision(AbTestId::InterShow);
    ASSERT_NE(chosen, nullptr);
    // The default key is "B", and no pointer is at hand to compare with, so the type proves the
    // choice.
    EXPECT_NE(dynamic_cast<DecisionB*>(chosen), nullptr);
}
