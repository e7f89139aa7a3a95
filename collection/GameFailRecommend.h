#pragma once

#include "engine/scene/Scene.h"

#include <string>

// The recommendation pop-up of a still-locked character, mount or pet; the
// kind tells its host and where its buttons lead back. Only its creation so far.
class GameFailRecommend : public engine::Layer {
public:
    // Null when the initialisation fails; the pop-up keeps one extra reference.
    static GameFailRecommend* createLayer(int kind);
    ~GameFailRecommend() override;
    bool init(int kind);
    std::string getClassName() const override { return "GameFailRecommend"; }
    void cleanup() override;

    int getKind() const { return kind_; }

private:
    int kind_ = 0;
    bool ownReference_ = false;
};
