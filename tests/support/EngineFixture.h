#pragma once
// A clean engine for each test: class-wide state reset, one active scene, a hand-stepped clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

// Writes each lifecycle call it receives into a shared journal as "name.Call".
class Journal {
public:
    std::vector<std::string> lines;
    void Add(const std::string& aLine) { lines.push_back(aLine); }
    std::string Joined() const
    {
        std::string s;
        for (const auto& l : lines) s += (s.empty() ? "" : " ") + l;
        return s;
    }
    void Clear() { lines.clear(); }
};

class Recorder : public Component {
public:
    inline static Journal* sink = nullptr;  // where every recorder writes
    std::string label = "r";

    Recorder() = default;
    explicit Recorder(std::string aLabel) : label(std::move(aLabel)) {}
    bool recordUpdates = false;

    void DeclareFields(Fields& aFields) override { aFields.Authored("label", label); }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override
    {
        if (recordUpdates) Log("Update");
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool aPaused) override { Log(aPaused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }

private:
    void Log(const char* aWhat)
    {
        if (sink) sink->Add(label + "." + aWhat);
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        scene = std::make_unique<Scene>();
        scene->MakeActive();
        Recorder::sink = &journal;
    }
    void TearDown() override
    {
        scene.reset();
        Recorder::sink = nullptr;
        Context::Reset();
    }
    // Frames of 1/60 s of game and real time, as headless runs step them.
    void Step(int aFrames = 1, float aDelta = 1.0f / 60.0f)
    {
        for (int i = 0; i < aFrames; ++i) scene->Step(aDelta);
    }

    std::unique_ptr<Scene> scene;
    Journal journal;
};

