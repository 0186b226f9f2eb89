#include <gtest/gtest.h>

#include "platform/DataAsset.h"
#include "platform/MathFields.h"
#include "platform/ComponentRegistry.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"
#include "support/EngineFixture.h"

namespace {
enum class Mode { Swap, Push };
struct Entry {
    std::string id;
    int weight = 1;
    void DeclareFields(Fields& f) { f.Required("id", id).Authored("weight", weight); }
};
struct Chain : DataAsset {
    std::string id;
    std::vector<Entry> entries;
    Chain* next = nullptr;
    Mode mode = Mode::Swap;
    Color tint = Color::white;
    AssetReference prefab;
    int created = 0;
    void DeclareFields(Fields& f) override
    {
        f.Required("id", id).Authored("entries", entries).Authored("next", next).Authored("mode", mode);
        f.Authored("tint", tint).Authored("prefab", prefab);
    }
    void OnCreated() override { created += next ? 10 : 1; }
};
} // namespace
template <>
struct EnumNames<Mode> {
    static constexpr const char* items[] = {"Swap", "Push"};
    static constexpr const char* const* names = items;
    static constexpr int count = 2;
};

class DataAssets : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        AssetRegistry::RegisterType<Chain>("Chain");
        Resources::Register("Enemies/Goblin", [] { return SceneObject::CreateDormant("Goblin"); });
        Resources::RegisterGuid("a1b2", "Enemies/Goblin");
    }
    static std::string ErrorOf(const std::vector<std::pair<std::string, std::string>>& aDocs)
    {
        try {
            AssetRegistry::LoadDocuments(aDocs);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(DataAssets, TwoPhasesResolveReferencesInAnyOrderWithDefaults)
{
    AssetRegistry::LoadDocuments({
        {"Swords", R"({"type":"Chain","id":"sword","next":"Axes","mode":"Push","tint":"#ff000080",
                       "entries":[{"id":"a","weight":3},{"id":"b"}],"prefab":"a1b2"})"},
        {"Axes", R"({"type":"Chain","id":"axe"})"},
    });
    auto* swords = AssetRegistry::Find<Chain>("Swords");
    auto* axes = AssetRegistry::Find<Chain>("Axes");
    ASSERT_TRUE(swords && axes);
    EXPECT_EQ(swords->next, axes);
    EXPECT_EQ(swords->mode, Mode::Push);
    EXPECT_EQ(swords->entries.size(), 2u);
    EXPECT_EQ(swords->entries[0].weight, 3);
    EXPECT_EQ(swords->entries[1].weight, 1);  // default
    EXPECT_NEAR(swords->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(swords->prefab.guid, "a1b2");
    EXPECT_EQ(swords->created, 10);  // OnCreated after references resolved
    EXPECT_EQ(axes->mode, Mode::Swap);
}

TEST_F(DataAssets, ErrorsNameTheFileAndTheJsonPath)
{
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type":"Chain"})", "Bad.json: /: missing required field \"id\""},
        {R"({"type":"Chain","id":"x","speed":3})", "Bad.json: /: unknown field \"speed\""},
        {R"({"type":"Chain","id":5})", "Bad.json: /id: expected a string"},
        {R"({"type":"Chain","id":"x","entries":[{"id":"a"},{"weight":2}]})",
         "Bad.json: /entries/1: missing required field \"id\""},
        {R"({"type":"Chain","id":"x","next":"Nowhere"})", "Bad.json: /next: no asset of type"},
        {R"({"type":"Chain","id":"x","mode":"Sideways"})", "Bad.json: /mode: unknown value \"Sideways\""},
        {R"({"type":"Chain","id":"x","prefab":"dead"})", "Bad.json: /prefab: asset reference \"dead\" names nothing"},
        {R"({"type":"Nope"})", "Bad.json: /type: unknown asset type \"Nope\""},
        {R"({"type":"Chain", oops})", "Bad.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        Context::Reset();
        AssetRegistry::RegisterType<Chain>("Chain");
        const std::string err = ErrorOf({{"Bad", c.json}});
        EXPECT_NE(err.find(c.expected), std::string::npos) << "got: " << err;
    }
}

TEST_F(DataAssets, DuplicateNamesAreRefused)
{
    const std::string err = ErrorOf({{"A/Same", R"({"type":"Chain","id":"1"})"}, {"B/Same", R"({"type":"Chain","id":"2"})"}});
    EXPECT_NE(err.find("an asset named \"Same\" already exists"), std::string::npos) << err;
}

TEST_F(DataAssets, SceneLoadPutsEveryRootInTheSceneBeforeTheFirstAwake)
{
    struct Early : Component {
        bool sawLate = false;
        void Awake() override { sawLate = gameObject().scene()->Find("Late") != nullptr; }
    };
    struct Late : Component {};
    ComponentRegistry::Register<Early>("EarlyProbe");
    ComponentRegistry::Register<Late>("LateProbe");
    SceneLoader::LoadText(*scene, R"({"objects":[{"name":"Early","components":[{"type":"EarlyProbe"}]},
                                               {"name":"Late","components":[{"type":"LateProbe"}]}]})");
    auto* early = scene->FindObjectOfType<Early>();
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->sawLate);  // the bootstrapper finds services that come after it in the file
}
