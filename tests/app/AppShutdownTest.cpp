// The app's end while its web worker is busy: nothing may reach the engine once it is going.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/App.h"

using namespace std::chrono_literals;

namespace {

/// A loopback listener; with answer set it replies "200 ok" to each request, otherwise the kernel
/// accepts the connections and nobody ever answers.
class Server {
public:
    explicit Server(bool answer) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 64);
        socklen_t size = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        if (answer) thread_ = std::thread([this] { Serve(); });
    }
    ~Server() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }
    int answered() const { return answered_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{fd_, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            char buffer[1024];
            std::string request;
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
            ++answered_;
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

/// The real app with its window backend (SDL's dummy video driver in tests), run to its end.
class AppShutdown : public ::testing::Test {
protected:
    AppShutdown() {
        dir_ = std::filesystem::temp_directory_path() / ("tobrelin-app-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "script.txt") << "wait 0.5\nquit\n";
    }
    ~AppShutdown() override { std::filesystem::remove_all(dir_); }

    std::unique_ptr<app::App> RunApp() {
        app::Options options;
        options.assetDir = TOBRELIN_TEST_ASSETS;
        options.dataDir = (dir_ / "data").string();
        options.logPath = (dir_ / "app.log").string();
        options.scriptPath = (dir_ / "script.txt").string();
        // The real web client, so requests reach the loopback servers (the script ends before the home
        // screen could ask for its reachability page).
        options.offline = false;
        auto application = std::make_unique<app::App>(options);
        EXPECT_EQ(application->Run(), app::EXIT_DONE);
        return application;
    }

    std::filesystem::path dir_;
};

}  // namespace

TEST_F(AppShutdown, ARequestThatNeverGetsAnAnswerDoesNotHoldTheExitAndCallsNothingBack) {
    Server silent(false);
    auto application = RunApp();
    ASSERT_NE(application->Services().http, nullptr);
    std::atomic<int> calls{0};
    application->Services().http->Get(silent.Url(), [&](const platform::HttpResponse&) { ++calls; });
    std::this_thread::sleep_for(200ms);  // connected and waiting for the reply
    const auto started = std::chrono::steady_clock::now();
    application.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << "far below the request's 10 s time-out";
    EXPECT_EQ(calls, 0);
}

TEST_F(AppShutdown, RepliesArrivingWhileTheAppEndsAreDroppedSafely) {
    // Replies come back as fast as the loopback serves them, so the worker is posting while the
    // engine is torn down; the sanitizer build reports any post into a freed engine.
    Server fast(true);
    for (int round = 0; round < 3; ++round) {
        auto application = RunApp();
        ASSERT_NE(application->Services().http, nullptr);
        for (int i = 0; i < 200; ++i) application->Services().http->Get(fast.Url(), [](const platform::HttpResponse&) {});
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        const int before = fast.answered();
        while (fast.answered() < before + 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        ASSERT_GE(fast.answered(), before + 3) << "the worker is busy answering when the app ends";
        application.reset();
    }
}
