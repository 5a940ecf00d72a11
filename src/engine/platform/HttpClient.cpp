/*
 * Runs each HTTP request as one blocking transfer on a curl handle made for that call. perform
 * checks the address, turns the request into curl options and lets curl drive three callbacks,
 * which share one Transfer on its stack. Headers go into the response, body bytes into the sink or
 * the response, and the progress callback may stop the transfer. A callback stops curl through its
 * return value and leaves a flag behind, from which perform chooses the error text afterwards.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine {
namespace {

bool globalInit() {
    // A static local is initialised once even when several threads arrive together, so curl's
    // global setup never runs twice. A failure is kept as well and not tried again.
    static bool ok = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    return ok;
}

// The pointers borrow perform's arguments and its local response, which is enough because curl
// calls back only while perform is blocked.
struct Transfer {
    const HttpClient::Progress* progress;
    const HttpClient::Sink* sink;
    HttpResponse* response;
    std::uint64_t maxBytes;
    std::uint64_t received = 0;
    bool tooLarge = false;
    bool aborted = false;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    t->received += n;
    // Tested before the piece is stored, so the body never grows past the limit: with a limit of
    // 100 and 90 bytes received, a piece of 20 is dropped whole. This also catches an answer that
    // never announced its size.
    if (t->maxBytes && t->received > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    if (*t->sink) {
        if (!(*t->sink)(data, n)) {
            t->aborted = true;
            return 0;
        }
    } else {
        t->response->body.append(data, n);
    }
    return n;
}

// curl passes one complete header line per call. "Content-Type: text/html" is stored as
// "content-type" and "text/html"; the lower-case name is what HttpResponse::header compares with.
// A line without a colon, such as the blank one ending the headers, is accepted but not stored.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string line(data, n);
    // A redirect starts a new set of headers: keep only the final answer's.
    if (line.rfind("HTTP/", 0) == 0) {
        t->response->headers.clear();
        return n;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) return n;
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string value = line.substr(colon + 1);
    const auto first = value.find_first_not_of(" \t");
    const auto last = value.find_last_not_of(" \t\r\n");
    // A value of nothing but blanks has no first position to cut from, so it becomes empty text.
    value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    t->response->headers.emplace_back(std::move(name), std::move(value));
    return n;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // An announced size over the limit ends the transfer early, without waiting for onBody to
    // count that far. An unknown size arrives as 0 and is left to onBody.
    if (t->maxBytes && total > 0 && std::uint64_t(total) > t->maxBytes) {
        t->tooLarge = true;
        return 1;
    }
    if (*t->progress && !(*t->progress)(std::uint64_t(now), std::uint64_t(std::max<curl_off_t>(total, 0)))) {
        t->aborted = true;
        return 1;
    }
    return 0;
}

} // namespace

std::string HttpResponse::header(const std::string& lowerName) const {
    for (const auto& [n, v] : headers)
        if (n == lowerName) return v;
    return {};
}

bool HttpClient::available() { return globalInit(); }

bool HttpClient::isFetchable(const std::string& url) {
    auto starts = [&](const char* p) {
        const std::size_t n = std::char_traits<char>::length(p);
        // An address equal to the bare scheme is refused too: something must follow it.
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

std::string HttpClient::escape(const std::string& text) {
    std::string out;
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += char(c);
        else {
            // Each remaining byte becomes two hex digits, high half first: a space, 0x20, gives
            // %20. The byte is unsigned, so both indexes stay within 0 to 15.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

HttpResponse HttpClient::perform(const HttpRequest& request, const Progress& progress, const Sink& sink) {
    HttpResponse response;
    if (!isFetchable(request.url)) {
        response.error = "not an http or https address";
        return response;
    }
    if (!globalInit()) {
        response.error = "the HTTP library could not start";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP library could not start";
        return response;
    }
    Transfer t{&progress, &sink, &response, request.maxBodyBytes};
    curl_slist* headers = nullptr;
    // curl copies each string into the list, so the temporary may go; the list itself must live
    // until the transfer has ended.
    for (const auto& [n, v] : request.headers) headers = curl_slist_append(headers, (n + ": " + v).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, request.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // For curl a timeout of 0 means its default here and no limit at all for the total time, so
    // both values are raised to at least 1 ms.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, request.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, request.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without SIGALRM: safe on worker threads
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Letterbloom");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps only this pointer, so the request's body must stay unchanged until the
        // transfer returns. The size is given separately, which lets a body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (!request.body.empty()) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        }
    }

    const CURLcode rc = curl_easy_perform(curl);
    // An answer such as 404 also arrives here as CURLE_OK, with its status and body kept. Only a
    // failed transfer takes the other branch, which drops a partly received body but leaves the
    // headers gathered so far.
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.status = 0;
        response.body.clear();
        // The flags come before curl's own text, which would report just a write error or an
        // aborted callback.
        if (t.tooLarge) response.error = "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        else if (t.aborted) {
            response.error = "cancelled";
            response.cancelled = true;
        } else response.error = curl_easy_strerror(rc);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

} // namespace engine
