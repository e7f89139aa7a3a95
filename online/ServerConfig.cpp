/*
 * Keeps host, port and scheme for three servers in parallel arrays indexed by the Server enum, and
 * joins them into URLs. The first getInstance call builds the object with defaults and then reads
 * the JSON file over them. Later changes come through setServer and setScheme, which apply the
 * same host, port and scheme rules as the file, or through reload, which discards them. Each of
 * these either takes its new values completely or leaves a consistent set in place.
 */
#include "online/ServerConfig.h"

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

// The order must follow the Server enum: the index picks the section in the file as well as the
// name in log lines.
const char* const kSectionNames[3] = {"game", "statistics", "configuration"};

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

bool isScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

// The dot is accepted for IPv6 addresses that end in an IPv4 part.
bool isHexOrColon(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

} // namespace

// The lambda runs once, on the first call, and the object is never deleted, so references to it
// stay valid until the process ends. The result of reload can be ignored here because a failed
// read leaves the defaults.
ServerConfig& ServerConfig::getInstance() {
    static ServerConfig* instance = [] {
        auto* config = new ServerConfig();
        config->reload();
        return config;
    }();
    return *instance;
}

ServerConfig::ServerConfig() { resetToDefaults(); }

void ServerConfig::resetToDefaults() {
    for (std::string& host : hosts_) host = kDefaultHost;
    for (std::string& scheme : schemes_) scheme = kDefaultScheme;
    ports_[Game] = kDefaultGamePort;
    ports_[Statistics] = kDefaultStatisticsPort;
    ports_[Configuration] = kDefaultConfigurationPort;
}

// A colon is accepted only inside brackets, so "name:8080" is refused and the port has to be given
// separately. 253 characters is the longest a DNS name can be in text form.
bool ServerConfig::isValidHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    if (host.front() == '[') {
        // A bracketed IPv6 address: "[::1]".
        if (host.size() < 4 || host.back() != ']') return false;
        for (size_t i = 1; i + 1 < host.size(); ++i) {
            if (!isHexOrColon(host[i])) return false;
        }
        return true;
    }
    for (char c : host) {
        if (!isNameChar(c)) return false;
    }
    return true;
}

bool ServerConfig::setServer(Server server, const std::string& host, int port) {
    // This check comes first because the server value indexes kSectionNames in the next log line
    // and the member arrays after it.
    if (server < Game || server > Configuration) {
        engine::log("ServerConfig: unknown server %d", static_cast<int>(server));
        return false;
    }
    // Host and port are judged together, so a good host with a bad port changes neither.
    if (!isValidHost(host) || port < 1 || port > 65535) {
        engine::log("ServerConfig: refusing host \"%s\" port %d for the %s server", host.c_str(), port,
                    kSectionNames[server]);
        return false;
    }
    hosts_[server] = host;
    ports_[server] = port;
    return true;
}

bool ServerConfig::setScheme(Server server, const std::string& scheme) {
    if (server < Game || server > Configuration) {
        engine::log("ServerConfig: unknown server %d", static_cast<int>(server));
        return false;
    }
    if (!isScheme(scheme)) {
        engine::log("ServerConfig: refusing scheme \"%s\" for the %s server", scheme.c_str(), kSectionNames[server]);
        return false;
    }
    schemes_[server] = scheme;
    return true;
}

std::string ServerConfig::url(Server server, const std::string& path) const {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a chain of operator+ here.
    std::string out = schemes_[server];
    out += "://";
    out += hosts_[server];
    const int ownPort = schemes_[server] == "https" ? 443 : 80;
    if (ports_[server] != ownPort) {
        out += ':';
        out += std::to_string(ports_[server]);
    }
    out += path;
    return out;
}

bool ServerConfig::reload() {
    // Resetting first means every early return below leaves the defaults, and values set earlier
    // through setServer or setScheme do not survive a reload.
    resetToDefaults();

    // The writable copy is the one a player's device or a tester can change.
    std::string path = engine::FileUtils::instance().getWritablePath() + kFileName;
    std::error_code ec;
    // The error_code overload reports a failure as false instead of throwing, so an unreadable
    // path is treated like a missing file and the search moves on to the assets.
    if (!std::filesystem::is_regular_file(path, ec)) {
        path = engine::FileUtils::instance().fullPathForFilename(kFileName);
        // Having no file at all is a normal case and counts as success.
        if (path.empty()) return true;
    }

    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::FileUtils::readFile(path, bytes, error)) {
        engine::log("ServerConfig: cannot read %s (%s); using the default servers", path.c_str(), error.c_str());
        return false;
    }
    std::string text(bytes.begin(), bytes.end());
    rapidjson::Document doc;
    // Iterative: a deeply nested file must not use up the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        engine::log("ServerConfig: %s is not valid JSON (%s at offset %zu); using the default servers", path.c_str(),
                    rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
        return false;
    }
    if (!doc.IsObject()) {
        engine::log("ServerConfig: %s is not a JSON object; using the default servers", path.c_str());
        return false;
    }

    // Check the whole file before taking any of it, so a half-right file
    // never mixes its values with the defaults.
    std::string hosts[3] = {hosts_[0], hosts_[1], hosts_[2]};
    int ports[3] = {ports_[0], ports_[1], ports_[2]};
    std::string schemes[3] = {schemes_[0], schemes_[1], schemes_[2]};
    for (int i = 0; i < 3; ++i) {
        auto section = doc.FindMember(kSectionNames[i]);
        if (section == doc.MemberEnd()) continue;
        const rapidjson::Value& value = section->value;
        const char* problem = nullptr;
        if (!value.IsObject()) {
            problem = "is not an object";
        } else {
            auto host = value.FindMember("host");
            auto port = value.FindMember("port");
            auto scheme = value.FindMember("scheme");
            if (host != value.MemberEnd()) {
                // Building the string with its explicit length keeps an embedded NUL visible to
                // isValidHost, which refuses it, where a plain C string would be cut short there.
                if (!host->value.IsString() ||
                    !isValidHost(std::string(host->value.GetString(), host->value.GetStringLength()))) {
                    problem = "has a host that is not a plain name or address";
                } else {
                    hosts[i].assign(host->value.GetString(), host->value.GetStringLength());
                }
            }
            // Once a problem is found the remaining fields are skipped, so the log names the first
            // one. IsInt has to be tested before GetInt, which requires an integer; "8080" in
            // quotes and 8080.0 are both refused.
            if (!problem && port != value.MemberEnd()) {
                if (!port->value.IsInt() || port->value.GetInt() < 1 || port->value.GetInt() > 65535) {
                    problem = "has a port that is not a number from 1 to 65535";
                } else {
                    ports[i] = port->value.GetInt();
                }
            }
            if (!problem && scheme != value.MemberEnd()) {
                if (!scheme->value.IsString() ||
                    !isScheme(std::string(scheme->value.GetString(), scheme->value.GetStringLength()))) {
                    problem = "has a scheme that is not \"http\" or \"https\"";
                } else {
                    schemes[i].assign(scheme->value.GetString(), scheme->value.GetStringLength());
                }
            }
        }
        if (problem) {
            engine::log("ServerConfig: in %s, \"%s\" %s; using the default servers", path.c_str(), kSectionNames[i],
                        problem);
            // Earlier sections are dropped as well: a valid "game" followed by a "statistics" with
            // port 0 leaves all three servers on their defaults.
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        hosts_[i] = hosts[i];
        ports_[i] = ports[i];
        schemes_[i] = schemes[i];
    }
    return true;
}
