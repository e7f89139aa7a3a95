// inspect items: the item layer of the running run, then each item in child
// order.
#include "app/Global.h"
#include "course/GameProps.h"
#include "course/PropsSprite.h"
#include "tools/runner/InspectCommands.h"

#include <string>

namespace runner {

// Without an item layer it returns false before writing, as the inspect command needs. With a
// layer but no items, only the layer's own fields are printed.
bool inspectItems(FieldWriter& out) {
    GameProps* layer = Global::getInstance()->gameProps;
    if (!layer) return false;
    out.field("propsCount", layer->getPropsCount());
    out.field("propsX", layer->getPropsX());
    out.field("propsIndex", layer->getPropsIndex());
    out.field("isMore", layer->getIsMore());
    // The cast is needed: a size_t converts equally well to double, int and bool, so the call
    // would be ambiguous without it.
    out.field("mapLength", static_cast<int>(layer->getPropsTileIds().size()));
    out.field("magnet", layer->getMagnetActive());
    int i = 0;
    for (const PropsSprite* p : layer->getProps()) {
        // The prefix is the position in the list, not a lasting id. The third item's tile prints
        // as 2.tile.
        const std::string at = std::to_string(i++) + ".";
        // Taken once per item, so the four box fields describe one and the same rectangle.
        const engine::Rect box = p->getArmatrueBlockBox();
        out.field(at + "tile", p->getPropsTileId());
        out.field(at + "type", p->getPropsType());
        out.field(at + "x", p->getPositionX());
        out.field(at + "y", p->getPositionY());
        out.field(at + "boxX", box.origin.x);
        out.field(at + "boxY", box.origin.y);
        out.field(at + "boxWidth", box.size.width);
        out.field(at + "boxHeight", box.size.height);
        out.field(at + "present", p->getPropsVisible());
        out.field(at + "fly", p->getFlyState());
        out.field(at + "magnet", p->getMagnetState());
        out.field(at + "attracted", p->getAttracted());
        out.field(at + "gameOver", p->getGameOver());
    }
    return true;
}

} // namespace runner
