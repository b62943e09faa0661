// NginxBalancer: the shipped nginx configuration (tools/score-service/deploy/nginx.conf)
// run by a test as its own child: the same file with the listening port, the instances'
// ports and the paths of a temporary prefix put in. Stopped by the destructor.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace harness {

class NginxBalancer {
public:
    NginxBalancer(const std::string& shippedConfig, const std::filesystem::path& dir, const std::vector<int>& ports,
                  int workers = 2)
        : workers_(workers)
    {
        std::filesystem::create_directories(dir);
        std::ifstream in(shippedConfig);
        std::stringstream text;
        text << in.rdbuf();
        std::string config = text.str();
        if (config.empty()) {
            error_ = "cannot read " + shippedConfig;
            return;
        }
        const std::string d = dir.string();
        // The free port may be taken between its pick and nginx's bind: pick again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            port_ = freePort();
            std::ofstream(dir / "nginx.conf") << configured(config, d, ports);
            std::filesystem::remove(dir / "nginx.pid");
            if (!process_.start({systemTool("nginx"), "-c", (dir / "nginx.conf").string(), "-p", d}, {},
                                d + "/nginx.out")) {
                error_ = "cannot start nginx";
                return;
            }
            // nginx writes its pid file once its sockets listen, or ends when it cannot.
            if (waitForFile(dir / "nginx.pid", 10000)) return;
            process_.stop(SIGTERM);
        }
        error_ = "nginx did not start, see " + d + "/error.log";
    }

    bool running() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int port() const { return port_; }

private:
    // The shipped file with this run's ports and paths.
    std::string configured(std::string config, const std::string& d, const std::vector<int>& ports) const
    {
        std::string servers;
        for (int port : ports) {
            servers += "        server 127.0.0.1:" + std::to_string(port) + " max_fails=1 fail_timeout=2s;\n";
        }
        config = std::regex_replace(config, std::regex("( *server 127\\.0\\.0\\.1:[0-9]+[^\\n]*\\n)+"), servers);
        config =
            std::regex_replace(config, std::regex("listen 8080;"), "listen 127.0.0.1:" + std::to_string(port_) + ";");
        config = std::regex_replace(config, std::regex("worker_processes auto;"),
                                    "worker_processes " + std::to_string(workers_) + ";");
        config = "daemon off;\npid " + d + "/nginx.pid;\nerror_log " + d + "/error.log warn;\n" + config;
        return std::regex_replace(config, std::regex("http \\{"),
                                  "http {\n    client_body_temp_path " + d + "/body;\n    proxy_temp_path " + d +
                                      "/proxy;\n" + "    fastcgi_temp_path " + d + "/fastcgi;\n    uwsgi_temp_path " +
                                      d + "/uwsgi;\n" + "    scgi_temp_path " + d + "/scgi;\n");
    }

    int workers_ = 2;
    std::string error_;
    int port_ = -1;
    ChildProcess process_;
};

}  // namespace harness
