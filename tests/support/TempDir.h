#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh, empty folder for the running test, <temp>/<prefix>_<pid>_<test name>,
// so that tests run side by side never share one. The caller removes it.
std::filesystem::path freshTempDir(const std::string& prefix);

} // namespace testsupport
