#pragma once
// The home screen: built-in decks on two tabs (favourites first), the player's own decks and the
// create button, and the hub that opens every home panel (detail, editor, how-to, settings,
// rating, the first-run language picker).

#include <string>
#include <vector>

#include "engine/Instance.h"
#include "engine/Tween.h"
#include "engine/Weak.h"
#include "game/content/GameData.h"
#include "game/util/ComponentPool.h"

namespace engine::ui {
class ContentSizeFitter;
}

namespace game::widgets {
class JustButton;
}

namespace game::shell {
class RatePopup;
}  // namespace game::shell

namespace game::home {

class CardDetail;
class CardItem;
class CreatePanel;
class FirstLanguagePopup;
class PopupSetting;
class SwipePager;

class HomeController : public engine::Instance<HomeController, engine::InstanceRule::NewestReplaces> {
public:

    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr float PULSE_LEG_SECONDS = 0.25f;
    static constexpr platform::Vec2 DETAIL_CARD_POSITION{4.0f, 596.0f};
    static constexpr float DETAIL_CARD_SECONDS = 0.2f;
    static constexpr float CLOSE_SCALE_SECONDS = 0.3f;
    static constexpr float CLOSE_CARD_SECONDS = 0.5f;
    static constexpr const char* CUSTOM_PLACEMENT = "RewardClickCustom";

    std::vector<CardItem*> listCard;
    std::vector<std::string> listSpriteCard;  ///< cover image of each slot
    util::ComponentPool<CardItem> listCustomCard;
    engine::Node* customCardParent = nullptr;
    widgets::JustButton* btnCustom = nullptr;
    engine::ui::ContentSizeFitter* customFitter = nullptr;
    std::vector<std::string> listBGCustomCard;    ///< by CustomCardData.cardBackground
    std::vector<std::string> listIconCustomCard;  ///< by CustomCardData.cardIcon
    CardItem* imgCardDetail = nullptr;
    CardDetail* cardDetail = nullptr;
    CardItem* selectedCard = nullptr;
    platform::Vec2 zoomPos;
    engine::Node* mainUI = nullptr;
    engine::Node* howToPanel = nullptr;
    engine::Node* imgGray = nullptr;
    engine::Node* imgGradient = nullptr;
    engine::Node* nMainContent = nullptr;
    CreatePanel* createPanel = nullptr;
    shell::RatePopup* ratePopup = nullptr;
    home::PopupSetting* popupSetting = nullptr;
    home::FirstLanguagePopup* firstLangPopup = nullptr;
    widgets::JustButton* btnFirstTab = nullptr;
    widgets::JustButton* btnSecondTab = nullptr;
    engine::Node* firstTabContent = nullptr;
    engine::Node* secondTabContent = nullptr;
    engine::Node* coverLeft = nullptr;
    engine::Node* coverRight = nullptr;
    widgets::JustButton* btnCloseHowTo = nullptr;
    widgets::JustButton* btnSetting = nullptr;

    void SetInforCard();
    void ReArrangeCard();
    void SelectTab(int tab);
    void ShowDetail(platform::Vec2 worldPosition, const std::string& sprite, const content::WordData& data,
                    const content::CustomCardData& customData, bool isCustomCard);
    void CloseDetail();
    void CustomClick();
    void CustomCallback(bool complete);
    void ShowCustomDeck();
    void ShowEdit(const content::CustomCardData& data);
    void ShowHowTo();
    void CloseHowTo();
    void ShowSetting(bool show);
    void ShowRate();
    void ShowFirstLang(bool show);
    void ReEnableScroll();

protected:
    void Start() override;

private:
    engine::Routine ScrollNow();
    /// Puts a close that is still animating at its end at once: the card it returns back in its
    /// slot with its cover (unless that card is the one opening now), the panel and the enlarged card
    /// hidden.
    void EndRunningClose();
    void EndCloseOfCard(CardItem* card);
    void EndCloseOfPanel();

    /// The close animation under way, if any, and the list card it returns.
    bool closing_ = false;
    engine::Weak<CardItem> closingCard_;
    engine::TweenRef closeCardTween_;
    engine::TweenRef closeScaleTween_;
    engine::TweenRef closeMoveTween_;
};

}  // namespace game::home
