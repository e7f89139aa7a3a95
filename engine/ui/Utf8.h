#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine::ui {

// UTF-8 text split into characters. Bytes that do not form a valid sequence
// are dropped, so a half character never reaches a widget.
class Utf8 {
public:
    // The characters of the text, each as its own byte string.
    static std::vector<std::string> split(const std::string& text);
    static size_t length(const std::string& text);
    // The first count characters.
    static std::string prefix(const std::string& text, size_t count);
};

} // namespace engine::ui
