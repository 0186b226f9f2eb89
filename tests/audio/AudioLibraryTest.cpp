/*
 * Checks how an audio library turns a name, an asset reference or a content folder into a loaded
 * clip, and when it lets that clip go. The fixture writes short WAV files under a temporary
 * content root and lists them with different life times, one entry pointing at a file that is
 * never written. Requests mostly go through Ask, which records the answer and whether it came
 * inside the call. A Step lets pending loads finish, so a test has to step between a first request
 * and its result.
 */
#include <gtest/gtest.h>

#include "audio/AudioLibrary.h"
#include "persistence/ScopedTempDir.h"
#include "platform/null/NullAudioBackend.h"
#include "support/EngineFixture.h"
#include "support/WavWriter.h"

namespace {

// The key goes into the reference's guid and need not match the name: "theme" is listed with
// "audio/theme.wav" as a sound and with "audio/theme" as music.
AudioClipItem ClipItem(std::string aName, AudioClipLifeTime aLifeTime, std::string aKey)
{
    AudioClipItem item;
    item.audioClipName = std::move(aName);
    item.lifeTime = aLifeTime;
    item.audioClipReference.guid = std::move(aKey);
    return item;
}

class AudioLibraryTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Audio::UseBackend(std::make_shared<NullAudioBackend>());
        AudioClipLoader::SetContentRoot(dir.Path());
        // No file is written for "audio/absent", which is what makes the "broken" entry below fail
        // to load.
        for (const char* stem : {"coin", "theme", "music_idle", "music_battle"}) WriteTestWav(dir.File(std::string("audio/") + stem + ".wav"), 0.25f);
        library = &AssetRegistry::Create<AudioLibrary>("Sounds");
        library->sounds.push_back(ClipItem("coin", AudioClipLifeTime::DestroyAfterPlay, "audio/coin"));
        library->sounds.push_back(ClipItem("theme", AudioClipLifeTime::DontDestroy, "audio/theme.wav"));
        library->sounds.push_back(ClipItem("broken", AudioClipLifeTime::DontDestroy, "audio/absent"));
        // The same name as a sound above but with another life time, so a test can tell which of
        // the two entries went into the pool.
        library->music.push_back(ClipItem("theme", AudioClipLifeTime::DestroyOnSceneChange, "audio/theme"));
        library->music.push_back(ClipItem("idle", AudioClipLifeTime::DestroyOnSceneChange, "audio/music_idle"));
    }
    void TearDown() override
    {
        Step(2);  // no load is left waiting when the engine goes
        EngineTest::TearDown();
    }

    // The clip a request answers with, and whether it answered inside the call.
    struct Answer {
        // Counted rather than flagged, so a callback that runs twice shows up as 2.
        int calls = 0;
        bool atOnce = false;
        std::shared_ptr<AudioClip> clip;
    };
    std::shared_ptr<Answer> Ask(std::string_view aName, bool aMusic = false)
    {
        // Shared with the callback, so a load that ends after Ask has returned still writes into
        // the object the test holds.
        auto answer = std::make_shared<Answer>();
        auto done = [answer](std::shared_ptr<AudioClip> aClip) {
            ++answer->calls;
            answer->clip = std::move(aClip);
        };
        if (aMusic) {
            library->GetMusicClip(aName, done);
        } else {
            library->GetSoundClip(aName, done);
        }
        // Read before any frame passes: an answer that comes later raises calls to 1 but leaves
        // this false.
        answer->atOnce = answer->calls == 1;
        return answer;
    }
    // Compares the life time as well as the name, because two items may share a name, as the two
    // "coin" entries of the release test do.
    bool Pooled(std::string_view aName, AudioClipLifeTime aLifeTime) const
    {
        for (const AudioClipItem* item : library->audioPool())
            if (item->audioClipName == aName && item->lifeTime == aLifeTime) return true;
        return false;
    }

    ScopedTempDir dir;
    AudioLibrary* library = nullptr;
};

} // namespace

