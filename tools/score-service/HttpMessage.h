// HttpRequest and HttpReply: what the routes see of a request and give back, whatever
// server carries them. Header names are lower case.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct HttpRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // as sent, after '?'
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string peer;  // the client's address

    // The first value of header `name` (lower case), or empty.
    std::string header(const std::string& name) const
    {
        for (const auto& [key, value] : headers) {
            if (key == name) return value;
        }
        return std::string();
    }

    // The first value of query parameter `name`, percent-decoded, or empty.
    std::string param(const std::string& name) const
    {
        size_t at = 0;
        while (at <= query.size()) {
            size_t end = query.find('&', at);
            if (end == std::string::npos) end = query.size();
            const std::string item = query.substr(at, end - at);
            const size_t equals = item.find('=');
            if (decode(item.substr(0, equals)) == name) {
                return equals == std::string::npos ? std::string() : decode(item.substr(equals + 1));
            }
            at = end + 1;
        }
        return std::string();
    }

    static std::string decode(const std::string& text)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
                out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }

private:
    static int hex(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

struct HttpReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};
