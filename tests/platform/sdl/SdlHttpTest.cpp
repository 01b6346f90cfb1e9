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
#include "support/LoopbackHttpServer.h"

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

namespace {

using testsupport::LoopbackHttpServer;

HttpResponse GetOne(SdlHttp& http, QueueDispatcher& dispatcher, const platform::HttpRequest& request,
                    std::chrono::seconds wait = 15s) {
    HttpResponse response;
    response.error = "no completion";
    http.Request(request, [&](const HttpResponse& r) { response = r; });
    dispatcher.RunWhenPosted(dispatcher.PostedCount() + 1, wait);
    return response;
}

platform::HttpRequest Req(const std::string& url, size_t maxBodyBytes = 0, bool readBody = true) {
    platform::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = maxBodyBytes;
    request.readBody = readBody;
    return request;
}

}  // namespace

TEST(SdlHttp, ARequestThatNeverGetsAnAnswerEndsAtTheLimitAndTheNextOneStillRuns) {
    // The game's client waits at most 10 s to connect and 30 s in all.
    EXPECT_EQ(platform::sdl::HttpLimits{}.connectTimeoutMs, 10'000);
    EXPECT_EQ(platform::sdl::HttpLimits{}.timeoutMs, 30'000);

    LoopbackHttpServer server([](const std::string& target, int) {
        if (target == "/silent") return LoopbackHttpServer::Reply{"", {}, true};
        return LoopbackHttpServer::Reply{LoopbackHttpServer::Response("200 OK", "fine")};
    });
    QueueDispatcher dispatcher;
    platform::sdl::HttpLimits limits;
    limits.connectTimeoutMs = 1000;
    limits.timeoutMs = 1200;
    SdlHttp http(dispatcher, nullptr, limits);
    std::vector<HttpResponse> responses;
    http.Get(server.Url("/silent"), [&](const HttpResponse& r) { responses.push_back(r); });
    http.Get(server.Url("/after"), [&](const HttpResponse& r) { responses.push_back(r); });
    ASSERT_TRUE(dispatcher.RunWhenPosted(2, 10s));
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_FALSE(responses[0].Ok());
    EXPECT_EQ(responses[0].status, 0);
    EXPECT_FALSE(responses[0].error.empty());
    EXPECT_TRUE(responses[1].Ok()) << responses[1].error;
    EXPECT_EQ(responses[1].body, "fine");
}

TEST(SdlHttp, ABodyOverTheRequestsCeilingFailsTheRequest) {
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                                "800\r\n" + std::string(0x800, 'c') + "\r\n0\r\n\r\n";
    LoopbackHttpServer server([&](const std::string& target, int) {
        if (target == "/chunked") return LoopbackHttpServer::Reply{chunked};
        const size_t bytes = std::stoul(target.substr(1));
        return LoopbackHttpServer::Reply{LoopbackHttpServer::Response("200 OK", std::string(bytes, 'b'))};
    });
    QueueDispatcher dispatcher;
    platform::sdl::HttpLimits limits;
    limits.maxBodyBytes = 1500;  // the ceiling of requests that name none
    SdlHttp http(dispatcher, nullptr, limits);
    struct Case {
        std::string target;
        size_t ceiling;
        bool ok;
    };
    const Case cases[] = {
        {"/1024", 1024, true},  {"/1025", 1024, false}, {"/chunked", 1024, false}, {"/chunked", 4096, true},
        {"/1500", 0, true},     {"/1501", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + " with a ceiling of " + std::to_string(c.ceiling));
        const HttpResponse response = GetOne(http, dispatcher, Req(server.Url(c.target), c.ceiling));
        EXPECT_EQ(response.Ok(), c.ok) << response.error;
        if (c.ok) {
            EXPECT_EQ(response.body.size(), c.target == "/chunked" ? 0x800 : std::stoul(c.target.substr(1)));
        } else {
            EXPECT_EQ(response.error, "reply larger than " + std::to_string(c.ceiling ? c.ceiling : 1500) + " bytes");
            EXPECT_TRUE(response.body.empty());
        }
    }
}

TEST(SdlHttp, AStatusOnlyRequestEndsWhereTheBodyBeginsAndIsJudgedByItsStatus) {
    LoopbackHttpServer server([](const std::string& target, int) {
        // A page that announces 100 MB and then never sends them: reading it would wait for ever.
        if (target == "/huge") {
            return LoopbackHttpServer::Reply{"HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n<html>", {}, true};
        }
        if (target == "/error") return LoopbackHttpServer::Reply{LoopbackHttpServer::Response("500 Oops", "broken")};
        if (target == "/moved") {
            return LoopbackHttpServer::Reply{LoopbackHttpServer::Response("302 Found", "go", "Location: /empty\r\n")};
        }
        return LoopbackHttpServer::Reply{LoopbackHttpServer::Response("204 No Content", "")};
    });
    QueueDispatcher dispatcher;
    SdlHttp http(dispatcher);
    const HttpResponse huge = GetOne(http, dispatcher, Req(server.Url("/huge"), 0, false), 8s);
    EXPECT_TRUE(huge.Ok()) << huge.error;
    EXPECT_EQ(huge.status, 200);
    EXPECT_TRUE(huge.body.empty());

    const HttpResponse error = GetOne(http, dispatcher, Req(server.Url("/error"), 0, false));
    EXPECT_EQ(error.status, 500);
    EXPECT_EQ(error.error, "HTTP 500");

    const HttpResponse moved = GetOne(http, dispatcher, Req(server.Url("/moved"), 0, false));
    EXPECT_TRUE(moved.Ok()) << moved.error;
    EXPECT_EQ(moved.status, 204);
}
