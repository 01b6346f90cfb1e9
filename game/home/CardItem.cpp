#include "CardItem.h"

#include <algorithm>

#include "HomeController.h"
#include "game/widgets/JustButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/language/LocalizedLabel.h"

namespace game::home {

using content::DataUseInGame;

namespace {

bool IsFavourite(const std::string& topic) {
    const auto& favourites = DataUseInGame::Data().listFavoriteCard;
    return std::find(favourites.begin(), favourites.end(), topic) != favourites.end();
}

void SetImage(engine::ui::Image* image, const std::string& sprite, bool nativeSize) {
    if (!image) return;
    image->SetSprite(sprite);
    if (nativeSize) image->SetNativeSize();
}

}  // namespace

void CardItem::Awake() {
    if (btnChoose) btnChoose->onClick.AddListener([this] { Choose(); });
    if (btnFavorite) btnFavorite->onClick.AddListener([this] { ChangeFavorite(); });
    if (btnEdit) btnEdit->onClick.AddListener([this] { EditCard(); });
}

void CardItem::OnEnable() {
    // A card on a tab that was hidden during a change of language shows the new name at once.
    if (!isCustomCard && txtCoverName && txtCoverName->GetNode().ActiveSelf()) ShowCoverName(true);
    if (!isDetailCard) return;
    // The enlarged card only shows the deck: its body does not open a detail again.
    if (btnChoose) btnChoose->interactable = false;
    if (btnFavorite) btnFavorite->GetNode().SetActive(false);
}

void CardItem::PlaceOnBand(engine::Node& node, float k) {
    const float width = 320.0f * k;
    const float pxPerArt = width / ART_WIDTH;
    const float bandBottom = (ART_HEIGHT - BAND_BOTTOM) * pxPerArt;
    const float bandHeight = (BAND_BOTTOM - BAND_TOP) * pxPerArt;
    node.SetAnchors({0, 0}, {1, 0});
    node.SetPivot({0.5f, 0});
    node.SetSizeDelta({-2 * (BAND_SIDE * pxPerArt + NAME_PADDING_X * k), bandHeight - 2 * NAME_PADDING_Y * k});
    node.SetAnchoredPosition({0, bandBottom + NAME_PADDING_Y * k});
}

void CardItem::FitToBand(engine::ui::Text& text) {
    const float k = text.fontSize / NAME_MAX_SIZE;
    text.bestFit = true;
    text.fitWholeWords = true;
    text.maxFontSize = NAME_MAX_SIZE * k;
    text.minFontSize = NAME_MIN_SIZE * k;
    text.lineSpacing = 0.95f;
}

void CardItem::ShowCoverName(bool show) {
    if (!txtCoverName) return;
    txtCoverName->GetNode().SetActive(show);
    if (!show) return;
    // The name is a localised label keyed by the deck's row, so a change of language redraws it
    // with every other label; a deck without a row shows its name as it is.
    const std::string key = DataUseInGame::GetIDWord(cardData.topic);
    if (auto* label = txtCoverName->GetNode().GetComponent<language::LocalizedLabel>()) label->idString = key;
    const std::string name = language::LanguageControl::instance && !key.empty()
                                 ? language::LanguageControl::instance->GetStringByKey(key)
                                 : std::string();
    txtCoverName->text = name.empty() ? cardData.topic : name;
}

void CardItem::SetInfo(const std::string& sp, const content::WordData& data) {
    if (!sp.empty()) coverSprite = sp;
    SetImage(imgCover, sp, false);
    if (txtTopicName) txtTopicName->GetNode().SetActive(false);
    if (imgIconCustom) imgIconCustom->GetNode().SetActive(false);
    if (btnEdit) btnEdit->GetNode().SetActive(false);
    cardData = data;
    isFavoriteCard = IsFavourite(data.topic);
    SetStatusFavorite();
    if (btnFavorite) btnFavorite->GetNode().SetActive(true);
    ShowCoverName(true);
}

void CardItem::SetInfoCustomCard(const content::CustomCardData& data) {
    customData = data;
    if (txtTopicName) txtTopicName->GetNode().SetActive(true);
    if (imgIconCustom) imgIconCustom->GetNode().SetActive(true);
    if (btnEdit) btnEdit->GetNode().SetActive(true);
    ShowCoverName(false);
    HomeController* home = HomeController::instance;
    const auto pick = [](const std::vector<std::string>& list, int32_t index) {
        return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : std::string();
    };
    if (home) {
        SetImage(imgCover, pick(home->listBGCustomCard, data.cardBackground), false);
        SetImage(imgIconCustom, pick(home->listIconCustomCard, data.cardIcon), true);
    }
    customCoverSprite = imgCover ? imgCover->sprite : "";
    if (txtTopicName) txtTopicName->text = data.cardData.topic;
    isFavoriteCard = IsFavourite(data.cardData.topic);
    SetStatusFavorite();
}

void CardItem::SetStatusFavorite() { SetImage(imgFavorite, isFavoriteCard ? spFavorite : spNormal, true); }

void CardItem::SetHolder(bool isHolderState) {
    if (isHolderState) {
        SetImage(imgCover, placeHolderSprite, false);
        if (isCustomCard) {
            if (txtTopicName) txtTopicName->GetNode().SetActive(false);
            if (imgIconCustom) imgIconCustom->GetNode().SetActive(false);
        } else {
            ShowCoverName(false);
        }
        return;
    }
    SetImage(imgCover, isCustomCard ? customCoverSprite : coverSprite, false);
    if (isCustomCard) {
        if (txtTopicName) txtTopicName->GetNode().SetActive(true);
        if (imgIconCustom) imgIconCustom->GetNode().SetActive(true);
    } else {
        ShowCoverName(true);
    }
}

void CardItem::Choose() {
    SetHolder(true);
    HomeController* home = HomeController::instance;
    if (!home) return;
    home->selectedCard = this;
    home->ShowDetail(GetNode().WorldPosition(), coverSprite, cardData, customData, isCustomCard);
}

void CardItem::ChangeFavorite() {
    isFavoriteCard = !isFavoriteCard;
    const std::string& name = isCustomCard ? customData.cardData.topic : cardData.topic;
    auto& favourites = DataUseInGame::Data().listFavoriteCard;
    if (!isFavoriteCard) {
        const auto it = std::find(favourites.begin(), favourites.end(), name);
        if (it != favourites.end()) favourites.erase(it);
    } else {
        favourites.push_back(name);
    }
    DataUseInGame::SaveData();
    SetStatusFavorite();
}

void CardItem::EditCard() {
    auto* ads = ads::AdsController::instance;
    if (!ads || !ads->IsRewardedVideoAvailable(EDIT_PLACEMENT)) return;
    engine::Weak<engine::Component> self(this);
    ads->ShowRewardedVideo(
        [this, self](bool complete) {
            if (self) EditCallback(complete);
        },
        nullptr, EDIT_PLACEMENT);
}

void CardItem::EditCallback(bool complete) {
    if (complete && HomeController::instance) HomeController::instance->ShowEdit(customData);
}

}  // namespace game::home
