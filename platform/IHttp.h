#pragma once
#include <functional>
#include <string>

namespace platform {

struct HttpResponse {
    int status = 0;          ///< HTTP status, 0 when no reply was received
    std::string body;
    std::string error;       ///< empty on success
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// HTTP GET. The completion always runs on the main thread, during the frame's queue step.
class IHttp {
public:
    virtual ~IHttp() = default;
    virtual void Get(const std::string& url, std::function<void(const HttpResponse&)> onDone) = 0;
};

}  // namespace platform