TEST_F(AudioLibraryTest, TheFirstRequestLoadsAndLaterOnesAnswerFromThePoolAtOnce)
{
    auto first = Ask("coin");
    EXPECT_FALSE(first->atOnce);
    Step();
    ASSERT_EQ(first->calls, 1);
    ASSERT_TRUE(first->clip);
    EXPECT_EQ(first->clip->name(), "coin");

    auto second = Ask("coin");
    EXPECT_TRUE(second->atOnce);
    // The same pointer, so the second answer is the pooled clip and not another copy of the file.
    EXPECT_EQ(second->clip, first->clip);
}

TEST_F(AudioLibraryTest, RequestsDuringALoadShareItAndThePoolHoldsTheItemOnce)
{
    auto a = Ask("coin");
    auto b = Ask("coin");
    Step();
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
    ASSERT_TRUE(a->clip);
    EXPECT_EQ(a->clip, b->clip);
    // One pool entry and one live clip for two callers: the second request joined the load already
    // under way.
    EXPECT_EQ(library->audioPool().size(), 1u);
    EXPECT_EQ(AudioClipLoader::LiveCount(), 1u);
}

TEST_F(AudioLibraryTest, UnlistedNamesAndEmptyReferencesAnswerNothingAtOnce)
{
    auto unlisted = Ask("nope");
    EXPECT_TRUE(unlisted->atOnce);
    EXPECT_FALSE(unlisted->clip);
    auto music = Ask("coin", true);  // listed as a sound only, and not loaded
    EXPECT_TRUE(music->atOnce);
    EXPECT_FALSE(music->clip);

    int calls = 0;
    // An empty clip adds 1 and a real one 10, so a total of 1 means exactly one call, without a
    // clip.
    library->GetSoundClip(AssetReference{}, [&](std::shared_ptr<AudioClip> aClip) { calls += aClip ? 10 : 1; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(library->ContainSoundReference(AssetReference{}));
    EXPECT_TRUE(library->ContainSoundReference(AssetReference{"audio/coin"}));
    // This key is listed as music only, and the question is about sounds.
    EXPECT_FALSE(library->ContainSoundReference(AssetReference{"audio/music_idle"}));
}

TEST_F(AudioLibraryTest, AFailedLoadPoolsTheItemWithoutAClip)
{
    auto first = Ask("broken");
    Step();
    EXPECT_EQ(first->calls, 1);
    EXPECT_FALSE(first->clip);
    // The failed item stays pooled, so the request below is answered at once, again without a
    // clip, and does not wait for another load.
    EXPECT_TRUE(Pooled("broken", AudioClipLifeTime::DontDestroy));
    auto again = Ask("broken");
    EXPECT_TRUE(again->atOnce);
    EXPECT_FALSE(again->clip);
}

TEST_F(AudioLibraryTest, ByReferenceMatchesTheKey)
{
    int calls = 0;
    std::shared_ptr<AudioClip> got;
    library->GetSoundClip(AssetReference{"audio/theme.wav"}, [&](std::shared_ptr<AudioClip> aClip) {
        ++calls;
        got = std::move(aClip);
    });
    Step();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name(), "theme");
}

TEST_F(AudioLibraryTest, APooledSoundAnswersAMusicRequestOfTheSameName)
{
    Ask("theme");
    Step();
    auto music = Ask("theme", true);
    EXPECT_TRUE(music->atOnce);
    ASSERT_TRUE(music->clip);
    // Still one entry: the music item named "theme" was not loaded beside the pooled sound.
    EXPECT_EQ(library->audioPool().size(), 1u);
}

TEST_F(AudioLibraryTest, ReleasesFollowLifeTimeAndNames)
{
    // A second "coin" that is never released, reached through its own key.
    library->sounds.insert(library->sounds.begin() + 1, ClipItem("coin", AudioClipLifeTime::DontDestroy, "coin"));
    // A request by name takes the first "coin" in the list, the DestroyAfterPlay one; the second
    // is reached by its reference on the next line.
    auto coin = Ask("coin");
    library->GetSoundClip(AssetReference{"coin"}, {});
    auto theme = Ask("theme");
    auto idle = Ask("idle", true);
    Step();
    ASSERT_TRUE(Pooled("coin", AudioClipLifeTime::DontDestroy));
    // Only a weak pointer is kept. If the test held the clip itself, expired() below could not
    // become true even after the library let go.
    std::weak_ptr<AudioClip> coinClip = coin->clip;
    coin->clip.reset();
    ASSERT_TRUE(Pooled("coin", AudioClipLifeTime::DestroyAfterPlay));

    // Name and life time both have to match, so the DontDestroy "coin" stays although its name is
    // in the list.
    library->DestroyPoolItemsInList(AudioClipLifeTime::DestroyAfterPlay, {"coin"});
    EXPECT_FALSE(Pooled("coin", AudioClipLifeTime::DestroyAfterPlay));
    EXPECT_TRUE(Pooled("coin", AudioClipLifeTime::DontDestroy));
    EXPECT_TRUE(coinClip.expired());
    // A release also resets the item's clip and load handle, and the item can then be loaded again
    // as at the end of this test.
    EXPECT_EQ(library->sounds[0].audioClip, nullptr);
    EXPECT_EQ(library->sounds[0].asyncOperationHandle, 0u);

    // An empty exception list spares nothing of this life time, so "idle" goes; "theme" stays
    // because its life time is a different one.
    library->DestroyPoolItemsExceptList(AudioClipLifeTime::DestroyOnSceneChange, {});
    EXPECT_FALSE(Pooled("idle", AudioClipLifeTime::DestroyOnSceneChange));
    EXPECT_TRUE(Pooled("theme", AudioClipLifeTime::DontDestroy));
    // Two are left, matching the two DontDestroy items still pooled.
    EXPECT_EQ(AudioClipLoader::LiveCount(), 2u);

    // A released item loads again on the next request.
    int calls = 0;
    // Weighted the other way round here: a real clip adds 1, an empty one 10.
    library->GetSoundClip(AssetReference{"audio/coin"}, [&](std::shared_ptr<AudioClip> aClip) { calls += aClip ? 1 : 10; });
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Pooled("coin", AudioClipLifeTime::DestroyAfterPlay));
}

