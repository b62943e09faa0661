// Helpers for the action tests: a node in a running scene of the engine harness, frames of
// any length through the director's main loop, and Recorder, an interval action that
// records every call the engine makes on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace actiontest {

// Logs "start", "update <t>" and "stop" into a shared journal, under a name.
class Recorder : public engine::ActionInterval {
public:
    static Recorder* create(float duration, std::vector<std::string>* journal, std::string name)
    {
        auto* r = new Recorder();
        r->setDuration(duration);
        r->journal_ = journal;
        r->name_ = std::move(name);
        r->autorelease();
        return r;
    }
    Recorder* clone() const override { return create(getDuration(), journal_, name_); }
    Recorder* reverse() const override { return create(getDuration(), journal_, name_ + "'"); }
    void startWithTarget(engine::Node* target) override
    {
        engine::ActionInterval::startWithTarget(target);
        ++starts;
        updates.clear();
        journal_->push_back(name_ + " start");
    }
    void stop() override
    {
        ++stops;
        journal_->push_back(name_ + " stop");
        engine::ActionInterval::stop();
    }
    void update(float t) override
    {
        updates.push_back(t);
        journal_->push_back(name_ + " update");
    }

    std::vector<float> updates;  // since the last start
    int starts = 0;
    int stops = 0;

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

class ActionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        root_ = engine().runScene();
        node_ = engine::Node::create();
        root_->addChild(node_);
    }
    void TearDown() override
    {
        for (engine::Ref* object : kept_) object->release();
        kept_.clear();
        EngineFixture::TearDown();
    }

    // Keeps an object alive until the test ends, so it can be inspected after it finished.
    template <class T>
    T* keep(T* object)
    {
        object->retain();
        kept_.push_back(object);
        return object;
    }

    // One frame of `dt` seconds through the director's main loop.
    void frame(float dt) { engine().director()->mainLoop(dt); }
    // Frames of dt until `seconds` have passed (rounded to whole frames).
    void advance(float seconds, float dt = 1.0f / 60.0f)
    {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) frame(dt);
    }
    // Frames of dt until the node runs no action any more (bounded); returns the count.
    int runToEnd(float dt = 1.0f / 60.0f, int maxFrames = 100000)
    {
        int frames = 0;
        while (node_->getNumberOfRunningActions() > 0 && frames < maxFrames) {
            frame(dt);
            ++frames;
        }
        return frames;
    }

    engine::Scene* root_ = nullptr;
    engine::Node* node_ = nullptr;

private:
    std::vector<engine::Ref*> kept_;
};

}  // namespace actiontest
