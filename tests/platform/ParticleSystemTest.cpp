/*
 * Follows particle systems through emission, expiry, looping, stopping and simulation under a
 * halted game clock. A helper builds each system on a scene object, and the tests then advance
 * whole frames, 60 to the second, and count live particles. Lifetimes are fixed rather than
 * random, which makes the counts exact.
 */
#include <gtest/gtest.h>

#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

using Particles = EngineTest;

namespace {
ParticleSystem& MakeSystem(SceneObject& aObject, float aDuration, bool aLoop, std::vector<ParticleBurst> aBursts,
                           float aRate = 0)
{
    // Activating the object starts the system and fires its burst at time 0, so it has to stay
    // inactive until all settings are in place.
    aObject.SetActive(false);
    auto& p = aObject.AddComponent<ParticleSystem>();
    p.duration = aDuration;
    p.loop = aLoop;
    p.bursts = std::move(aBursts);
    p.rateOverTime = aRate;
    p.startLifetime = {0.5f, 0.5f};
    aObject.SetActive(true);
    return p;
}
} // namespace

TEST_F(Particles, BurstsRatesLifetimesAndTheEndOfANonLoopingCycle)
{
    Random::InitState(1);
    auto& o = SceneObject::Create("fx");
    auto& p = MakeSystem(o, 1.0f, false, {{0, 12}, {0.5f, 5}}, 20);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 12);  // the burst at 0 fires on play
    Step(30);                          // 0.5 s: the second burst and ~10 from the rate; the first dozen expire
    EXPECT_EQ(p.particleCount(), 5 + 10);
    Step(30);  // the cycle ends at 1 s: no more emission
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isPlaying());  // the last particles still show
    // Thirty frames make up the 0.5 s lifetime; one more carries the youngest particles clearly
    // past it.
    Step(31);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(Particles, LoopingRestartsItsCycleAndStopLetsLiveParticlesRunOut)
{
    auto& o = SceneObject::Create("fx");
    auto& p = MakeSystem(o, 0.25f, true, {{0, 4}});
    Step(60);  // four cycles of 0.25 s: a burst each, lifetime 0.5 s keeps two cycles alive
    EXPECT_TRUE(p.isEmitting());
    EXPECT_EQ(p.particleCount(), 8);
    // After Stop the system no longer counts as playing, even with particles left, unlike a cycle
    // that ran out by itself. IsAlive is what tells whether particles remain.
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.IsAlive());
    Step(31);
    EXPECT_FALSE(p.IsAlive());
    p.Play();
    EXPECT_EQ(p.particleCount(), 4);
    p.Stop(true, true);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(Particles, PlayAndStopReachChildSystemsAndACapHolds)
{
    auto& root = SceneObject::Create("effect");
    auto& a = MakeSystem(root, 1, false, {{0, 3}});
    auto& child = SceneObject::Create("sparks", &root);
    auto& b = MakeSystem(child, 1, false, {{0, 500}});
    b.maxParticles = 50;
    // The child was already activated, and its burst fired, before the cap was set. Clearing both
    // systems lets the next Play emit under the cap, which keeps 50 of the 500.
    a.Stop(true, true);
    EXPECT_EQ(b.particleCount(), 0);
    a.Play();
    EXPECT_EQ(a.particleCount(), 3);
    EXPECT_EQ(b.particleCount(), 50);
}

TEST_F(Particles, UnscaledSystemsRunAtTimeScaleZeroAndGravityPullsDown)
{
    auto& o = SceneObject::Create("fx");
    auto& p = MakeSystem(o, 2, false, {{0, 1}});
    p.startLifetime = {5, 5};
    p.startSpeed = {0, 0};
    p.drag = 0;
    // The particle emitted on activation still has the old lifetime and speed, so it is cleared
    // and a new one emitted with the values above.
    p.Stop(true, true);
    p.Play();
    Time::SetTimeScale(0);
    Step(10);
    ASSERT_EQ(p.particleCount(), 1);
    EXPECT_FLOAT_EQ(p.particles()[0].age, 0);  // game-time system: frozen
    p.useUnscaledTime = true;
    Step(60);
    EXPECT_NEAR(p.particles()[0].age, 1.0f, 1e-3);
    // Starting at rest without drag, the particle moves by gravity alone. After 1 s the distance
    // fallen is about half the speed reached, which is why the position limit is so much lower
    // than the speed limit.
    EXPECT_LT(p.particles()[0].velocity.y, -1000);
    EXPECT_LT(p.particles()[0].position.y, -400);
    EXPECT_LT(p.ColorOf(p.particles()[0]).a, 1.0f);  // fades over life
}
