#include "collection/PetChangeRunLayer.h"

namespace {

// The selection frame's offset from the pressed slot button.
constexpr engine::Vec2 kRun{11, -2};

} // namespace

PetChangeRunLayer* PetChangeRunLayer::createLayer(int pet) { return BasicLayer::createLayer<PetChangeRunLayer>(pet); }

PetChangeRunLayer::PetChangeRunLayer() : PetSlotDialog(LayoutFile, {{"Button_TOPrun1", false, kRun}, {"Button_TOPrun2", false, kRun}, {"Button_TOPrun3", false, kRun}, {"Button_TOPrun4", false, kRun}}, false, false) {}
