// assetgen <out-dir> [generator...]: writes the bundled sample data.
#include "tools/assets/AssetWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>

// Runs the chosen generators in turn through one shared writer; a failure is counted and the rest
// still run, so exit code 1 comes only after the whole list.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen <out-dir> [generator...]\n");
        return 2;
    }
    assetgen::AssetWriter writer(argv[1]);
    auto list = assetgen::generators();
    // Registrations are static objects in separate source files, whose construction order C++
    // leaves open; sorting by name fixes the run order.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int failures = 0;
    for (auto& [name, fn] : list) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) wanted = wanted || name == argv[i];
        if (!wanted) continue;
        if (!fn(writer)) {
            std::fprintf(stderr, "assetgen: %s failed\n", name.c_str());
            ++failures;
        } else {
            std::printf("assetgen: %s\n", name.c_str());
        }
    }
    return failures ? 1 : 0;
}
