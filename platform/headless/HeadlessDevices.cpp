#include "HeadlessDevices.h"

namespace platform::headless {

void HeadlessHttp::Get(const std::string& url, std::function<void(const HttpResponse&)> onDone) {
    requested.push_back(url);
    HttpResponse response = defaultResponse;
    if (offline) {
        response = HttpResponse{0, "", "offline"};
    } else if (const auto it = replies.find(url); it != replies.end()) {
        response = it->second;
    }
    dispatcher_.Post([onDone = std::move(onDone), response] {
        if (onDone) onDone(response);
    });
}

}  // namespace platform::headless
