// ServiceLog: the service's log, one JSON object a line (time, level, then the fields),
// written whole under a lock so lines of several threads never mix. Secrets are never
// given to it. Goes to stderr unless a file is set.
#pragma once

#include <cstdio>
#include <string>

class ServiceLog {
public:
    // Appends to `path` from now on; false when it cannot be opened (stderr is kept).
    static bool toFile(const std::string& path);

    static void info(const std::string& message);
    static void error(const std::string& message);
    // One request served: its id, method, path, status, peer and the time it took.
    static void request(const std::string& id, const std::string& method, const std::string& path, int status,
                        const std::string& peer, double milliseconds);

    // `text` as a JSON string literal, quotes included.
    static std::string quoted(const std::string& text);

private:
    static void write(const char* level, const std::string& fields);
};
