#pragma once

#include "hero/HeroBulletLayer.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

class Bullet;

// The one parent of every bullet of a run. Every frame it lets the pets'
// bullets hit the boss, the boss's bullets hit the hero and the slay beams
// blow up monsters, then removes one spent bullet. Registered in Global's
// gameBullet from construction to destruction; the play layer adds it at
// z-order and tag 11.
class GameBullet : public engine::Node, public HeroBulletLayer {
public:
    static GameBullet* createGameBullet();
    GameBullet();
    ~GameBullet() override;

    std::string getClassName() const override { return "GameBullet"; }
    void update(float dt) override;

    void setBulletPause(bool pause);
    // Hides every bullet but the pets' shots and markers; the clean-up then
    // removes them, one a frame.
    void removeScreenAlBullet() override;
    // A pet's shot: the bullet at that point with that attack.
    void addBullet(int bulletImageId, int direction, const engine::Vec2& from, int atk) override;

    void hitBoss();
    void hitHero();
    void crazyBlastinghitEnemy();
    void checkScreenOut();

    // The bullets, in child order.
    std::vector<Bullet*> getBullets() const;
};
