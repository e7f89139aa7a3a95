#include "collection/PetChangeFlyLayer.h"

namespace {

// The selection frame's offset from the pressed slot button.
constexpr engine::Vec2 kFly{18, -9};

} // namespace

PetChangeFlyLayer* PetChangeFlyLayer::createLayer(int pet) { return BasicLayer::createLayer<PetChangeFlyLayer>(pet); }

PetChangeFlyLayer::PetChangeFlyLayer() : PetSlotDialog(LayoutFile, {{"Button_TOPfly1", true, kFly}, {"Button_TOPfly2", true, kFly}}, true, false) {}
