#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP request. Every request has a connect and a total time limit; only http and https
// addresses are fetched, redirects stay on those two schemes and are limited, and TLS peers
// are always verified.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // name, value
    std::string body;
    long connectTimeoutMs = 5000;
    long timeoutMs = 15000;
    long maxRedirects = 3;
    // A body larger than this ends the transfer as a failure (0: no limit).
    std::uint64_t maxBodyBytes = 16u << 20;
};

struct HttpResponse {
    // 0 when no answer came (refused, timed out, cancelled, refused address, body too large).
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    // Why the transfer failed, for logs; empty on an answer (whatever its status). Never holds
    // the address, whose query may carry keys.
    std::string error;
    bool cancelled = false;

    bool ok() const { return status >= 200 && status < 300; }
    // The first header of that (lower-case) name, or the empty text.
    std::string header(const std::string& lowerName) const;
};

// Blocking transfers through libcurl, for worker threads (never the main thread: a request
// may take up to its time limit). Thread-safe: each call uses its own handle.
class HttpClient {
public:
    // Called from the transfer's thread with bytes received so far and the expected total
    // (0 when unknown); return false to abort.
    using Progress = std::function<bool(std::uint64_t received, std::uint64_t total)>;
    // Receives the body in pieces instead of `HttpResponse::body`; return false to abort.
    using Sink = std::function<bool(const char* data, std::size_t size)>;

    static HttpResponse perform(const HttpRequest& request, const Progress& progress = {}, const Sink& sink = {});

    // Whether the HTTP library started (once per process).
    static bool available();
    // Whether `url` names an http or https address (the only ones fetched).
    static bool isFetchable(const std::string& url);
    // Percent-encodes a query value.
    static std::string escape(const std::string& text);
};

} // namespace engine
