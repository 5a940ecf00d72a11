#pragma once
// An HTTP server on 127.0.0.1 (a free port) that a test starts and stops itself. It records
// every request and answers as the test tells it: a status, a body, headers, a delay.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackServer {
public:
    struct Seen {
        std::string method, path, query, body;
        httplib::Headers headers;
        std::string header(const std::string& name) const {
            auto it = headers.find(name);
            return it == headers.end() ? std::string() : it->second;
        }
    };
    // Decides the answer of one request (the default: 200 with an empty body).
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // On a free port, or on `port` (a test that brings a server up where one was down).
    explicit LoopbackServer(int port = 0) {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            Handler h;
            {
                std::lock_guard lock(mutex_);
                std::string query;
                for (const auto& [k, v] : req.params) query += (query.empty() ? "" : "&") + k + "=" + v;
                seen_.push_back({req.method, req.path, query, req.body, req.headers});
                h = handler_;
            }
            if (h) h(req, res);
        };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        if (port) {
            server_.bind_to_port("127.0.0.1", port);
            port_ = port;
        } else {
            port_ = server_.bind_to_any_port("127.0.0.1");
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void answer(Handler h) {
        std::lock_guard lock(mutex_);
        handler_ = std::move(h);
    }
    std::vector<Seen> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // Polls until `done` holds or `seconds` pass (the sender runs on its own thread).
    bool waitFor(const std::function<bool()>& done, double seconds = 5.0) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
    Handler handler_;
};

} // namespace testing_support
