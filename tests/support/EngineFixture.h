// The engine test harness: boots a headless director (no renderer) with a chosen frame
// size and design resolution, steps time in fixed 1/60 s frames, drives input through the
// GL view's entry points as a backend would, captures the engine log, and gives every
// test a fresh writable directory (stored settings start empty). Tear-down resets the
// director, drops the file utilities and settings instances and the platform and
// language overrides.
//
//   class MyTest : public testing_support::EngineFixture {};
//   TEST_F(MyTest, Taps) { auto* scene = engine().runScene(); ...; engine().tap(button); }
//
// Or, with another frame size: testing_support::EngineHarness h({{1280, 720}, {800, 480},
// engine::ResolutionPolicy::FixedWidth});  Only one harness may live at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/GLView.h"
#include "support/TempDir.h"

namespace engine {
class Director;
class Node;
class Scene;
}  // namespace engine

namespace testing_support {

struct EngineConfig {
    engine::Size frameSize{800.0f, 480.0f};
    engine::Size designSize{800.0f, 480.0f};
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::FixedWidth;
};

class EngineHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit EngineHarness(const EngineConfig& config = EngineConfig());
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    engine::Director* director() const;
    engine::GLView* view() const;

    // Runs `scene` (a new empty one when null) as the first or replacing scene and steps
    // one frame, so it is running when this returns.
    engine::Scene* runScene(engine::Scene* scene = nullptr);

    // Whole frames of 1/60 s covering `seconds` (rounded, at least one).
    void advance(float seconds);
    void step(int frames = 1);

    // World (design) point at the centre of the node's content.
    static engine::Vec2 centreOf(const engine::Node* node);
    // Began and ended at the node's centre, then one frame.
    void tap(engine::Node* node);
    void tapAt(const engine::Vec2& worldPoint);
    // Began at the centre, moved and ended outside the node's box, then one frame.
    void pressAndSlideOff(engine::Node* node);
    // Queue single touch phases (world points) without stepping.
    void touchBegin(int id, const engine::Vec2& worldPoint);
    void touchMove(int id, const engine::Vec2& worldPoint);
    void touchEnd(int id, const engine::Vec2& worldPoint);
    // Key down / up, then one frame.
    void pressKey(engine::KeyCode key);
    void releaseKey(engine::KeyCode key);

    // Engine log lines since the harness started (or since clearLog).
    std::vector<std::string> logLines() const;
    bool logContains(const std::string& text) const;
    void clearLog();

    // A fresh directory, set as the file utilities' writable path; ends in "/".
    const std::string& writablePath() const { return writablePath_; }

private:
    struct LogCapture {
        mutable std::mutex mutex;
        std::vector<std::string> lines;
    };

    engine::Vec2 toFrame(const engine::Vec2& worldPoint) const;

    std::shared_ptr<LogCapture> log_;
    TempDir writable_;  // removed with everything in it when the harness goes
    std::string writablePath_;
    int nextTouchId_ = 1;
};

// A gtest fixture owning one harness; override engineConfig() for another frame.
class EngineFixture : public ::testing::Test {
protected:
    virtual EngineConfig engineConfig() const { return EngineConfig(); }
    void SetUp() override { engine_ = std::make_unique<EngineHarness>(engineConfig()); }
    void TearDown() override { engine_.reset(); }

    EngineHarness& engine() { return *engine_; }

private:
    std::unique_ptr<EngineHarness> engine_;
};

}  // namespace testing_support
