/*
 * Casts rays at box colliders placed in a scene and checks which box is hit and how far away.
 * Expected distances run to the face of the box, not to its centre. The second test changes one
 * box step by step, so its checks depend on their order.
 */
#include <gtest/gtest.h>

#include "platform/BoxCollider2D.h"
#include "platform/Physics2D.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace {
class Physics2DTest : public EngineTest {
protected:
    BoxCollider2D& Box(const char* aName, Vector3 aPosition, Vector2 aSize, int aLayer = 0)
    {
        auto& o = SceneObject::Create(aName);
        o.layer = aLayer;
        o.transform().SetPosition(aPosition);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.size = aSize;
        return box;
    }
    // An empty hit has no collider to name, so it is tested before the collider is followed.
    static std::string HitName(const RaycastHit2D& aHit) { return aHit ? aHit.collider->gameObject().GetName() : "none"; }
};
} // namespace

TEST_F(Physics2DTest, ARayHitsTheNearestBoxOnItsLayersWithinItsLength)
{
    Box("Near", {10, 0, 0}, {2, 2}, 6);
    Box("Far", {20, 0, 0}, {2, 2}, 6);
    Box("OtherLayer", {5, 0, 0}, {2, 2}, 3);
    struct Case {
        Vector2 origin, direction;
        float length;
        int mask;
        const char* hit;
        float distance;
    };
    // The mask has one bit for each layer, so 1 << 6 sees layer 6 alone and -1 sees all of them.
    // Near is centred at 10 and 2 wide, so its face is at 9 and a ray of 8.9 falls short. From 30,
    // the face of Far at 21 is 9 away even though the direction has length 2.
    const Case cases[] = {
        {{0, 0}, {1, 0}, 100, 1 << 6, "Near", 9},
        {{0, 0}, {1, 0}, 100, -1, "OtherLayer", 4},
        {{0, 0}, {1, 0}, 8.9f, 1 << 6, "none", 0},
        {{30, 0}, {-2, 0}, 100, 1 << 6, "Far", 9},  // the direction's length does not matter
        {{0, 0}, {-1, 0}, 100, -1, "none", 0},
        {{10, 0}, {0, 1}, 0, 1 << 6, "Near", 0},  // a ray starting inside meets the box at once
        {{0, 5}, {1, 0}, 100, -1, "none", 0},
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.length, c.mask);
        EXPECT_EQ(HitName(hit), c.hit) << c.origin.x << "," << c.origin.y << " mask " << c.mask;
        if (hit) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
    }
}

TEST_F(Physics2DTest, DisabledDestroyedAndScaledBoxesAreTakenIntoAccount)
{
    BoxCollider2D& box = Box("Box", {10, 0, 0}, {2, 2});
    box.SetEnabled(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
    box.SetEnabled(true);
    // Scale multiplies the size: 2 * 4 = 8 wide, so the near face moves from 9 to 10 - 4 = 6.
    box.transform().SetLocalScale(Vector3(4, 1, 1));
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 100).distance, 6.0f, 1e-4f);
    Destroy(box.gameObject());
    // A destroyed box stops blocking rays at once, before a frame has passed, and still does after
    // one. The reference to it is not used again.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
    Step(1);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
}
