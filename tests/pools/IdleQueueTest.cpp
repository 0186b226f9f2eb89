#include <gtest/gtest.h>

#include <vector>

#include "pools/PoolerBase.h"
#include "support/EngineFixture.h"

using IdleQueueTest = EngineTest;

// Instances come back and go out in the same order however the ring wraps and grows under them.
TEST_F(IdleQueueTest, KeepsFirstInFirstOutAcrossWrapAndGrowth)
{
    std::vector<Ref<SceneObject>> made;
    for (int i = 0; i < 40; ++i) made.emplace_back(&SceneObject::Create("idle"));

    IdleQueue queue;
    std::vector<Ref<SceneObject>> out;
    std::size_t next = 0;
    // In three, out two, so the head walks round the ring while it fills and has to grow mid-wrap.
    while (next < made.size()) {
        for (int k = 0; k < 3 && next < made.size(); ++k) queue.push_back(made[next++]);
        for (int k = 0; k < 2 && !queue.empty(); ++k) {
            out.push_back(queue.front());
            queue.pop_front();
        }
    }
    EXPECT_TRUE(queue.Contains(made.back()));
    EXPECT_FALSE(queue.Contains(made.front()));
    while (!queue.empty()) {
        out.push_back(queue.front());
        queue.pop_front();
    }
    ASSERT_EQ(out.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(out[i], made[i]) << "at " << i;
    EXPECT_EQ(queue.size(), 0u);
}
