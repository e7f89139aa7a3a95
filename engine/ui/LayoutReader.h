#pragma once

#include <string>

namespace engine::ui {

class Widget;

// Builds widget trees from layout files (the format is in docs/layout-json.md).
class LayoutReader {
public:
    static constexpr int kVersion = 1;
    // Levels of nodes a layout may have, the root being the first; deeper
    // files fail to load, so a hostile one cannot exhaust the stack.
    static constexpr int kMaxDepth = 100;

    // Loads a layout by file name through FileUtils. The root comes back
    // autoreleased; null, with one log line naming the file and the place,
    // when the file is missing or unreadable, the JSON is broken, a node
    // has a wrong type or misses a required field, an image name leaves the
    // asset folders, or the nodes are nested deeper than kMaxDepth. A missing image only logs
    // its line: the widget keeps the size the file gives it.
    static Widget* load(const std::string& file);
    // The same from text in memory; source names it in log lines.
    static Widget* loadFromText(const std::string& text, const std::string& source);
};

} // namespace engine::ui
