/*
 * Loads assets and scenes from JSON text and checks both the resulting objects and the exact error
 * messages. Types are registered by name first; a load then creates the objects, fills the fields
 * each type declares, resolves references between assets and calls OnCreated. Faults are gathered
 * and thrown together as one ContentError, whose messages give the file and the JSON path. Scenes
 * follow a similar path through SceneLoader, with components in place of assets.
 */
#include <gtest/gtest.h>

#include "platform/DataAsset.h"
#include "platform/MathFields.h"
#include "platform/ComponentRegistry.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"
#include "support/EngineFixture.h"

namespace {
enum class Mode { Swap, Push };
// A plain struct and not an asset: declaring its fields is enough for it to be read as an item of
// a list.
struct Entry {
    std::string id;
    int weight = 1;
    void DeclareFields(Fields& f) { f.Required("id", id).Authored("weight", weight); }
};
// Holds one field of each kind the loader is tested on. Only id is required; the others keep the
// defaults given here when the JSON leaves them out.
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
    // Records when the call came: 10 means next was already resolved, 1 means it was still null.
    // As it adds up, a second call would show too.
    void OnCreated() override { created += next ? 10 : 1; }
};
} // namespace
// The items must follow the order of the enumerators, as these are the names that the JSON uses
// for a mode.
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
        // The base class prepares the engine first, and the registrations then go into that state.
        EngineTest::SetUp();
        AssetRegistry::RegisterType<Chain>("Chain");
        Resources::Register("Enemies/Goblin", [] { return SceneObject::CreateDormant("Goblin"); });
        Resources::RegisterGuid("a1b2", "Enemies/Goblin");
    }
    // Returns the text of the load's ContentError, or an empty string when the load succeeds.
    // Other exceptions are not caught and fail the test.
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
    // Swords refers to Axes before that document has been read. This works because all assets are
    // created before references are looked up.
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
    // The last two digits of the tint are alpha: 80 in hex is 128, or about 0.502.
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
        // Empties the registry so that no asset named Bad from the case before can count as a
        // duplicate. The registered type is lost with it and has to be added again.
        Context::Reset();
        AssetRegistry::RegisterType<Chain>("Chain");
        const std::string err = ErrorOf({{"Bad", c.json}});
        // Searches for the text instead of comparing it whole, since some expected texts are only
        // the start of the message.
        EXPECT_NE(err.find(c.expected), std::string::npos) << "got: " << err;
    }
}

TEST_F(DataAssets, DuplicateNamesAreRefused)
{
    // The asset's name is the last part of the path, so two documents in different folders still
    // clash.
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
    // Early comes first in the text. If objects were woken one by one as they are read, its Awake
    // would run before Late existed and sawLate would stay false.
    SceneLoader::LoadText(*scene, R"({"objects":[{"name":"Early","components":[{"type":"EarlyProbe"}]},
                                               {"name":"Late","components":[{"type":"LateProbe"}]}]})");
    auto* early = scene->FindObjectOfType<Early>();
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->sawLate);  // the bootstrapper finds services that come after it in the file
}

