#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace platform {

struct HttpResponse {
    int status = 0;          ///< HTTP status, 0 when no reply was received
    std::string body;
    std::string error;       ///< empty on success
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// One GET and what the caller needs of its reply. Time-outs are the client's own (connect and
/// whole request); a request can only ask for less of the body.
struct HttpRequest {
    std::string url;
    /// A body larger than this many bytes (after decoding) fails the request; 0 keeps the
    /// client's own ceiling.
    size_t maxBodyBytes = 0;
    /// false: the reply is judged by its status alone. The transfer ends when the body would
    /// begin and the response carries no body, so a large page costs nothing to test.
    bool readBody = true;
};

/// HTTP GET. The completion always runs on the main thread, during the frame's queue step.
class IHttp {
public:
    virtual ~IHttp() = default;
    virtual void Request(const HttpRequest& request, std::function<void(const HttpResponse&)> onDone) = 0;
    /// A plain GET of url with the client's defaults.
    void Get(const std::string& url, std::function<void(const HttpResponse&)> onDone) {
        HttpRequest request;
        request.url = url;
        Request(request, std::move(onDone));
    }
};

}  // namespace platform