TEST_F(AudioLibraryTest, AFolderListsItsWavFilesByStem)
{
    auto& folder = AssetRegistry::Create<AudioLibrary>("Folder");
    folder.sounds.push_back(ClipItem("coin", AudioClipLifeTime::DestroyAfterPlay, "audio/coin"));
    // The folder holds coin, theme, music_idle and music_battle. The stems that begin with
    // "music_" end up in the music list, the others among the sounds.
    folder.AddFolder("audio");
    EXPECT_TRUE(folder.ContainSoundName("theme"));
    EXPECT_TRUE(folder.ContainMusic("music_idle"));
    EXPECT_TRUE(folder.ContainMusic("music_battle"));
    EXPECT_FALSE(folder.ContainSoundName("music_idle"));
    // What was listed already keeps its own settings.
    ASSERT_EQ(std::count_if(folder.sounds.begin(), folder.sounds.end(), [](auto& i) { return i.audioClipName == "coin"; }), 1);
    EXPECT_EQ(folder.sounds[0].lifeTime, AudioClipLifeTime::DestroyAfterPlay);

    int calls = 0;
    folder.GetMusicClip("music_battle", [&](std::shared_ptr<AudioClip> aClip) { calls += aClip ? 1 : 10; });
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(AudioLibraryTest, LoadsFromContentJson)
{
    AssetRegistry::RegisterType<AudioLibrary>("AudioLibrary");
    AssetRegistry::LoadDocuments({{"Game", R"({"type": "AudioLibrary", "clipFolder": "audio",
        "sounds": [{"audioClipName": "click", "lifeTime": "DestroyAfterPlay", "audioClipReference": "audio/coin.wav"}]})"}});
    auto* game = AssetRegistry::Find<AudioLibrary>("Game");
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->ContainSoundName("click"));
    // "click" already uses the file coin.wav, yet the folder still adds "coin": entries are told
    // apart by name, not by file.
    EXPECT_TRUE(game->ContainSoundName("coin"));
    EXPECT_TRUE(game->ContainMusic("music_idle"));
    EXPECT_EQ(game->sounds[0].lifeTime, AudioClipLifeTime::DestroyAfterPlay);
}
