// Shared set-up of the action layer's tests: a node in a running scene of the engine
// harness, frames of 1/60 s (or any length) through the director's main loop, and a
// journal that instant calls can write into.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace actiontest {

class ActionFixture : public testing_support::EngineFixture {
protected:
    static constexpr float kFrame = testing_support::EngineHarness::kFrame;

    void SetUp() override
    {
        EngineFixture::SetUp();
        scene_ = engine().runScene();
        node_ = addNode(engine::Vec2(0.0f, 0.0f));
    }

    engine::Node* addNode(const engine::Vec2& position)
    {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        scene_->addChild(node);
        return node;
    }

    // Frames of 1/60 s.
    void step(int frames = 1) { engine().step(frames); }
    // One frame of `dt` seconds.
    void frame(float dt) { engine().director()->mainLoop(dt); }
    // 1/60 s frames until `node` runs no action (bounded); returns the frames stepped.
    int runToEnd(engine::Node* node, int maxFrames = 100000)
    {
        int frames = 0;
        while (node->getNumberOfRunningActions() > 0 && frames < maxFrames) {
            step();
            ++frames;
        }
        return frames;
    }

    // An engine call that writes `what` into the journal.
    engine::CallFunc* note(const std::string& what)
    {
        return engine::CallFunc::create([this, what] { journal_.push_back(what); });
    }

    engine::Scene* scene_ = nullptr;
    engine::Node* node_ = nullptr;
    std::vector<std::string> journal_;
};

}  // namespace actiontest
