// HTTP(S) on libcurl. Every transfer runs on a worker thread of its own; the main thread
// either polls the task (a routine: co_await WaitUntil([t = task.get()] { return t->done(); }),
// a plain pointer, as g++ 12 may destroy a captured shared pointer twice) or gets the `done`
// callback, which runs on the main thread through Continuations. TLS peers and host names are
// always verified, against the system's certificates or the CA file the setting "http.caFile"
// names. Nothing of a request's body or credentials is logged here.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sf {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;                          // sent as raw bytes when not empty (or the method is POST/PUT)
    std::string userPassword;                  // "user:password" for basic authentication; never logged
    double timeoutSeconds = 15;                // the whole transfer
    double connectTimeoutSeconds = 5;
    std::size_t maxResponseBytes = 4u << 20;   // more than this fails the transfer
};

struct HttpResponse {
    long status = 0;         // the HTTP status; 0 when no answer came
    std::string body;
    std::string contentType;
    std::string error;       // why no answer came (timeout, refused, TLS, too large); empty otherwise
    // An answer came and it was 2xx.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    // For a log line: the transport error, or "HTTP/1.1 500" style for a non-2xx answer; empty when ok.
    std::string ErrorText() const;
};

class HttpTask {
public:
    bool done() const { return m_Done.load(std::memory_order_acquire); }
    // Bytes of the response body so far, and the total the server announced (0: not known).
    std::size_t received() const { return m_Received.load(std::memory_order_relaxed); }
    std::size_t expected() const { return m_Expected.load(std::memory_order_relaxed); }
    // 0 to 1 while downloading (0 until the size is known), 1 once done.
    float progress() const;
    // Valid once done().
    const HttpResponse& response() const { return m_Response; }
    // Aborts the transfer; it ends with the error "cancelled".
    void Cancel() { m_Cancel.store(true, std::memory_order_relaxed); }

private:
    friend class Http;
    HttpResponse m_Response;
    std::atomic<bool> m_Done{false};
    std::atomic<bool> m_Cancel{false};
    std::atomic<std::size_t> m_Received{0};
    std::atomic<std::size_t> m_Expected{0};
};

class Http {
public:
    using Done = std::function<void(const HttpResponse&)>;
    // Starts the transfer at once on a worker thread. `done`, when given, runs on the main
    // thread (through Continuations) after the transfer ends, whatever its outcome.
    static std::shared_ptr<HttpTask> Send(HttpRequest request, Done done = {});

    // application/x-www-form-urlencoded, the fields in the order given.
    static std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);
    // Percent-encodes everything but unreserved characters (for a path segment or a form value).
    static std::string Escape(std::string_view text);

    // Transfers not yet ended.
    static std::size_t inFlight();
    // Waits until no transfer is in flight (each ends by its own timeout at the latest). A run
    // on a fixed frame time calls it before each frame, so that where an answer lands in game
    // time does not depend on how fast the machine or the network is.
    static void WaitForAll();
    // Aborts every transfer and waits for the workers to end (the process is going down).
    static void CancelAll();

private:
    static void Run(const std::shared_ptr<HttpTask>& task, const HttpRequest& request);
};

}  // namespace sf
