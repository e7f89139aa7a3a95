#pragma once

#include <string>

// Where the three game servers live. Read from "server.json" (the copy in the
// writable folder wins over the one among the assets); anything missing or
// broken falls back to this machine, so the game runs without any server.
class ServerConfig {
public:
    enum Server { Game = 0, Statistics = 1, Configuration = 2 };

    static constexpr const char* kFileName = "server.json";
    static constexpr const char* kDefaultHost = "127.0.0.1";
    // The servers speak plain http unless a setting says "https".
    static constexpr const char* kDefaultScheme = "http";
    static constexpr int kDefaultGamePort = 8080;
    static constexpr int kDefaultStatisticsPort = 8081;
    static constexpr int kDefaultConfigurationPort = 8090;

    // Loaded from the file on first use.
    static ServerConfig& getInstance();

    // Back to the defaults, then reads the file again. False (one log line,
    // defaults kept) when the file is there but cannot be used; true when it
    // was read or when there is none.
    bool reload();
    // Back to the defaults.
    void resetToDefaults();

    // False (one log line, nothing changed) for a host that is not a plain
    // name or address, or a port outside 1..65535.
    bool setServer(Server server, const std::string& host, int port);

    // False (one log line, nothing changed) for anything but "http" and "https".
    bool setScheme(Server server, const std::string& scheme);

    const std::string& getHost(Server server) const { return hosts_[server]; }
    int getPort(Server server) const { return ports_[server]; }
    const std::string& getScheme(Server server) const { return schemes_[server]; }
    // "scheme://host" plus ":port" unless it is the scheme's own (80, 443), then the path.
    std::string url(Server server, const std::string& path) const;

    // Host names and addresses only: letters, digits, '.', '-', '_' and IPv6
    // brackets, so a setting can never add a path, user or query to a URL.
    static bool isValidHost(const std::string& host);

private:
    ServerConfig();

    std::string hosts_[3];
    int ports_[3];
    std::string schemes_[3];
};
