#pragma once
// One deck card on the home screen (a built-in deck's cover, or a player's own deck), also used as
// the enlarged card above the detail panel.

#include <string>

#include "engine/Component.h"
#include "game/content/GameData.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game::home {

class JustButton;

class CardItem : public engine::Component {
public:
    static constexpr const char* EDIT_PLACEMENT = "EditRewardAds";

    bool isCustomCard = false;
    bool isDetailCard = false;
    JustButton* btnChoose = nullptr;
    JustButton* btnFavorite = nullptr;
    JustButton* btnEdit = nullptr;
    engine::ui::Image* imgCover = nullptr;
    engine::ui::Image* imgFavorite = nullptr;
    engine::ui::Image* imgIconCustom = nullptr;
    engine::ui::Text* txtTopicName = nullptr;
    /// The built-in deck's name drawn on its cover band, in the interface language (our covers leave
    /// the name to the game so it follows the language).
    engine::ui::Text* txtCoverName = nullptr;
    std::string spFavorite = "images/icon_heart_on";
    std::string spNormal = "images/icon_heart_off";
    std::string placeHolderSprite = "images/cover_placeholder";
    engine::Node* rectCard = nullptr;
    std::string coverSprite;
    std::string customCoverSprite;
    content::WordData cardData;
    content::CustomCardData customData;
    bool isFavoriteCard = false;

    void SetInfo(const std::string& sp, const content::WordData& data);
    void SetInfoCustomCard(const content::CustomCardData& data);
    void SetStatusFavorite();
    void SetHolder(bool isHolderState);
    void Choose();
    void ChangeFavorite();
    void EditCard();
    void EditCallback(bool complete);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowCoverName(bool show);
};

}  // namespace game::home
