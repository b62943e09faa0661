// Scene: the root of a tree the director runs. It covers the visible size and sits at the
// origin of the design area.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
