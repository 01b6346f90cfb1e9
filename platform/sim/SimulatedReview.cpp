/*
 * Review requests are counted, queued and answered together by Tick.
 */
#include "SimulatedReview.h"

namespace platform::sim {

void SimulatedReview::RequestReview(std::function<void(bool)> onDone) {
    ++requestCount;
    pending_.push_back(std::move(onDone));
}

void SimulatedReview::Tick() {
    std::vector<std::function<void(bool)>> run;
    // Swapping first leaves requests made inside a callback for the following Tick and keeps the
    // loop's vector unchanged.
    run.swap(pending_);
    for (auto& done : run) {
        if (done) done(succeed);
    }
}

}  // namespace platform::sim
