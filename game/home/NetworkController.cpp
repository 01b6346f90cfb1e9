#include "NetworkController.h"

#include "PopupSetting.h"
#include "game/home/SystemPanel.h"
#include "game/util/WebAddress.h"
#include "engine/Log.h"
#include "game/content/DataUseInGame.h"
#include "game/home/HomeController.h"
#include "game/services/ConfigIdsAds.h"
#include "game/services/ManagerEvent.h"

namespace game::home {

using services::EventCMD;
using services::ManagerEvent;
using util::WebAddress;


namespace {

/// The test request: the page's status decides, its body is never read.
platform::HttpRequest TestRequest(const std::string& address) {
    platform::HttpRequest request;
    request.url = address;
    request.readBody = false;
    return request;
}

}  // namespace

void NetworkController::OnDisable() {
    // Hiding the node stops its routines: no test is waiting any more.
    checking_ = false;
}

void NetworkController::Start() {
    if (launchTestSent) return;
    launchTestSent = true;
    Begin(LaunchTest());
}

std::string NetworkController::CheckAddress() {
    const std::string& address = services::ConfigIdsAds::networkCheckUrl;
    if (WebAddress::IsPlainUrl(address)) return address;
    engine::Log::Error("The network check page is not a plain http(s) address: '" + address + "'");
    return "";
}

void NetworkController::CheckNetwork() { Begin(Check()); }

void NetworkController::StopCheck() {
    StopRoutine(routine_);
    checking_ = false;
}

void NetworkController::Begin(engine::Routine routine) {
    StopCheck();
    // Set before the start: a test without a usable page ends inside StartRoutine.
    checking_ = true;
    routine_ = StartRoutine(std::move(routine));
}

engine::Routine NetworkController::LaunchTest() {
    const std::string address = CheckAddress();
    if (address.empty()) {
        // Without a page there is no verdict, and no reason to tell the player they are offline.
        checking_ = false;
        co_return;
    }
    const platform::HttpResponse response = co_await engine::WebGet(TestRequest(address));
    checking_ = false;
    if (response.Ok()) co_return;
    engine::Log::Info("No network: " + response.error);
    if (SystemPanel::instance) SystemPanel::instance->ShowNoNetwork(true);
}

engine::Routine NetworkController::Check() {
    const std::string address = CheckAddress();
    bool online = false;
    if (!address.empty()) {
        const platform::HttpResponse response = co_await engine::WebGet(TestRequest(address));
        online = response.Ok();
        if (!online) engine::Log::Info("No network: " + response.error);
    }
    checking_ = false;
    if (!online) {
        // The notice stays until a test succeeds.
        if (SystemPanel::instance) SystemPanel::instance->ShowNoNetwork(true);
        co_return;
    }
    engine::Log::Info("Have network");
    if (SystemPanel::instance) SystemPanel::instance->ShowNoNetwork(false);
    if (PopupSetting::instance) PopupSetting::instance->PostChangeLang();
    if (home::HomeController::instance) {
        home::HomeController::instance->ShowFirstLang(false);
        content::DataUseInGame::SaveData();
        ManagerEvent::RaiseEvent(EventCMD::EVENT_TRANSLATE);
    }
}

}  // namespace game::home
