// Runs the runner program itself on a save folder, a script on its standard
// input, and reads what it printed: for host tests that need fresh processes.
#pragma once

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace programrun {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One run of the program; its standard output.
inline std::string run(const fs::path& work, const fs::path& save, long clock, long seed, const std::string& script) {
    fs::create_directories(work);
    fs::path in = work / "script.txt";
    fs::path out = work / "stdout.txt";
    fs::path err = work / "stderr.txt";
    std::ofstream(in, std::ios::binary) << script;
    std::vector<std::string> args = {RUNNER_PATH,        "--assets", std::string(GAME_SOURCE_DIR) + "/assets",
                                     "--save",           save.string(), "--seed", std::to_string(seed), "--clock",
                                     std::to_string(clock), "--script", "-"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&files);
    return readFile(out);
}

// server.json in the save folder: every server at that loopback port.
inline void writeServerConfig(const fs::path& save, int port) {
    fs::create_directories(save);
    const std::string p = std::to_string(port);
    std::ofstream(save / "server.json") << "{\"game\":{\"host\":\"127.0.0.1\",\"port\":" << p
                                        << "},\"statistics\":{\"host\":\"127.0.0.1\",\"port\":" << p
                                        << "},\"configuration\":{\"host\":\"127.0.0.1\",\"port\":" << p << "}}";
}

// The answers of the program, one block of "field" lines per inspect, in order:
// each block as name -> value.
inline std::vector<std::vector<std::pair<std::string, std::string>>> inspections(const std::string& out) {
    std::vector<std::vector<std::pair<std::string, std::string>>> all;
    std::istringstream lines(out);
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("field ", 0) != 0) {
            inside = false;
            continue;
        }
        if (!inside) all.emplace_back();
        inside = true;
        const size_t space = line.find(' ', 6);
        all.back().emplace_back(line.substr(6, space - 6), line.substr(space + 1));
    }
    return all;
}

inline std::string value(const std::vector<std::pair<std::string, std::string>>& block, const std::string& name) {
    for (const auto& [k, v] : block) {
        if (k == name) return v;
    }
    return "<missing>";
}

// The lines that start with prefix, in order.
inline std::vector<std::string> linesStarting(const std::string& out, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

} // namespace programrun
