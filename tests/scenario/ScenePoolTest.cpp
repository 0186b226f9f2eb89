#include <gtest/gtest.h>

#include "core/Game.h"
#include "pools/AsyncPooler.h"
#include "pools/PoolObject.h"
#include "support/PlayedGame.h"

using ScenePool = PlayedGame;

TEST_F(ScenePool, TheBootedGameRegistersItsPoolAndFilesTheScenesBatch)
{
    Boot();
    Run(2);
    Scene& scene = app->scene();
    Game* game = scene.FindObjectOfType<Game>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->container(), nullptr);
    AsyncPooler* pooler = game->container()->Get<AsyncPooler>();
    ASSERT_NE(pooler, nullptr);
    EXPECT_EQ(pooler, scene.FindObjectOfType<AsyncPooler>());
    ASSERT_NE(pooler->poolContainer(), nullptr);
    EXPECT_EQ(pooler->poolContainer()->gameObject().GetName(), "Async Pool");
    EXPECT_NE(pooler->FindGroup("ScenePool"), nullptr);

    // Pooled objects made in the running game find the pool through the container.
    SceneObject& made = SceneObject::Create("Pooled");
    auto& pooled = made.AddComponent<PoolObject>();
    pooled.OnObjectSpawn("not-pooled", nullptr);
    Ref<SceneObject> handle(&made);
    pooled.OnObjectReset();
    EXPECT_FALSE(handle);  // the pool released an instance no entry knows
}
