/*
 * Cross-casts a scene node to RunHud; null when it isn't one.
 */
#include "run/RunHud.h"

#include "engine/scene/Node.h"

RunHud* RunHud::of(engine::Node* node) { return dynamic_cast<RunHud*>(node); }
