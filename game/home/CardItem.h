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

namespace game::widgets {
class JustButton;
}

namespace game::home {


class CardItem : public engine::Component {
public:
    static constexpr const char* EDIT_PLACEMENT = "EditRewardAds";

    bool isCustomCard = false;
    bool isDetailCard = false;
    widgets::JustButton* btnChoose = nullptr;
    widgets::JustButton* btnFavorite = nullptr;
    widgets::JustButton* btnEdit = nullptr;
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

    /// The name band of the card art (480 x 640): x 6 to 474, y 490 to 630. A name sits inside it
    /// with room to breathe, so two lines never touch the card's edge.
    static constexpr float BAND_TOP = 490.0f, BAND_BOTTOM = 630.0f, BAND_SIDE = 6.0f;
    static constexpr float ART_WIDTH = 480.0f, ART_HEIGHT = 640.0f;
    /// Room between the band's edges and the name, in reference pixels of a card 320 wide.
    static constexpr float NAME_PADDING_X = 14.0f, NAME_PADDING_Y = 8.0f;
    static constexpr float NAME_MAX_SIZE = 40.0f, NAME_MIN_SIZE = 24.0f;

    /// Places a name's node on the band of a card whose width is 320 * k reference pixels.
    static void PlaceOnBand(engine::Node& node, float k);
    /// Shrinks the name to fit, breaking between words, and inside one only when it must.
    static void FitToBand(engine::ui::Text& text);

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
