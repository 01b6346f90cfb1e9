#include "platform/sdl/SdlHttp.h"

#include <curl/curl.h>

#include <utility>

#include "platform/sdl/SdlLog.h"

namespace platform::sdl {

SdlHttp::SdlHttp(IDispatcher& dispatcher, ILog* log) : dispatcher_(dispatcher), log_(log) {
    // curl_global_init is not thread-safe: done once, here on the constructing (main) thread.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (multi_ == nullptr) WriteLog(log_, LogLevel::Error, "curl could not start: every request will fail");
    worker_ = std::thread([this] { Run(); });
}

SdlHttp::~SdlHttp() {
    Shutdown();
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

void SdlHttp::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (multi_ != nullptr) curl_multi_wakeup(multi_);  // ends the wait of a transfer in progress at once
    if (worker_.joinable()) worker_.join();
}

void SdlHttp::Get(const std::string& url, std::function<void(const HttpResponse&)> onDone) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back({url, std::move(onDone)});
    }
    wake_.notify_one();
}

void SdlHttp::Run() {
    while (true) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResponse response = Perform(request.url);
        // Checked and posted under the lock, so nothing is posted once the destructor has begun.
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (request.onDone) {
            dispatcher_.Post([onDone = std::move(request.onDone), response = std::move(response)] { onDone(response); });
        }
    }
}

size_t SdlHttp::OnBody(char* data, size_t size, size_t count, void* body) {
    auto& text = *static_cast<std::string*>(body);
    const size_t bytes = size * count;
    if (text.size() + bytes > MAX_BODY_BYTES) return 0;  // curl fails the transfer with a write error
    text.append(data, bytes);
    return bytes;
}

HttpResponse SdlHttp::Perform(const std::string& url) {
    HttpResponse response;
    CURL* curl = multi_ != nullptr ? curl_easy_init() : nullptr;
    if (curl == nullptr) {
        response.error = "curl could not start";
        return response;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and a worker thread do not mix
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tobrelin");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &SdlHttp::OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);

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
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == curl) code = message->data.result;
            }
            break;
        }
        if (stopping_) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi_, curl);
    curl_easy_cleanup(curl);

    response.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        response.body.clear();
    } else if (status < 200 || status >= 300) {
        response.error = "HTTP " + std::to_string(status);
    }
    return response;
}

}  // namespace platform::sdl
