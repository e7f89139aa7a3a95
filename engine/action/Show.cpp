#include "engine/action/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(float /*t*/) {
    if (target_) target_->setVisible(true);
}

} // namespace engine