TEST_F(DataAssets, RangesAreCheckedWhereDeclaredAndEveryErrorOfALoadIsReportedTogether)
{
    struct Tuning : DataAsset {
        int interval = 10;
        float share = 50;
        std::vector<int> chances;
        void DeclareFields(Fields& f) override
        {
            f.Authored("interval", interval, FieldRange::AtLeast(1))
                .Authored("share", share, FieldRange::Percent())
                .Authored("chances", chances, FieldRange::Percent());
        }
    };
    AssetRegistry::RegisterType<Tuning>("Tuning");
    try {
        // Good sits right on the limits, with 1, 0 and 100, which shows that both ends of a range
        // are allowed. For a list, the range applies to each item.
        AssetRegistry::LoadDocuments({{"Good", R"({"type":"Tuning","interval":1,"share":100,"chances":[0,100]})"},
                                      {"Low", R"({"type":"Tuning","interval":-10,"share":-0.5})"},
                                      {"High", R"({"type":"Tuning","chances":[50,101,7,-1],"bogus":1})"},
                                      {"Typed", R"({"type":"Tuning","interval":"soon"})"}});
        FAIL() << "the load went through";
    } catch (const ContentError& e) {
        // One fault does not hide the next, neither within a document nor across them. Messages
        // come in the order of the documents, and a list item is named by its index: 101 is at 1
        // and -1 at 3.
        EXPECT_EQ(e.messages(), (std::vector<std::string>{
                                    "Low.json: /interval: -10 is out of range: must be at least 1",
                                    "Low.json: /share: -0.5 is out of range: must be from 0 to 100",
                                    "High.json: /chances/1: 101 is out of range: must be from 0 to 100",
                                    "High.json: /chances/3: -1 is out of range: must be from 0 to 100",
                                    "High.json: /: unknown field \"bogus\"",
                                    "Typed.json: /interval: expected an integer",
                                }));
    }
}

TEST_F(DataAssets, ObjectsNestAtMost64LevelsAndDeeperScenesAreRefusedWhileRead)
{
    // Builds a chain in which each object is the only child of the one before. The first loop
    // opens the objects and the second closes them; the innermost has no children array, so it
    // ends with one bracket less. Two levels give an L0 whose children hold just L1.
    auto nested = [](int aLevels) {
        std::string json = R"({"objects":[)";
        for (int i = 0; i < aLevels; ++i) json += std::string(i ? R"(,"children":[)" : "") + R"({"name":"L)" + std::to_string(i) + "\"";
        for (int i = 0; i < aLevels; ++i) json += i + 1 < aLevels ? "}]" : "}";
        return json + "]}";
    };
    SceneLoader::LoadText(*scene, nested(64));
    EXPECT_NE(scene->Find("L0"), nullptr);

    auto errorOf = [&](int aLevels) {
        try {
            SceneLoader::ReadText(nested(aLevels), "deep.json");
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // The path names the first object beyond the limit: the root is level 1, so level 65 is
    // reached by 64 steps through children.
    std::string deepestPath = "/objects/0";
    for (int i = 1; i < 65; ++i) deepestPath += "/children/0";
    EXPECT_EQ(errorOf(65), "deep.json: " + deepestPath + ": objects are nested more than 64 levels deep");
    // Far deeper than any stack would take by recursion: refused by the parser before anything walks it.
    EXPECT_EQ(errorOf(100000), "deep.json: nested deeper than 256 levels");
}

TEST_F(DataAssets, ASceneReportsEveryFaultyObjectAndKeepsNothingOfThem)
{
    struct Probe : Component {
        int weight = 0;
        void DeclareFields(Fields& f) override { f.Authored("weight", weight, FieldRange::AtLeast(0)); }
    };
    ComponentRegistry::Register<Probe>("WeightProbe");
    try {
        // The second root has a component read before its children turn out not to be an array.
        SceneLoader::ReadText(R"({"objects":[{"name":"A","components":[{"type":"WeightProbe","weight":-1}]},
                                             {"name":"B","components":[{"type":"WeightProbe","weight":2}],"children":7},
                                             {"name":"C","components":[{"type":"Nope"}]}]})",
                              "scene.json");
        FAIL() << "the scene was read";
    } catch (const ContentError& e) {
        // The order is not that of the text: the structural faults in B and C come before A's
        // weight, although A is the first object. Range faults are thus reported after the whole
        // tree has been gone through.
        EXPECT_EQ(e.messages(), (std::vector<std::string>{
                                    "scene.json: /objects/1/children: expected an array",
                                    "scene.json: /objects/2/components/0/type: unknown component type \"Nope\"",
                                    "scene.json: /objects/0/components/0/weight: -1 is out of range: must be at least 0",
                                }));
    }
}
