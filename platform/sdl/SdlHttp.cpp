/*
 * Runs HTTP GET requests one after another on a worker thread and posts each result to the
 * dispatcher. Request queues the work, Run takes it in order, and Perform carries it out through
 * curl with OnBody collecting the reply. mutex_ guards the queue and orders each post against
 * shutdown. Once stopping_ is set, queued requests are dropped and their callbacks are not posted.
 */
#include "platform/sdl/SdlHttp.h"

#include <curl/curl.h>

#include <utility>

#include "platform/sdl/SdlLog.h"

namespace platform::sdl {

SdlHttp::SdlHttp(IDispatcher& dispatcher, ILog* log, HttpLimits limits)
    : dispatcher_(dispatcher), log_(log), limits_(limits) {
    // curl_global_init is not thread-safe: done once, here on the constructing (main) thread.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (multi_ == nullptr) WriteLog(log_, LogLevel::Error, "curl could not start: every request will fail");
    worker_ = std::thread([this] { Run(); });
}

SdlHttp::~SdlHttp() {
    Shutdown();
    // Shutdown has joined the worker by now, so nothing is using the handle any more.
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

void SdlHttp::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock and before the wake-ups, so the worker cannot check the flag, miss
        // the change and then sleep through the notification.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (multi_ != nullptr) curl_multi_wakeup(multi_);  // ends the wait of a transfer in progress at once
    if (worker_.joinable()) worker_.join();
}

void SdlHttp::Request(const HttpRequest& request, std::function<void(const HttpResponse&)> onDone) {
    {
        std::lock_guard lock(mutex_);
        // A request made after shutdown began is dropped without calling onDone.
        if (stopping_) return;
        queue_.push_back({request, std::move(onDone)});
    }
    wake_.notify_one();
}

void SdlHttp::Run() {
    while (true) {
        Pending request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so Request and Shutdown are not held up by a slow transfer.
        HttpResponse response = Perform(request.request);
        // Checked and posted under the lock, so nothing is posted once the destructor has begun.
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (request.onDone) {
            dispatcher_.Post([onDone = std::move(request.onDone), response = std::move(response)] { onDone(response); });
        }
    }
}

// curl calls this for each piece of the body, and one reply may arrive in many pieces.
size_t SdlHttp::OnBody(char* data, size_t size, size_t count, void* transfer) {
    auto& t = *static_cast<Transfer*>(transfer);
    const size_t bytes = size * count;
    // Returning less than given makes curl end the transfer with a write error.
    if (!t.readBody) {
        t.stoppedAtBody = true;
        return 0;
    }
    // Compared by subtraction so the sum cannot overflow; body never exceeds the limit, so the
    // difference cannot wrap either. With a limit of 100 and 80 held, a piece of 30 is refused
    // because 30 > 20.
    if (bytes > t.maxBodyBytes - t.body.size()) {
        t.tooLarge = true;
        return 0;
    }
    t.body.append(data, bytes);
    return bytes;
}

HttpResponse SdlHttp::Perform(const HttpRequest& request) {
    HttpResponse response;
    CURL* curl = multi_ != nullptr ? curl_easy_init() : nullptr;
    if (curl == nullptr) {
        response.error = "curl could not start";
        return response;
    }
    Transfer transfer;
    transfer.readBody = request.readBody;
    // A request limit of 0 means the default from limits_.
    transfer.maxBodyBytes = request.maxBodyBytes > 0 ? request.maxBodyBytes : limits_.maxBodyBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and a worker thread do not mix
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tobrelin");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &SdlHttp::OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);

    // Driven through the multi interface only so that shutdown can interrupt the wait
    // (curl_multi_wakeup); one transfer at a time, as with curl_easy_perform.
    CURLcode code = CURLE_OK;
    curl_multi_add_handle(multi_, curl);
    while (true) {
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            // The transfer's own result arrives as a message; curl_multi_perform reports only
            // trouble with the multi handle.
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == curl) code = message->data.result;
            }
            break;
        }
        if (stopping_) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Sleeps until there is network activity, a wake-up or one second has passed. A wake-up
        // sent just before this call still ends it at once, so shutdown is not missed between the
        // check and the wait.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The handle must leave multi_ before it is cleaned up, and the status has to be read before
    // that.
    curl_multi_remove_handle(multi_, curl);
    curl_easy_cleanup(curl);

    response.status = static_cast<int>(status);
    if (code == CURLE_WRITE_ERROR && transfer.stoppedAtBody) code = CURLE_OK;  // status only: done
    // Tested first because refusing the data also leaves a write error in code, whose text would
    // hide the real reason.
    if (transfer.tooLarge) {
        response.error = "reply larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    } else if (status < 200 || status >= 300) {
        response.error = "HTTP " + std::to_string(status);
    }
    // A failed request carries no body, not even the error page of a 404.
    if (response.error.empty()) response.body = std::move(transfer.body);
    return response;
}

}  // namespace platform::sdl
