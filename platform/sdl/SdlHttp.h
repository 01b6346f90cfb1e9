#pragma once
// HTTP GET with libcurl on one worker thread; completions go back to the main thread.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <curl/curl.h>

#include "platform/IDispatcher.h"
#include "platform/IHttp.h"
#include "platform/ILog.h"

namespace platform::sdl {

/// The web client's own limits, the same for every request: a server that never answers ends as
/// a failure instead of a wait without end.
struct HttpLimits {
    long connectTimeoutMs = 10'000;  ///< name lookup and connection
    long timeoutMs = 30'000;         ///< the whole request, redirects included
    /// Ceiling of a reply body for requests that ask for none of their own.
    size_t maxBodyBytes = 16u << 20;
};

/// Requests run one after another in the order asked. A reply with a status outside 2xx carries
/// the error "HTTP <status>". Shutdown (or the destructor) aborts the transfer in progress and drops
/// every pending request; from the moment it starts, no completion is posted any more.
class SdlHttp : public IHttp {
public:
    /// dispatcher runs the completions on the main thread; it must outlive this object.
    explicit SdlHttp(IDispatcher& dispatcher, ILog* log = nullptr, HttpLimits limits = HttpLimits());
    ~SdlHttp() override;
    /// Main thread. Stops the worker and returns once it has ended; later requests are dropped.
    /// Called before whatever the dispatcher posts into goes away. Safe to call again.
    void Shutdown();
    SdlHttp(const SdlHttp&) = delete;
    SdlHttp& operator=(const SdlHttp&) = delete;

    /// Thread-safe. onDone is posted to the dispatcher exactly once, unless shutdown comes first.
    void Request(const HttpRequest& request, std::function<void(const HttpResponse&)> onDone) override;

    static constexpr long MAX_REDIRECTS = 5;
    const HttpLimits& Limits() const { return limits_; }

private:
    struct Pending {
        HttpRequest request;
        std::function<void(const HttpResponse&)> onDone;
    };
    /// What the body callback of one transfer works on.
    struct Transfer {
        std::string body;
        size_t maxBodyBytes = 0;
        bool readBody = true;
        bool stoppedAtBody = false;  ///< ended on purpose where the body began (status only)
        bool tooLarge = false;
    };

    void Run();
    HttpResponse Perform(const HttpRequest& request);
    static size_t OnBody(char* data, size_t size, size_t count, void* transfer);

    IDispatcher& dispatcher_;
    ILog* log_;
    const HttpLimits limits_;
    CURLM* multi_ = nullptr;  ///< used by the worker only, except curl_multi_wakeup at shutdown
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;  ///< last member: starts once everything above is ready
};

}  // namespace platform::sdl
