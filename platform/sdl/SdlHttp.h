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

/// Requests run one after another in the order asked. A reply with a status outside 2xx carries
/// the error "HTTP <status>". Shutdown (or the destructor) aborts the transfer in progress and drops
/// every pending request; from the moment it starts, no completion is posted any more.
class SdlHttp : public IHttp {
public:
    /// dispatcher runs the completions on the main thread; it must outlive this object.
    explicit SdlHttp(IDispatcher& dispatcher, ILog* log = nullptr);
    ~SdlHttp() override;
    /// Main thread. Stops the worker and returns once it has ended; later requests are dropped.
    /// Called before whatever the dispatcher posts into goes away. Safe to call again.
    void Shutdown();
    SdlHttp(const SdlHttp&) = delete;
    SdlHttp& operator=(const SdlHttp&) = delete;

    /// Thread-safe. onDone is posted to the dispatcher exactly once, unless shutdown comes first.
    void Get(const std::string& url, std::function<void(const HttpResponse&)> onDone) override;

    static constexpr long TIMEOUT_SECONDS = 10;
    static constexpr long MAX_REDIRECTS = 5;
    /// A reply body larger than this is cut off with an error instead of filling memory.
    static constexpr size_t MAX_BODY_BYTES = 16u << 20;

private:
    struct Request {
        std::string url;
        std::function<void(const HttpResponse&)> onDone;
    };

    void Run();
    HttpResponse Perform(const std::string& url);
    static size_t OnBody(char* data, size_t size, size_t count, void* body);

    IDispatcher& dispatcher_;
    ILog* log_;
    CURLM* multi_ = nullptr;  ///< used by the worker only, except curl_multi_wakeup at shutdown
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;  ///< last member: starts once everything above is ready
};

}  // namespace platform::sdl
