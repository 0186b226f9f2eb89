/*
 * Follows a sprite reference from its guid to a loaded sprite. A guid is first registered for a
 * sprite name, LoadAsync then starts or joins a load, and stepping frames completes the task. Find
 * tells how far a load has come without starting one. The last test takes the same guids through
 * the loading of data assets.
 */
#include <gtest/gtest.h>

#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/Sprites.h"
#include "support/EngineFixture.h"

namespace {
constexpr const char* SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10"><rect width="20" height="10"/></svg>)";

class SpriteAssetsTest : public EngineTest {};
} // namespace

TEST_F(SpriteAssetsTest, ALoadCompletesOnALaterFrameAndIsSharedAndKept)
{
    Sprites::Add("test/pic", SVG);
    SpriteAssets::RegisterGuid("guid-pic", "test/pic");
    const AssetReference ref{"guid-pic"};
    // Registering a guid starts nothing: there is no load to find until one is asked for.
    EXPECT_EQ(SpriteAssets::Find(ref), nullptr);

    Task<const Sprite*> first = SpriteAssets::LoadAsync(ref);
    Task<const Sprite*> second = SpriteAssets::LoadAsync(ref);  // joins the load under way
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    ASSERT_NE(SpriteAssets::Find(ref), nullptr);
    EXPECT_FALSE(SpriteAssets::Find(ref)->done);

    Step(2);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    // The very same sprite object that a lookup by name gives, not a copy, so pointers can be
    // compared.
    EXPECT_EQ(first.Result(), Sprites::Get("test/pic"));
    EXPECT_EQ(second.Result(), first.Result());
    EXPECT_TRUE(SpriteAssets::Find(ref)->done);

    // Loaded stays loaded: a later request finishes inside the call.
    Task<const Sprite*> later = SpriteAssets::LoadAsync(ref);
    ASSERT_TRUE(later.IsCompletedSuccessfully());
    EXPECT_EQ(later.Result(), first.Result());
}

TEST_F(SpriteAssetsTest, AReferenceNamingNoSpriteEndsWithNothingAndSaysSo)
{
    // Has to exist before the loads, so that it catches the errors they log.
    LogCapture log;
    Task<const Sprite*> unknown = SpriteAssets::LoadAsync(AssetReference{"no-such-guid"});
    // The second way to fail: this guid is known, but the name behind it has no sprite. The log
    // then gives the name, while for an unknown guid it gives the guid itself.
    SpriteAssets::RegisterGuid("guid-missing", "test/not_there");
    Task<const Sprite*> missing = SpriteAssets::LoadAsync(AssetReference{"guid-missing"});
    Step(2);
    // A failed load still counts as a completed task. Callers have to check the result for null,
    // as no exception tells them.
    ASSERT_TRUE(unknown.IsCompletedSuccessfully());
    ASSERT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_EQ(unknown.Result(), nullptr);
    EXPECT_EQ(missing.Result(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-guid"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "test/not_there"));
}

TEST_F(SpriteAssetsTest, ContentMayNameASpriteByItsGuid)
{
    SpriteAssets::RegisterGuid("guid-pic", "test/pic");
    struct Holder : DataAsset {
        AssetReference picture;
        void DeclareFields(Fields& aFields) override { aFields.Required("picture", picture); }
    };
    // The documents below pick their class by this name, so it must be registered before they are
    // loaded.
    AssetRegistry::RegisterType<Holder>("Holder");
    EXPECT_NO_THROW(AssetRegistry::LoadDocuments({{"Pic", R"({"type": "Holder", "picture": "guid-pic"})"}}));
    // In content, a guid that nobody registered stops the loading with an exception, unlike
    // LoadAsync, which logs and gives null.
    EXPECT_THROW(AssetRegistry::LoadDocuments({{"Bad", R"({"type": "Holder", "picture": "guid-nothing"})"}}), std::exception);
}
