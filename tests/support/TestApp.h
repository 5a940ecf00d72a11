#pragma once
// A fresh world per test: persistent folder in a temporary directory, seeded random source,
// fixed-step clock, the game's scenes registered, every singleton and slot reset.
#include "backends/headless/HeadlessBackend.h"
#include "engine/World.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace testing_support {

class TestApp {
public:
    explicit TestApp(double step = engine::HeadlessBackend::kDefaultStep, bool registerGameScenes = true);
    ~TestApp();

    engine::World& world() { return backend_->world(); }
    engine::HeadlessBackend& backend() { return *backend_; }
    const std::string& dataDir() const { return dataDir_; }
    // The older edition's data folder of this test (inside dataDir(); not created).
    std::string legacyDataDir() const;

    void step(int frames = 1) { backend_->runFrames(frames); }
    bool stepUntil(const std::function<bool()>& done, int maxFrames) { return backend_->runUntil(done, maxFrames); }
    void pressBack() { backend_->pressBack(); }
    // Loads a scene now (as the first scene of a run).
    void loadScene(const std::string& name);
    engine::Node* find(const std::string& path) { return world().find(path); }

    // Taps the node (press in one frame, release in the next, at the centre of its screen
    // rectangle) after any gesture still queued, and runs the frames it takes.
    void tap(const std::string& path);
    void tap(engine::Node& node);
    // Drags from one window pixel to another in `frames` moves and runs the frames it takes.
    void drag(engine::Vec2 from, engine::Vec2 to, int frames);
    // Stores the answers of the first-start prompts (policy accepted, a grown-up's age), as a
    // player who has started the game before has them: the startup then asks nothing.
    void answeredFirstStartPrompts();

private:
    std::string dataDir_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
};

// A fresh, empty temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace testing_support
