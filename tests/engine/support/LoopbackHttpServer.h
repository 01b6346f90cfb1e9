#pragma once
// A small HTTP server of the tests' own on 127.0.0.1: a handler decides, per request, what to send
// back (a reply, a reply after a delay, or nothing at all while the connection is held open). It
// stops when it is destroyed or when its lifetime ends, whichever comes first, so no test waits on
// it for ever.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Reply {
        std::string raw;  ///< sent as is (see Response); "" sends nothing
        std::chrono::milliseconds delay{0};
        /// After raw, keep the connection open without a word until the server stops.
        bool hold = false;
    };
    /// Called on a connection's thread with the request target ("/path?query") and the number of
    /// the request (1 for the first).
    using Handler = std::function<Reply(const std::string& target, int number)>;

    explicit LoopbackHttpServer(Handler handler, std::chrono::seconds lifetime = std::chrono::seconds(30))
        : handler_(std::move(handler)), deadline_(std::chrono::steady_clock::now() + lifetime) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 16) == 0) {
            socklen_t size = sizeof address;
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
            port_ = ntohs(address.sin_port);
        }
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        acceptor_.join();
        std::vector<std::thread> clients;
        {
            std::lock_guard lock(mutex_);
            clients.swap(clients_);
        }
        for (auto& client : clients) client.join();
        close(fd_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(port_) + target;
    }
    /// Request targets in the order they arrived.
    std::vector<std::string> Targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    int Requests() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(targets_.size());
    }

    /// A whole HTTP/1.1 response that closes its connection.
    static std::string Response(const std::string& status, const std::string& body,
                                const std::string& headers = "") {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }

private:
    bool Running() const { return !stop_ && std::chrono::steady_clock::now() < deadline_; }

    void Accept() {
        while (Running()) {
            pollfd waiting{fd_, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard lock(mutex_);
            clients_.emplace_back([this, client] { Serve(client); });
        }
    }

    void Serve(int client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && Running()) {
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 50) <= 0) continue;
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        const size_t start = request.find(' ') + 1;
        const std::string target = start > 0 ? request.substr(start, request.find(' ', start) - start) : "";
        int number = 0;
        {
            std::lock_guard lock(mutex_);
            targets_.push_back(target);
            number = static_cast<int>(targets_.size());
        }
        const Reply reply = handler_(target, number);
        const auto sendAt = std::chrono::steady_clock::now() + reply.delay;
        while (Running() && std::chrono::steady_clock::now() < sendAt) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!reply.raw.empty() && Running()) send(client, reply.raw.data(), reply.raw.size(), MSG_NOSIGNAL);
        while (reply.hold && Running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        close(client);
    }

    Handler handler_;
    const std::chrono::steady_clock::time_point deadline_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::vector<std::thread> clients_;
    std::thread acceptor_;  ///< last: starts once everything above is ready
};

}  // namespace testsupport
