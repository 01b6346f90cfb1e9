#include "SplashScene.h"

#include "DontDestroyObject.h"
#include "MainThread.h"
#include "Notification.h"
#include "game/ads/PopupGDPR.h"
#include "SoundManager.h"
#include "VibrationManager.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/services/ConfigIdsAds.h"
#include "game/services/FirebaseManager.h"
#include "game/shell/SceneNames.h"

namespace game::shell {

using ads::PopupGDPR;

namespace {

/// Above every scene, below the ad overlay (1000): the consent popup covers the splash and then the
/// home screen until it is answered.
constexpr int CONSENT_SORTING_ORDER = 500;

/// The kept root that holds the consent popup; made once per run.
engine::Weak<engine::Node>& ConsentRoot() {
    static engine::Weak<engine::Node> root;
    return root;
}

/// The consent popup in a root of its own that outlives the switch to the home scene, so that it
/// stays up until the player answers.
PopupGDPR& ConsentPopup() {
    if (engine::Node* kept = ConsentRoot().Get()) {
        if (auto* popup = kept->GetComponentInChildren<PopupGDPR>(true)) return *popup;
    }
    auto root = engine::Node::Create("ConsentCanvas");
    root->sortingOrder = CONSENT_SORTING_ORDER;
    root->AddComponent<engine::ui::CanvasScaler>().matchWidthOrHeight = 0.5f;
    PopupGDPR& popup = PopupGDPR::Build(*root);
    ConsentRoot() = engine::Weak<engine::Node>(&engine::Engine::Get().Scenes().AddKeptRoot(std::move(root)));
    return popup;
}

}  // namespace

void SplashScene::Build(engine::Node& root) {
    // The ad services read their identifiers when they are created with this scene.
    if (auto* resources = engine::Engine::Get().Services().resources) services::ConfigIdsAds::Load(*resources);

    root.AddComponent<engine::ui::CanvasScaler>().matchWidthOrHeight = 0.5f;
    auto& splash = root.CreateChild("imgSplash");
    splash.Stretch();
    auto& picture = splash.AddComponent<engine::ui::Image>();
    picture.sprite = "images/splash";
    picture.color = platform::Color::White();

    auto& title = root.CreateChild("txtTitle");
    title.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    title.SetSize({1000, 220});
    title.SetAnchoredPosition({0, 420});
    auto& titleText = title.AddComponent<engine::ui::Text>();
    titleText.text = "Tobrelin";
    titleText.fontSize = 150;
    titleText.bold = true;
    titleText.color = platform::Color::White();

    auto& tagline = root.CreateChild("txtTagline");
    tagline.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    tagline.SetSize({1000, 100});
    tagline.SetAnchoredPosition({0, 290});
    auto& taglineText = tagline.AddComponent<engine::ui::Text>();
    taglineText.text = "Guess it, act it, tilt it!";
    taglineText.fontSize = 52;
    taglineText.color = platform::Color::Rgb(0xFFD86B);

    root.CreateChild("DataUseInGame").AddComponent<content::DataUseInGame>();

    auto& services = root.CreateChild("DontDestroyObject");
    services.AddComponent<DontDestroyObject>();
    services.CreateChild("LanguageControl").AddComponent<language::LanguageControl>();
    services.CreateChild("FirebaseManager").AddComponent<services::FirebaseManager>();
    services.CreateChild("MainThread").AddComponent<MainThread>();
    auto& adsController = services.CreateChild("AdsController").AddComponent<ads::AdsController>();
    adsController.popupGDPR = &ConsentPopup();
    // The reminder holder outlives the splash: the ad start-up may begin long after it (the
    // consent answer), and it shows the holder two frames in.
    auto& notification = services.CreateChild("objNotification");
    notification.AddComponent<Notification>();
    notification.SetActive(false);
    adsController.objNotification = &notification;
    services.CreateChild("SoundManager").AddComponent<SoundManager>();
    services.CreateChild("VibrationManager").AddComponent<VibrationManager>();

    root.AddComponent<SplashScene>();
}

void SplashScene::Start() {
    if (content::DataUseInGame::instance) content::DataUseInGame::instance->LoadData();
    if (services::FirebaseManager::instance) services::FirebaseManager::instance->InitializeFirebase();
    count = 0.0f;
    isOutOfLoading = false;
    StartRoutine(LoadScene());
    Invoke("Load", MAX_SPLASH_SECONDS, [this] { Load(); });
    if (ads::AdsController::instance) ads::AdsController::instance->HideBannerAd();
}

engine::Routine SplashScene::LoadScene() {
    co_await engine::NextFrame{};
    asyncOperation = engine::Engine::Get().Scenes().LoadSceneAsync(SceneNames::HOME);
    asyncOperation->allowSceneActivation = false;
    while (!asyncOperation->isDone) {
        if (asyncOperation->progress < engine::AsyncSceneLoad::READY_PROGRESS) {
            // still loading
        } else if (isOutOfLoading) {
            asyncOperation->allowSceneActivation = true;
        } else if (count < READY_COUNT_SECONDS) {
            count += engine::Time::DeltaTime();
        } else if (!delayStarted_) {
            delayStarted_ = true;
            StartRoutine(DelayActive());
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine SplashScene::DelayActive() {
    co_await engine::WaitSeconds{DELAY_ACTIVE_SECONDS};
    asyncOperation->allowSceneActivation = true;
}

}  // namespace game::shell
