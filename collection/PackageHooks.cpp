/*
 * Holds one process-wide set of hooks: set replaces all of them, get reads it.
 */
#include "collection/PackageHooks.h"

#include <utility>

namespace {

PackageHooks& hooks() {
    static PackageHooks registered;
    return registered;
}

} // namespace

void PackageHooks::set(PackageHooks value) { hooks() = std::move(value); }

const PackageHooks& PackageHooks::get() { return hooks(); }
