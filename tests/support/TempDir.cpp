/*
 * Names a scratch folder after the process and current gtest test, then recreates it empty.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace testsupport {

std::filesystem::path freshTempDir(const std::string& prefix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix;
    name += '_';
    name += std::to_string(::getpid());
    name += '_';
    // Null when no test is running.
    name += test ? test->name() : "outside";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    // A second call with the same prefix in one test wipes the first call's folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace testsupport
