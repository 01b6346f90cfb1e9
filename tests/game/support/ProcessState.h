#pragma once
// The game keeps class-level state for the whole process, as on a phone; tests start each case from
// a fresh process's values.

#include "game/ads/AdsController.h"
#include "game/content/DataUseInGame.h"
#include "game/content/LocalizeLanguage.h"
#include "game/services/Config.h"
#include "engine/Instance.h"
#include "game/services/ManagerEvent.h"

namespace testsupport {

inline void ResetProcessState() {
    using game::content::DataUseInGame;
    DataUseInGame::gameData.reset();
    DataUseInGame::playTime = 0;
    DataUseInGame::currentTopic.clear();
    DataUseInGame::fromGameplay = false;
    for (auto& block : game::language::LocalizeLanguage::Shared().listLanguage) block.listInfo.clear();
    game::services::ManagerEvent::ClearEvent();
    engine::ResetInstances();
    using game::services::Config;
    Config::ACTIVE_INTER_ADS = true;
    Config::ENABLE_GMA_FLAG_GDPR = false;
    Config::ENABLE_INTER_BACK_POPUP = false;
    Config::FIRST_LOAD_ADS_DONE = false;
    Config::showInterOnPause = true;
    Config::currLevel = 0;
    game::ads::AdsController::ResetClassState();
}

}  // namespace testsupport
