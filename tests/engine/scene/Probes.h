// Test nodes and scenes that write their lifecycle calls and draws to a shared journal,
// and count how many of them are alive, so tests can check order and lifetime.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace probes {

using Journal = std::vector<std::string>;

template <class Base>
class Probe : public Base {
public:
    static int alive;

    static Probe* make(Journal* journal, const std::string& name)
    {
        return engine::finishCreate(new (std::nothrow) Probe(journal), [&](Probe* p) {
            p->setName(name);
            return p->init();
        });
    }
    ~Probe() override { --alive; }

    void onEnter() override { note("enter"); Base::onEnter(); }
    void onEnterTransitionDidFinish() override { note("enterDone"); Base::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { note("exitStart"); Base::onExitTransitionDidStart(); }
    void onExit() override { note("exit"); Base::onExit(); }
    void cleanup() override { note("cleanup"); Base::cleanup(); }
    void draw(engine::Renderer*, const engine::AffineTransform&, uint32_t) override
    {
        if (journal_) journal_->push_back(this->getName());
    }

private:
    explicit Probe(Journal* journal) : journal_(journal) { ++alive; }
    void note(const char* what)
    {
        if (journal_) journal_->push_back(this->getName() + "." + what);
    }

    Journal* journal_;
};

template <class Base>
int Probe<Base>::alive = 0;

using ProbeNode = Probe<engine::Node>;
using ProbeScene = Probe<engine::Scene>;

// The entries that contain `part`.
inline Journal filter(const Journal& journal, const std::string& part)
{
    Journal out;
    for (const std::string& line : journal) {
        if (line.find(part) != std::string::npos) out.push_back(line);
    }
    return out;
}

}  // namespace probes
