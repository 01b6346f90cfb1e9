/*
 * Answers requests from canned replies, recording each one first and passing the completion to the
 * dispatcher instead of calling it at once.
 */
#include "HeadlessDevices.h"

namespace platform::headless {

void HeadlessHttp::Request(const HttpRequest& request, std::function<void(const HttpResponse&)> onDone) {
    requested.push_back(request.url);
    requests.push_back(request);
    HttpResponse response = defaultResponse;
    // Being offline wins over a reply set for the same address.
    if (offline) {
        response = HttpResponse{0, "", "offline"};
    } else if (const auto it = replies.find(request.url); it != replies.end()) {
        response = it->second;
    }
    if (!request.readBody) {
        response.body.clear();
    } else if (request.maxBodyBytes > 0 && response.body.size() > request.maxBodyBytes) {
        response.body.clear();
        // The status stays as canned, but a non-empty error makes Ok() false.
        response.error = "reply larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    }
    // The response is captured by value, so changing replies later does not alter an answer
    // already queued.
    dispatcher_.Post([onDone = std::move(onDone), response] {
        if (onDone) onDone(response);
    });
}

}  // namespace platform::headless
