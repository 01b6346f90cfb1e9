#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SdlHttp.h"

using platform::HttpResponse;
using platform::sdl::SdlHttp;
using namespace std::chrono_literals;

namespace {

/// Collects posted actions; the test runs them on its own thread, as the main-thread queue would.
class QueueDispatcher : public platform::IDispatcher {
public:
    void Post(std::function<void()> action) override {
        {
            std::lock_guard lock(mutex_);
            actions_.push_back(std::move(action));
            ++posted_;
        }
        posted.notify_all();
    }
    /// Waits until at least count actions were posted in all, then runs and removes the waiting ones.
    bool RunWhenPosted(int count, std::chrono::seconds timeout) {
        std::vector<std::function<void()>> ready;
        {
            std::unique_lock lock(mutex_);
            if (!posted.wait_for(lock, timeout, [&] { return posted_ >= count; })) return false;
            ready.swap(actions_);
        }
        for (auto& action : ready) action();
        return true;
    }
    int PostedCount() {
        std::lock_guard lock(mutex_);
        return posted_;
    }

private:
    std::mutex mutex_;
    std::condition_variable posted;
    std::vector<std::function<void()>> actions_;
    int posted_ = 0;
};

/// A listening socket on a free loopback port.
int ListenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return fd;
}

/// Serves canned replies by path on 127.0.0.1 to a bounded number of connections, then stops.
class LoopbackServer {
public:
    explicit LoopbackServer(std::map<std::string, std::string> replies, int connections)
        : replies_(std::move(replies)) {
        fd_ = ListenOnLoopback(port_);
        thread_ = std::thread([this, connections] { Serve(connections); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void Serve(int connections) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (connections > 0 && !stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd waiting{fd_, POLLIN, 0};
            if (poll(&waiting, 1, 100) <= 0) continue;
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            --connections;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            const size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            const auto found = replies_.find(path);
            const std::string reply = found != replies_.end() ? found->second : "HTTP/1.1 500 Oops\r\n\r\n";
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    std::map<std::string, std::string> replies_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::string Reply(const std::string& status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

}  // namespace

TEST(SdlHttp, RefusedConnectionCompletesOnceWithAnErrorThroughTheDispatcher) {
    int port = 0;
    const int fd = ListenOnLoopback(port);
    ASSERT_GE(fd, 0);
    close(fd);  // the port is now closed

    QueueDispatcher dispatcher;
    SdlHttp http(dispatcher);
    int calls = 0;
    HttpResponse response;
    std::thread::id callbackThread;
    http.Get("http://127.0.0.1:" + std::to_string(port) + "/words.json", [&](const HttpResponse& r) {
        ++calls;
        response = r;
        callbackThread = std::this_thread::get_id();
    });
    ASSERT_TRUE(dispatcher.RunWhenPosted(1, 15s));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
    EXPECT_FALSE(response.Ok());
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(dispatcher.PostedCount(), 1);
}

TEST(SdlHttp, RepliesFollowRedirectsAndReportHttpErrors) {
    LoopbackServer server({{"/old", Reply("302 Found", "", "Location: /flags.json\r\n")},
                           {"/flags.json", Reply("200 OK", "{\"ads\":true}")},
                           {"/gone", Reply("404 Not Found", "no")}},
                          3);
    QueueDispatcher dispatcher;
    SdlHttp http(dispatcher);
    std::vector<HttpResponse> responses;
    http.Get(server.Url("/old"), [&](const HttpResponse& r) { responses.push_back(r); });
    http.Get(server.Url("/gone"), [&](const HttpResponse& r) { responses.push_back(r); });
    ASSERT_TRUE(dispatcher.RunWhenPosted(2, 15s));
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_TRUE(responses[0].Ok()) << responses[0].error;
    EXPECT_EQ(responses[0].status, 200);
    EXPECT_EQ(responses[0].body, "{\"ads\":true}");
    EXPECT_EQ(responses[1].status, 404);
    EXPECT_EQ(responses[1].error, "HTTP 404");
    EXPECT_FALSE(responses[1].Ok());
}

TEST(SdlHttp, ShutdownAbortsTheTransferAndCallsNothingBack) {
    // A server that accepts the connection (the kernel does) but never answers.
    int port = 0;
    const int fd = ListenOnLoopback(port);
    ASSERT_GE(fd, 0);
    QueueDispatcher dispatcher;
    std::atomic<int> calls{0};
    const auto started = std::chrono::steady_clock::now();
    {
        SdlHttp http(dispatcher);
        for (int i = 0; i < 3; ++i) {
            http.Get("http://127.0.0.1:" + std::to_string(port) + "/slow", [&](const HttpResponse&) { ++calls; });
        }
        std::this_thread::sleep_for(300ms);  // the first request is waiting for a reply
    }
    const auto took = std::chrono::steady_clock::now() - started;
    close(fd);
    EXPECT_LT(took, 1500ms);  // the 300 ms above plus an interrupted wait, far from the 10 s timeout
    EXPECT_EQ(dispatcher.PostedCount(), 0);
    EXPECT_EQ(calls, 0);
}
