/*
 * Runs each request as a blocking libcurl transfer on its own thread and hands the outcome back
 * through a shared HttpTask. Send registers the task and thread in one process-wide Workers
 * object, whose mutex guards the lists and the running count. The worker calls Run to fill the
 * response, then publishes done, posts the callback and lastly reports its own end; waiting and
 * cancelling rely on that order. Finished threads are joined later, by the next Send, by CancelAll
 * or at exit.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <thread>

#include "engine/core/Continuations.h"
#include "engine/services/ServiceSettings.h"

namespace sf {
namespace {

// Every worker is kept until it ends, so that CancelAll can wait for all of them and no
// thread outlives the process's static objects.
struct Workers {
    std::mutex mutex;
    std::condition_variable ended;
    std::list<std::thread> threads;
    // Ids of threads that have finished their work but are not joined yet; a worker cannot join
    // itself, so it leaves its id here for Reap.
    std::vector<std::thread::id> finished;
    // Weak, so this list can reach a task to cancel it without keeping its response in memory.
    std::vector<std::weak_ptr<HttpTask>> tasks;
    std::size_t running = 0;

    // At exit: whatever is still under way is aborted and waited for, as a thread left
    // running when its object goes would end the process.
    ~Workers() {
        std::unique_lock lock(mutex);
        for (auto& t : tasks) {
            if (auto task = t.lock()) task->Cancel();
        }
        // The wait gives up the mutex while it sleeps. Workers need it to lower the count, so
        // holding it throughout would block forever.
        ended.wait(lock, [this] { return running == 0; });
        for (auto& t : threads) {
            if (t.joinable()) t.join();
        }
    }

    // Joins the threads that have ended (called with the lock held).
    void Reap() {
        for (auto it = threads.begin(); it != threads.end();) {
            if (std::find(finished.begin(), finished.end(), it->get_id()) != finished.end()) {
                // Joining under the lock cannot deadlock: an id gets into finished only under this
                // same mutex, which its worker takes for the last time there.
                it->join();
                it = threads.erase(it);
            } else {
                ++it;
            }
        }
        finished.clear();
        std::erase_if(tasks, [](const std::weak_ptr<HttpTask>& t) { return t.expired(); });
    }
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

// Lives on Run's stack and is shared with both libcurl callbacks. The two flags record why a
// callback stopped the transfer, since libcurl's own code would only say that it was stopped.
struct Transfer {
    HttpTask* task = nullptr;
    std::string* body = nullptr;
    std::size_t limit = 0;
    bool tooLarge = false;
    bool cancelled = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never grows past the limit. With a limit of 10 and 8
    // bytes held, a chunk of 2 fits and a chunk of 3 fails.
    if (t->body->size() + n > t->limit) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->body->append(data, n);
    return n;
}

bool IsHttpUrl(const std::string& url) {
    auto starts = [&url](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

std::string HttpResponse::ErrorText() const {
    if (!error.empty()) return error;
    if (status >= 200 && status < 300) return {};
    return fmt::format("HTTP/1.1 {0}", status);
}

// 512 of 2048 bytes gives 0.25. An unknown total stays at 0 until done, which also avoids dividing
// by zero.
float HttpTask::progress() const {
    if (done()) return 1.0f;
    const std::size_t total = expected();
    if (total == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(received()) / static_cast<float>(total));
}

// Every path stores m_Response but leaves m_Done alone; the caller sets that afterwards, so a
// reader never sees a half-written response.
void Http::Run(const std::shared_ptr<HttpTask>& task, const HttpRequest& request) {
    HttpResponse response;
    // Only web addresses: a setting must not be able to make the client read local files or
    // speak other protocols.
    if (!IsHttpUrl(request.url)) {
        response.error = "not an http or https address";
        task->m_Response = std::move(response);
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP client could not start";
        task->m_Response = std::move(response);
        return;
    }
    Transfer transfer{task.get(), &response.body, request.maxResponseBytes};
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Redirects get their own protocol list, because the check on the first address says nothing
    // about where a server sends the client next.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for timeouts, which would not work properly with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caFile = ServiceSettings::Get("http.caFile");
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // libcurl takes whole milliseconds as a long: 15 seconds becomes 15000.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reporting is off by default; without this line the callback below would not run,
    // and neither the byte counts nor Cancel would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION,
                     +[](void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) -> int {
                         auto* t = static_cast<Transfer*>(user);
                         t->task->m_Expected.store(dlTotal > 0 ? static_cast<std::size_t>(dlTotal) : 0,
                                                   std::memory_order_relaxed);
                         t->task->m_Received.store(static_cast<std::size_t>(dlNow), std::memory_order_relaxed);
                         // Cancel only sets a flag, so the transfer stops at the next progress
                         // call, where a nonzero result makes libcurl abort.
                         if (t->task->m_Cancel.load(std::memory_order_relaxed)) {
                             t->cancelled = true;
                             return 1;
                         }
                         return 0;
                     });
    // Set explicitly because POSTFIELDS below would otherwise turn a PUT into a POST.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // A HEAD answer may announce a length but carries no body; without this libcurl would wait for
    // one.
    if (request.method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const bool sendsBody = !request.body.empty() || request.method == "POST" || request.method == "PUT";
    if (sendsBody) {
        // libcurl keeps this pointer without copying, so the request must outlive the transfer.
        // The explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (!request.userPassword.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(curl, CURLOPT_USERPWD, request.userPassword.c_str());
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) {
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    // libcurl would otherwise ask for "100-continue" on larger bodies and wait on servers that
    // never answer it.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(curl);
    // Success is tested first, so a cancel that comes too late leaves a complete answer intact. A
    // 404 also lands here, with its status set and error empty.
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        char* type = nullptr;
        // The string belongs to the curl handle, so it is copied before cleanup; it is null when
        // the server sent no content type.
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
    } else if (transfer.tooLarge) {
        response.error = fmt::format("the answer is larger than {0} bytes", request.maxResponseBytes);
    } else if (transfer.cancelled) {
        response.error = "cancelled";
    } else {
        response.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
    }
    // Drops a partial body after a failed transfer; the body of an HTTP error status is kept.
    if (!response.error.empty()) response.body.clear();
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    task->m_Response = std::move(response);
}

std::shared_ptr<HttpTask> Http::Send(HttpRequest request, Done done) {
    // Runs once, before the first worker starts; a failure is remembered and every later Send
    // fails the same way.
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    auto task = std::make_shared<HttpTask>();
    if (!initialised) {
        task->m_Response.error = "the HTTP client could not start";
        task->m_Done.store(true, std::memory_order_release);
        if (done) Continuations::Post([task, done] { done(task->response()); });
        return task;
    }
    Workers& workers = TheWorkers();
    // Held until the thread is in the list, so even a very quick worker cannot report its end
    // before it is registered.
    std::lock_guard lock(workers.mutex);
    workers.Reap();
    ++workers.running;
    workers.tasks.push_back(task);
    workers.threads.emplace_back([task, request = std::move(request), done = std::move(done)]() mutable {
        Run(task, request);
        // The release store pairs with the acquire in done(): whoever sees true also sees the
        // whole response, which is not written again.
        task->m_Done.store(true, std::memory_order_release);
        // Posted before the running count drops, so once WaitForAll returns, the callbacks of
        // those transfers are already queued.
        if (done) Continuations::Post([task, done = std::move(done)] { done(task->response()); });
        Workers& w = TheWorkers();
        std::lock_guard endLock(w.mutex);
        w.finished.push_back(std::this_thread::get_id());
        --w.running;
        w.ended.notify_all();
    });
    return task;
}

// A task can be done() and still be counted here for a moment, until its worker has posted the
// callback.
std::size_t Http::inFlight() {
    Workers& workers = TheWorkers();
    std::lock_guard lock(workers.mutex);
    return workers.running;
}

void Http::WaitForAll() {
    Workers& workers = TheWorkers();
    std::unique_lock lock(workers.mutex);
    workers.ended.wait(lock, [&workers] { return workers.running == 0; });
}

// A transfer that another thread starts during the wait is waited for but not cancelled, as the
// flags are set only once.
void Http::CancelAll() {
    Workers& workers = TheWorkers();
    std::unique_lock lock(workers.mutex);
    for (auto& t : workers.tasks) {
        if (auto task = t.lock()) task->Cancel();
    }
    workers.ended.wait(lock, [&workers] { return workers.running == 0; });
    workers.Reap();
}

std::string Http::Escape(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes above 127 give valid table indexes. A slash is 47: 47 >> 4 is 2 and
    // 47 & 15 is 15, giving "%2F".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Http::FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Even an empty first field leaves "=" in out, so the separator is never missed. Fields
        // a=1 and b="x y" give "a=1&b=x%20y".
        if (!out.empty()) out += '&';
        out += Escape(key);
        out += '=';
        out += Escape(value);
    }
    return out;
}

}  // namespace sf
