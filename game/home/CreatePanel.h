#pragma once
// The custom deck editor: a popup over the home screen with three pages (name and description,
// words, the card's look with a preview) that makes a new deck of the player's own or changes one,
// stores it in the saved record and has the home screen rebuild its deck list.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "game/content/GameData.h"
#include "game/util/ComponentPool.h"

namespace engine::ui {
class Image;
class InputField;
class Text;
}  // namespace engine::ui
namespace game::widgets {
class JustButton;
}

namespace game::language {
class LocalizedLabel;
}

namespace game::home {

class ButtonCreate;
class CreateItem;

class CreatePanel : public engine::Component {
public:
    // Input limits, in characters as a player counts them (a family emoji or an accented letter
    // is one; a Chinese or Arabic name gets as many letters as an English one). 24 keeps a name
    // readable on a deck card, 120 is two or three short sentences for the detail panel, 30 holds
    // any phrase a player can act out, and 100 words is far more than a round uses while keeping
    // the saved record small.
    static constexpr int NAME_CHARACTER_LIMIT = 24;
    static constexpr int DESCRIPTION_CHARACTER_LIMIT = 120;
    static constexpr int WORD_CHARACTER_LIMIT = 30;
    static constexpr size_t DECK_WORD_LIMIT = 100;

    static constexpr float POP_SCALE = 1.2f;
    static constexpr float POP_LEG_SECONDS = 0.25f;
    static constexpr float CLOSE_SECONDS = 0.25f;

    static constexpr const char* NAME_LIMIT_KEY = "ui_name_limit";
    static constexpr const char* DESCRIPTION_LIMIT_KEY = "ui_description_limit";
    static constexpr const char* WORD_LIMIT_KEY = "ui_word_limit";
    static constexpr const char* DECK_WORD_LIMIT_KEY = "ui_deck_word_limit";
    static constexpr const char* NAME_FIRST_KEY = "ui_name_first";
    static constexpr const char* DESCRIPTION_FIRST_KEY = "ui_description_first";
    /// Every deck id has been given out (a counter at its 32-bit end): no new deck can be stored.
    static constexpr const char* NO_NEW_DECK_KEY = "ui_no_new_deck";

    /// Images of the custom deck icons and backgrounds, by CustomCardData.cardIcon and
    /// .cardBackground; the home screen's listIconCustomCard and listBGCustomCard use the same.
    static const std::vector<std::string>& IconSprites();
    static const std::vector<std::string>& ColorSprites();

    /// Builds the hidden editor "createPanel" under parent (the home root) and returns it.
    static CreatePanel& Build(engine::Node& parent);

    /// White space as a player would see it (ASCII and the Unicode spaces, the ideographic one
    /// included) removed from both ends.
    static std::string_view Trim(std::string_view text);
    /// User-perceived characters, as the limits count them.
    static size_t CharacterCount(std::string_view text);

    // Scene references.
    std::vector<engine::Node*> listPage;  ///< page roots in order; index 1 is the word page
    engine::ui::InputField* inputName = nullptr;
    engine::ui::InputField* inputDesc = nullptr;
    engine::ui::InputField* inputWord = nullptr;
    engine::ui::Text* txtType = nullptr;
    std::string idCreate = "ui_create_deck";
    std::string idEdit = "ui_edit_deck";
    engine::ui::Text* txtWordAdded = nullptr;
    engine::ui::Text* txtExist = nullptr;  ///< the word is already in the deck
    /// Why the last word was refused or cut (word or deck limit), on the word page.
    engine::ui::Text* txtLimit = nullptr;
    /// Why a name or description was cut, or why Continue is grey, on the name page.
    engine::ui::Text* txtNameNotice = nullptr;
    /// Why Finish could not store a new deck, on the look page.
    engine::ui::Text* txtLookNotice = nullptr;
    util::ComponentPool<CreateItem> listCreateItem;
    engine::Node* itemCreateParent = nullptr;
    util::ComponentPool<ButtonCreate> listButtonIcon;
    util::ComponentPool<ButtonCreate> listButtonColor;
    engine::Node* iconParent = nullptr;
    engine::Node* colorParent = nullptr;
    std::vector<std::string> listSpriteIcon;
    std::vector<std::string> listSpriteColor;
    std::vector<std::string> listSpriteIconBig;   ///< parallel to listSpriteIcon
    std::vector<std::string> listSpriteColorBig;  ///< parallel to listSpriteColor
    engine::ui::Image* imgCardPreview = nullptr;
    engine::ui::Image* imgIconPreview = nullptr;
    engine::ui::Text* txtNamePreview = nullptr;  ///< the deck's name on the preview card
    engine::Node* nCenter = nullptr;
    widgets::JustButton* btnContinue1 = nullptr;
    widgets::JustButton* btnBack1 = nullptr;
    widgets::JustButton* btnContinue2 = nullptr;
    widgets::JustButton* btnAddWord = nullptr;
    widgets::JustButton* btnBack2 = nullptr;
    widgets::JustButton* btnFinish = nullptr;
    widgets::JustButton* btnClose = nullptr;

    // State.
    std::vector<std::string> listWordCreate;  ///< the deck's words in entry order
    int currentCardIconIndex = 0;
    int currentCardColorIndex = 0;
    int currentPage = 0;
    int currentCustomID = 1;
    bool editMode = false;
    /// Words added minus words removed since the editor was opened.
    int newWordCount = 0;

    /// Opens the editor for a new deck.
    void SetInfo();
    /// Opens the editor on a copy of an existing deck (the saved deck changes only on Finish).
    void SetDataEdit(const content::CustomCardData& cardData);
    void Continue();
    void Back();
    void AddNewWord();
    void RemoveWord(CreateItem* item);
    /// Stores the deck (new or edited), saves, rebuilds the home deck list and closes.
    void Finish();
    /// Closes without saving anything.
    void Close();
    void CheckEnableContinue();
    void InputChange();
    void CheckListWord();
    void SetCardPreview();
    /// Marks the choice button of the given index selected and the others of its kind not.
    void RefreshListButton(bool isColor, int index);

protected:
    void Awake() override;

private:
    void ResetData();
    void SetPage();
    void SetListButton();
    /// Grows the content from zero past full size and back.
    void PlayOpenAnimation();
    void SetTitle();
    void OnNameChanged(const std::string& text);
    void OnDescChanged(const std::string& text);
    void OnWordChanged(const std::string& text);
    /// A row under itemCreateParent showing text, placed after the rows already shown.
    void ShowRow(const std::string& text);
    /// Lets the word list show its end once the layout pass has measured the new row.
    void ScrollWordsToEnd();
    /// Shows the caption of key (English until the lookup answers) in a notice text.
    static void ShowNotice(engine::ui::Text* notice, const std::string& key, const std::string& english);
    static void HideNotice(engine::ui::Text* notice);
    /// The key the notice shows, or "" when it is hidden.
    static std::string NoticeKey(const engine::ui::Text* notice);

    /// Set by Close until the next opening: a second tap on Finish while the popup shrinks would
    /// otherwise store the deck twice.
    bool closing_ = false;
};

}  // namespace game::home
