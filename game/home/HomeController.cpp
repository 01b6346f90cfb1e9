#include "HomeController.h"

#include "CardDetail.h"
#include "CardItem.h"
#include "CreatePanel.h"
#include "game/widgets/JustButton.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/ContentSizeFitter.h"
#include "game/ads/AdsController.h"
#include "game/content/DataUseInGame.h"
#include "game/services/ManagerEvent.h"
#include "game/home/FirstLanguagePopup.h"
#include "game/home/PopupSetting.h"
#include "game/shell/RatePopup.h"

namespace game::home {


using content::DataUseInGame;

void HomeController::Start() {
    engine::Screen::SetOrientation(engine::Orientation::Portrait);
    if (btnCloseHowTo) btnCloseHowTo->onClick.AddListener([this] { CloseHowTo(); });
    if (btnCustom) btnCustom->onClick.AddListener([this] { CustomClick(); });
    if (btnSetting) btnSetting->onClick.AddListener([this] { ShowSetting(true); });
    if (btnFirstTab) btnFirstTab->onClick.AddListener([this] { SelectTab(1); });
    if (btnSecondTab) btnSecondTab->onClick.AddListener([this] { SelectTab(2); });

    SetInforCard();
    content::GameData& data = DataUseInGame::Data();
    if (data.firstOpenGame && firstLangPopup) firstLangPopup->GetNode().SetActive(true);
    if (data.playTimeCount >= 3 && !data.isShowed && DataUseInGame::fromGameplay) {
        data.isShowed = true;
        DataUseInGame::SaveData();
        ShowRate();
    }
    if (nMainContent) {
        engine::Weak<engine::Node> content(nMainContent);
        engine::Engine::Get().Tweens().Scale(*nMainContent, PULSE_SCALE, PULSE_LEG_SECONDS).OnComplete([content] {
            if (content) engine::Engine::Get().Tweens().Scale(*content.Get(), 1.0f, PULSE_LEG_SECONDS);
        });
    }
    SelectTab(1);
    if (ads::AdsController::instance) ads::AdsController::instance->ActiveResetBannerCollap();
}

void HomeController::SelectTab(int tab) {
    const bool first = tab == 1;
    if (btnFirstTab) btnFirstTab->interactable = !first;
    if (btnSecondTab) btnSecondTab->interactable = first;
    if (coverLeft) coverLeft->SetActive(!first);
    if (coverRight) coverRight->SetActive(first);
    if (firstTabContent) firstTabContent->SetActive(first);
    if (secondTabContent) secondTabContent->SetActive(!first);
}

void HomeController::SetInforCard() {
    const auto& decks = DataUseInGame::Data().listWordData;
    for (size_t i = 0; i < listCard.size(); ++i) {
        // Fewer content decks than slots is not supported; the extra slots stay as they are.
        if (i >= decks.size() || i >= listSpriteCard.size()) break;
        listCard[i]->SetInfo(listSpriteCard[i], decks[i]);
    }
    const auto& custom = DataUseInGame::Data().listCustomData;
    if (!custom.empty() && customCardParent) {
        listCustomCard.ReturnAll();
        for (const auto& deck : custom) {
            CardItem* card = listCustomCard.Take(*customCardParent);
            if (!card) continue;
            card->SetInfoCustomCard(deck);
            card->GetNode().SetActive(true);
        }
        if (btnCustom) btnCustom->GetNode().SetSiblingIndex(customCardParent->ChildCount() + 1);
    }
    if (!DataUseInGame::Data().listFavoriteCard.empty()) ReArrangeCard();
}

void HomeController::ReArrangeCard() {
    std::vector<std::pair<std::string, content::WordData>> ordered;
    ordered.reserve(listCard.size());
    for (CardItem* card : listCard) {
        if (card->isFavoriteCard) ordered.emplace_back(card->coverSprite, card->cardData);
    }
    for (CardItem* card : listCard) {
        if (!card->isFavoriteCard) ordered.emplace_back(card->coverSprite, card->cardData);
    }
    for (size_t i = 0; i < listCard.size() && i < ordered.size(); ++i) listCard[i]->SetInfo(ordered[i].first, ordered[i].second);
}

void HomeController::ShowDetail(platform::Vec2 worldPosition, const std::string& sprite, const content::WordData& data,
                                const content::CustomCardData& customData, bool isCustomCard) {
    // A deck tapped while the last one is still flying back: that close ends here, on its own card,
    // so that its end does not land on this opening.
    EndRunningClose();
    zoomPos = worldPosition;
    if (!imgCardDetail || !cardDetail) return;
    imgCardDetail->GetNode().SetWorldPosition(worldPosition);
    imgCardDetail->GetNode().SetActive(true);
    cardDetail->GetNode().SetActive(true);
    if (isCustomCard) {
        imgCardDetail->isCustomCard = true;
        imgCardDetail->SetInfoCustomCard(customData);
        cardDetail->SetInfo(customData.cardData, worldPosition, true);
    } else {
        imgCardDetail->isCustomCard = false;
        imgCardDetail->SetInfo(sprite, data);
        cardDetail->SetInfo(data, worldPosition, false);
    }
    if (imgCardDetail->rectCard) {
        engine::Engine::Get().Tweens().AnchorMove(*imgCardDetail->rectCard, DETAIL_CARD_POSITION, DETAIL_CARD_SECONDS);
    }
}

void HomeController::CloseDetail() {
    // A second tap on close while the first close runs changes nothing: both go to the same place.
    if (!cardDetail || !imgCardDetail || closing_) return;
    closing_ = true;
    closingCard_ = selectedCard;
    auto& tweens = engine::Engine::Get().Tweens();
    engine::Node* center = cardDetail->nCenter;
    if (center) closeScaleTween_ = tweens.Scale(*center, 0.0f, CLOSE_SCALE_SECONDS);
    closeCardTween_ = tweens.Move(imgCardDetail->GetNode(), zoomPos, CLOSE_CARD_SECONDS).BoundTo(*this).OnComplete([this] {
        closing_ = false;
        EndCloseOfCard(closingCard_.Get());
    });
    if (center) {
        closeMoveTween_ = tweens.Move(*center, zoomPos, CLOSE_SCALE_SECONDS).BoundTo(*this).OnComplete([this] {
            EndCloseOfPanel();
        });
    } else {
        EndCloseOfPanel();
    }
}

void HomeController::EndCloseOfCard(CardItem* card) {
    imgCardDetail->GetNode().SetActive(false);
    if (imgCardDetail->rectCard) imgCardDetail->rectCard->SetAnchoredPosition({0, 0});
    if (card) card->SetHolder(false);
    closingCard_.Reset();
}

void HomeController::EndCloseOfPanel() { cardDetail->GetNode().SetActive(false); }

void HomeController::EndRunningClose() {
    if (!closing_) return;
    closing_ = false;
    const bool panelStillClosing = closeMoveTween_.IsActive();
    for (engine::TweenRef* tween : {&closeCardTween_, &closeScaleTween_, &closeMoveTween_}) tween->Kill();
    if (panelStillClosing) EndCloseOfPanel();
    imgCardDetail->GetNode().SetWorldPosition(zoomPos);
    // Choose has already made the card being opened a placeholder; reopening the same deck keeps it so.
    CardItem* card = closingCard_.Get();
    EndCloseOfCard(card == selectedCard ? nullptr : card);
}

void HomeController::CustomClick() {
    auto* ads = ads::AdsController::instance;
    if (!ads || !ads->IsRewardedVideoAvailable(CUSTOM_PLACEMENT)) return;
    engine::Weak<engine::Component> self(this);
    ads->ShowRewardedVideo(
        [this, self](bool complete) {
            if (self) CustomCallback(complete);
        },
        nullptr, CUSTOM_PLACEMENT);
}

void HomeController::CustomCallback(bool complete) {
    if (complete) ShowCustomDeck();
}

void HomeController::ShowCustomDeck() {
    if (!createPanel) return;
    createPanel->GetNode().SetActive(true);
    createPanel->SetInfo();
}

void HomeController::ShowEdit(const content::CustomCardData& data) {
    if (!createPanel) return;
    createPanel->GetNode().SetActive(true);
    createPanel->SetDataEdit(data);
}

void HomeController::ShowHowTo() {
    content::GameData& data = DataUseInGame::Data();
    if (data.firstOpenGame) {
        if (mainUI) mainUI->SetActive(false);
        if (howToPanel) howToPanel->SetActive(true);
        data.firstOpenGame = false;
        DataUseInGame::SaveData();
    } else {
        if (mainUI) mainUI->SetActive(true);
        if (imgGray) imgGray->SetActive(true);
        if (howToPanel) howToPanel->SetActive(true);
    }
}

void HomeController::CloseHowTo() {
    if (howToPanel) howToPanel->SetActive(false);
    if (imgGradient) imgGradient->SetActive(false);
    if (imgGray) imgGray->SetActive(false);
    if (mainUI) mainUI->SetActive(true);
}

void HomeController::ShowSetting(bool show) {
    if (popupSetting) popupSetting->GetNode().SetActive(show);
    if (mainUI) mainUI->SetActive(!show);
    if (show) {
        if (popupSetting) popupSetting->SetInfo();
    } else {
        services::ManagerEvent::RaiseEvent(services::EventCMD::EVENT_TRANSLATE);
    }
}

void HomeController::ShowRate() {
    if (mainUI) mainUI->SetActive(true);
    if (!ratePopup) return;
    ratePopup->GetNode().SetActive(true);
    ratePopup->Show();
}

void HomeController::ShowFirstLang(bool show) {
    if (firstLangPopup) firstLangPopup->GetNode().SetActive(show);
    if (!show) ShowHowTo();
}

void HomeController::ReEnableScroll() { StartRoutine(ScrollNow()); }

engine::Routine HomeController::ScrollNow() {
    if (!customFitter) co_return;
    customFitter->SetEnabled(false);
    co_await engine::EndOfFrame{};
    customFitter->SetEnabled(true);
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    customFitter->SetEnabled(false);
}

}  // namespace game::home
