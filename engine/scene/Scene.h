#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the director runs. Sized to the visible area.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string getClassName() const override { return "Scene"; }
};

// A full-screen container; the base of screens and overlays.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getClassName() const override { return "Layer"; }
};

} // namespace engine
