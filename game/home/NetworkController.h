#pragma once
// Whether the internet can be reached, by fetching one public page (the deployment setting
// networkCheckUrl). The page is judged by its status alone; its body is never read.
//
// Two kinds of test:
//   - the launch test: the first time a home screen starts in a launch, one request goes out in the
//     background; a failure shows the offline notice, a success does nothing;
//   - Check, run from the notice's button: a failure shows the notice again, a success hides it
//     and carries on as if the home screen's first-run language step had just been closed.
// Starting a test stops the one still waiting, so only the latest reports.

#include <string>

#include "engine/Instance.h"

namespace game::home {

class NetworkController : public engine::Instance<NetworkController, engine::InstanceRule::NewestReplaces> {
public:
    /// The launch test has been sent in this launch (a home screen shown again sends none).
    static inline bool launchTestSent = false;

    /// Stops a test that is still waiting and starts a new one (Check).
    void CheckNetwork();
    /// Stops a waiting test without a verdict.
    void StopCheck();
    /// A test is waiting for its reply.
    bool IsChecking() const { return checking_; }

protected:
    void Start() override;
    void OnDisable() override;

    /// The test page, or "" (with an error line) when the setting is not a plain http(s) address.
    static std::string CheckAddress();

private:
    engine::Routine Check();
    engine::Routine LaunchTest();
    /// Stops the waiting test, if any, and starts routine as the one test.
    void Begin(engine::Routine routine);

    engine::RoutineId routine_ = 0;
    bool checking_ = false;
};

}  // namespace game::home
