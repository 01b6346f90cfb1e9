#include "CreatePanel.h"

#include <algorithm>

#include "ButtonCreate.h"
#include "CreateItem.h"
#include "HomeController.h"
#include "game/widgets/JustButton.h"
#include "engine/Engine.h"
#include "engine/Utf8.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LocalizedLabel.h"
#include "game/services/ManagerEvent.h"
#include "game/widgets/UiFactory.h"

namespace game::home {

using content::DataUseInGame;
using engine::Node;
using widgets::UiFactory;
namespace palette = widgets::palette;

namespace {

constexpr int CHOICE_COUNT = 8;
/// Soft fill of the input boxes and the word list on the white card.
constexpr uint32_t LAVENDER = 0xEEE8FB;

// English texts of the notice captions, shown until the lookup answers.
constexpr const char* WORD_EXISTS_KEY = "ui_word_exists";
constexpr const char* WORD_EXISTS_ENGLISH = "This word is already in the deck.";
// The limits' own numbers, so a changed limit changes its caption with it.
const std::string NAME_LIMIT_ENGLISH =
    "Names can be up to " + std::to_string(CreatePanel::NAME_CHARACTER_LIMIT) + " characters.";
const std::string DESCRIPTION_LIMIT_ENGLISH =
    "Descriptions can be up to " + std::to_string(CreatePanel::DESCRIPTION_CHARACTER_LIMIT) + " characters.";
const std::string WORD_LIMIT_ENGLISH =
    "Words can be up to " + std::to_string(CreatePanel::WORD_CHARACTER_LIMIT) + " characters.";
const std::string DECK_WORD_LIMIT_ENGLISH =
    "A deck can hold up to " + std::to_string(CreatePanel::DECK_WORD_LIMIT) + " words.";
constexpr const char* NAME_FIRST_ENGLISH = "Name your deck first.";
constexpr const char* DESCRIPTION_FIRST_ENGLISH = "Add a description first.";
constexpr const char* NO_NEW_DECK_ENGLISH = "No more new decks can be made.";

/// Content rows are at most this tall in total (100 rows); moving the list this far up and letting
/// the scroll view clamp it shows its end.
constexpr float SCROLL_TO_END_OFFSET = 100000.0f;

std::vector<std::string> Numbered(const std::string& stem) {
    std::vector<std::string> list;
    for (int i = 0; i < CHOICE_COUNT; ++i) list.push_back(stem + std::to_string(i));
    return list;
}

const std::string& At(const std::vector<std::string>& list, int index) {
    static const std::string NONE;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : NONE;
}

/// A saved index that fits none of the images (an older or damaged record) falls back to the
/// first choice instead of reading past the lists.
int ValidIndex(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count ? index : 0; }

engine::ui::Text& AddNotice(engine::Node& parent, const std::string& name, const std::string& key,
                            const std::string& english, platform::Vec2 size, platform::Vec2 position) {
    engine::Node& node = UiFactory::Child(parent, name, size, position);
    UiFactory::AddLabel(node, key, english, 40, palette::CORAL, true);
    node.SetActive(false);
    return *node.GetComponent<engine::ui::Text>();
}

engine::ui::Text& AddCaption(engine::Node& parent, const std::string& name, const std::string& key,
                             const std::string& english, platform::Vec2 size, platform::Vec2 position,
                             platform::TextAlignH align = platform::TextAlignH::Left) {
    engine::Node& node = UiFactory::Child(parent, name, size, position);
    UiFactory::AddLabel(node, key, english, 50, palette::PURPLE, true);
    auto& text = *node.GetComponent<engine::ui::Text>();
    text.alignH = align;
    return text;
}

/// A text box: a soft rounded field with the typed text and a localised placeholder.
engine::ui::InputField& AddInput(engine::Node& node, const std::string& placeholderKey, const std::string& english,
                                 bool multiLine, int characterLimit) {
    auto& box = UiFactory::AddImage(node, "", LAVENDER);
    box.cornerRadius = 40;
    auto& field = node.AddComponent<engine::ui::InputField>();
    field.targetGraphic = &box;
    field.multiLine = multiLine;
    field.characterLimit = characterLimit;

    engine::Node& textNode = UiFactory::Fill(node, "txtInput", 30);
    auto& text = UiFactory::AddText(textNode, "", 48, palette::DEEP_PURPLE, false);
    text.alignH = platform::TextAlignH::Left;
    text.alignV = multiLine ? platform::TextAlignV::Top : platform::TextAlignV::Middle;
    text.wrap = multiLine;
    field.textComponent = &text;

    engine::Node& placeholder = UiFactory::Fill(node, "txtPlaceholder", 30);
    UiFactory::AddLabel(placeholder, placeholderKey, english, 48, palette::PURPLE, false);
    auto& hint = *placeholder.GetComponent<engine::ui::Text>();
    hint.color = platform::Color::Rgb(palette::PURPLE, 0.45f);
    hint.alignH = platform::TextAlignH::Left;
    hint.alignV = text.alignV;
    field.placeholder = &placeholder;
    return field;
}

widgets::JustButton& AddPageButton(engine::Node& page, const std::string& name, bool primary, const std::string& key,
                          const std::string& english, platform::Vec2 size, platform::Vec2 position) {
    engine::Node& node = UiFactory::Child(page, name, size, position);
    auto& button = UiFactory::AddButton(node, primary ? "images/btn_primary" : "images/btn_secondary", key, english,
                                        50, primary ? palette::DEEP_PURPLE : palette::WHITE);
    button.mPivotForFX = widgets::PivotForScale::Center;
    return button;
}

void BuildNamePage(engine::Node& page, CreatePanel& panel) {
    AddCaption(page, "txtNameTitle", "ui_deck_name", "Deck Name", {860, 70}, {0, 640});
    engine::Node& name = UiFactory::Child(page, "inputName", {880, 140}, {0, 540});
    panel.inputName = &AddInput(name, "ui_enter_name", "Enter a name", false, CreatePanel::NAME_CHARACTER_LIMIT);

    AddCaption(page, "txtDescTitle", "ui_description", "Description", {860, 70}, {0, 400});
    engine::Node& desc = UiFactory::Child(page, "inputDesc", {880, 420}, {0, 150});
    panel.inputDesc =
        &AddInput(desc, "ui_enter_description", "Enter a description", true, CreatePanel::DESCRIPTION_CHARACTER_LIMIT);

    panel.txtNameNotice = &AddNotice(page, "txtNameNotice", CreatePanel::NAME_LIMIT_KEY, NAME_LIMIT_ENGLISH,
                                     {880, 110}, {0, -140});
    panel.btnContinue1 = &AddPageButton(page, "btnContinue1", true, "ui_next", "Next", {600, 160}, {0, -590});
}

void BuildWordPage(engine::Node& page, CreatePanel& panel) {
    engine::Node& word = UiFactory::Child(page, "inputWord", {620, 140}, {-130, 630});
    panel.inputWord = &AddInput(word, "ui_enter_word", "Enter a word", false, CreatePanel::WORD_CHARACTER_LIMIT);
    panel.btnAddWord = &AddPageButton(page, "btnAddWord", true, "ui_add_word", "Add Word", {240, 140}, {320, 630});

    panel.txtExist = &AddNotice(page, "txtExist", WORD_EXISTS_KEY, WORD_EXISTS_ENGLISH, {880, 60}, {0, 528});
    panel.txtLimit =
        &AddNotice(page, "txtLimit", CreatePanel::WORD_LIMIT_KEY, WORD_LIMIT_ENGLISH, {880, 60}, {0, 466});

    AddCaption(page, "txtWordsTitle", "ui_words", "Words", {420, 80}, {-220, 390}, platform::TextAlignH::Right);
    engine::Node& count = UiFactory::Child(page, "txtWordAdded", {420, 90}, {220, 390});
    panel.txtWordAdded = &UiFactory::AddText(count, "0", 64, palette::MAGENTA, true);
    panel.txtWordAdded->alignH = platform::TextAlignH::Left;

    // The rows scroll inside a masked area, the newest at the end.
    engine::Node& scroll = UiFactory::Child(page, "scrollWords", {880, 700}, {0, -10});
    UiFactory::AddImage(scroll, "", LAVENDER).cornerRadius = 40;
    scroll.AddComponent<engine::ui::RectMask>();
    engine::Node& rows = scroll.CreateChild("itemCreateParent");
    rows.SetAnchors({0, 1}, {1, 1});
    rows.SetPivot({0.5f, 1});
    rows.SetSizeDelta({0, 0});
    auto& layout = rows.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.padding = {10, 10, 14, 14};
    layout.spacing = 10;
    layout.childAlignment = engine::ui::ChildAlignment::UpperCenter;
    rows.AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    scroll.AddComponent<engine::ui::ScrollRect>().content = &rows;
    panel.itemCreateParent = &rows;
    CreatePanel* owner = &panel;
    engine::Node& templateRow = rows.AddChild(CreateItem::MakeNode(owner));
    panel.listCreateItem = util::ComponentPool<CreateItem>(templateRow.GetComponent<CreateItem>(),
                                                           [owner] { return CreateItem::MakeNode(owner); });

    panel.btnBack1 = &AddPageButton(page, "btnBack1", false, "ui_back", "Back", {400, 150}, {-230, -590});
    panel.btnContinue2 = &AddPageButton(page, "btnContinue2", true, "ui_next", "Next", {400, 150}, {230, -590});
}

engine::Node& AddChoiceGrid(engine::Node& page, const std::string& name, platform::Vec2 size, platform::Vec2 position,
                            platform::Vec2 cell, float gap, int columns) {
    engine::Node& grid = UiFactory::Child(page, name, size, position);
    auto& layout = grid.AddComponent<engine::ui::GridLayoutGroup>();
    layout.cellSize = cell;
    layout.spacing = {gap, gap};
    layout.constraintCount = columns;
    layout.childAlignment = engine::ui::ChildAlignment::MiddleCenter;
    return grid;
}

void BuildLookPage(engine::Node& page, CreatePanel& panel) {
    CreatePanel* owner = &panel;
    AddCaption(page, "txtIconTitle", "ui_choose_icon", "Choose an Icon", {860, 70}, {0, 650});
    engine::Node& icons = AddChoiceGrid(page, "iconParent", {880, 420}, {0, 400}, {200, 200}, 20, 4);
    panel.iconParent = &icons;
    engine::Node& iconTemplate = icons.AddChild(ButtonCreate::MakeNode(owner, false));
    panel.listButtonIcon = util::ComponentPool<ButtonCreate>(iconTemplate.GetComponent<ButtonCreate>(),
                                                             [owner] { return ButtonCreate::MakeNode(owner, false); });

    AddCaption(page, "txtColorTitle", "ui_choose_colour", "Choose a Color", {860, 70}, {0, 140});
    engine::Node& colors = AddChoiceGrid(page, "colorParent", {880, 140}, {0, 40}, {96, 128}, 14, CHOICE_COUNT);
    panel.colorParent = &colors;
    engine::Node& colorTemplate = colors.AddChild(ButtonCreate::MakeNode(owner, true));
    panel.listButtonColor = util::ComponentPool<ButtonCreate>(colorTemplate.GetComponent<ButtonCreate>(),
                                                              [owner] { return ButtonCreate::MakeNode(owner, true); });

    // The card as the home screen will show it; the purple fallback keeps the name readable
    // should the background image be missing.
    engine::Node& card = UiFactory::Child(page, "imgCardPreview", {300, 400}, {0, -300});
    auto& fallback = UiFactory::AddImage(UiFactory::Fill(card, "imgPreviewFallback"), "", palette::PURPLE);
    fallback.cornerRadius = 36;
    fallback.raycastTarget = false;
    engine::Node& cover = UiFactory::Fill(card, "imgCover");
    panel.imgCardPreview = &UiFactory::AddImage(cover, "");
    panel.imgCardPreview->raycastTarget = false;
    engine::Node& icon = UiFactory::Child(card, "imgIconPreview", {200, 200}, {0, 50});
    panel.imgIconPreview = &UiFactory::AddImage(icon, "");
    panel.imgIconPreview->raycastTarget = false;
    engine::Node& name = UiFactory::Child(card, "txtNamePreview", {270, 90}, {0, -135});
    panel.txtNamePreview = &UiFactory::AddText(name, "", 40, palette::WHITE, true);
    panel.txtNamePreview->shadowColor = platform::Color::Rgb(palette::DEEP_PURPLE, 0.45f);

    panel.txtLookNotice =
        &AddNotice(page, "txtLookNotice", CreatePanel::NO_NEW_DECK_KEY, NO_NEW_DECK_ENGLISH, {880, 70}, {0, -65});

    panel.btnBack2 = &AddPageButton(page, "btnBack2", false, "ui_back", "Back", {400, 150}, {-230, -590});
    panel.btnFinish = &AddPageButton(page, "btnFinish", true, "ui_finish", "Finish", {400, 150}, {230, -590});
}

}  // namespace

const std::vector<std::string>& CreatePanel::IconSprites() {
    static const std::vector<std::string> SPRITES = Numbered("images/custom_icon_");
    return SPRITES;
}

const std::vector<std::string>& CreatePanel::ColorSprites() {
    static const std::vector<std::string> SPRITES = Numbered("images/custom_bg_");
    return SPRITES;
}

CreatePanel& CreatePanel::Build(engine::Node& parent) {
    engine::Node& root = UiFactory::Fill(parent, "createPanel");
    auto& panel = root.AddComponent<CreatePanel>();
    panel.listSpriteIcon = IconSprites();
    panel.listSpriteIconBig = IconSprites();
    panel.listSpriteColor = ColorSprites();
    panel.listSpriteColorBig = ColorSprites();

    engine::Node& center = UiFactory::AddPopupCard(root, {980, 1660});
    panel.nCenter = &center;

    engine::Node& title = UiFactory::Child(center, "txtType", {640, 120}, {0, 730});
    UiFactory::AddLabel(title, panel.idCreate, "Create Deck", 72, palette::DEEP_PURPLE);
    panel.txtType = title.GetComponent<engine::ui::Text>();

    engine::Node& close = UiFactory::Child(center, "btnClose", {120, 120}, {400, 740});
    panel.btnClose = &UiFactory::AddIconButton(close, "images/icon_close", 72, "imgClose");

    engine::Node& pages = UiFactory::Fill(center, "pages");
    pages.Stretch(0, 0, 0, 200);
    for (int i = 0; i < 3; ++i) panel.listPage.push_back(&UiFactory::Fill(pages, "listPage_" + std::to_string(i)));
    BuildNamePage(*panel.listPage[0], panel);
    BuildWordPage(*panel.listPage[1], panel);
    BuildLookPage(*panel.listPage[2], panel);
    panel.listPage[1]->SetActive(false);
    panel.listPage[2]->SetActive(false);

    root.SetActive(false);
    return panel;
}

std::string_view CreatePanel::Trim(std::string_view text) { return engine::utf8::TrimWhiteSpace(text); }

size_t CreatePanel::CharacterCount(std::string_view text) { return engine::utf8::GraphemeCount(text); }

void CreatePanel::Awake() {
    if (btnContinue1) {
        btnContinue1->onClick.AddListener([this] { Continue(); });
        // A grey Continue still tells the player what is missing.
        btnContinue1->SetInactiveStateAction([this] {
            const bool nameBlank = !inputName || Trim(inputName->Text()).empty();
            ShowNotice(txtNameNotice, nameBlank ? NAME_FIRST_KEY : DESCRIPTION_FIRST_KEY,
                       nameBlank ? NAME_FIRST_ENGLISH : DESCRIPTION_FIRST_ENGLISH);
        });
    }
    if (btnBack1) btnBack1->onClick.AddListener([this] { Back(); });
    if (btnContinue2) btnContinue2->onClick.AddListener([this] { Continue(); });
    if (btnAddWord) btnAddWord->onClick.AddListener([this] { AddNewWord(); });
    if (btnBack2) btnBack2->onClick.AddListener([this] { Back(); });
    if (btnFinish) btnFinish->onClick.AddListener([this] { Finish(); });
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
    if (inputName) {
        inputName->onValueChanged.AddListener([this](const std::string& text) { OnNameChanged(text); });
        inputName->onLimitReached.AddListener([this] { ShowNotice(txtNameNotice, NAME_LIMIT_KEY, NAME_LIMIT_ENGLISH); });
    }
    if (inputDesc) {
        inputDesc->onValueChanged.AddListener([this](const std::string& text) { OnDescChanged(text); });
        inputDesc->onLimitReached.AddListener(
            [this] { ShowNotice(txtNameNotice, DESCRIPTION_LIMIT_KEY, DESCRIPTION_LIMIT_ENGLISH); });
    }
    if (inputWord) {
        inputWord->onValueChanged.AddListener([this](const std::string& text) { OnWordChanged(text); });
        inputWord->onLimitReached.AddListener([this] { ShowNotice(txtLimit, WORD_LIMIT_KEY, WORD_LIMIT_ENGLISH); });
    }
}

void CreatePanel::SetInfo() {
    GetNode().SetActive(true);  // the home screen shows it first; this keeps the editor usable alone
    editMode = false;
    SetTitle();
    ResetData();
    SetPage();
    SetListButton();
    PlayOpenAnimation();
    services::ManagerEvent::RaiseEvent(services::EventCMD::EVENT_TRANSLATE, services::EventPayload(false));
    // Say so before the player types a whole deck that Finish could not store.
    if (!DataUseInGame::CanTakeCustomID()) ShowNotice(txtNameNotice, NO_NEW_DECK_KEY, NO_NEW_DECK_ENGLISH);
}

void CreatePanel::SetDataEdit(const content::CustomCardData& cardData) {
    GetNode().SetActive(true);
    editMode = true;
    SetTitle();
    ResetData();
    currentCustomID = cardData.id;
    if (inputName) inputName->SetText(cardData.cardData.topic);
    if (inputDesc) inputDesc->SetText(cardData.cardData.description);
    for (const std::string& word : cardData.cardData.word) {
        ShowRow(word);
        listWordCreate.push_back(word);
    }
    if (txtWordAdded) txtWordAdded->text = std::to_string(listWordCreate.size());
    currentCardIconIndex = ValidIndex(cardData.cardIcon, listSpriteIcon.size());
    currentCardColorIndex = ValidIndex(cardData.cardBackground, listSpriteColor.size());
    SetPage();
    SetListButton();
    services::ManagerEvent::RaiseEvent(services::EventCMD::EVENT_TRANSLATE, services::EventPayload(false));
    PlayOpenAnimation();
}

void CreatePanel::SetTitle() {
    if (!txtType) return;
    const std::string& key = editMode ? idEdit : idCreate;
    txtType->text = editMode ? "Edit Deck" : "Create Deck";
    if (auto* label = txtType->GetNode().GetComponent<language::LocalizedLabel>()) {
        label->idString = key;
        label->SetText();
    }
}

void CreatePanel::ResetData() {
    currentPage = 0;
    currentCardIconIndex = 0;
    currentCardColorIndex = 0;
    newWordCount = 0;
    closing_ = false;
    listCreateItem.ReturnAll();
    listButtonIcon.ReturnAll();
    listButtonColor.ReturnAll();
    listWordCreate = {};
    if (inputName) inputName->SetText("");
    if (inputDesc) inputDesc->SetText("");
    // A word left typed in a closed editor is not carried into the next deck.
    if (inputWord) inputWord->SetText("");
    if (txtWordAdded) txtWordAdded->text = "0";
    HideNotice(txtExist);
    HideNotice(txtLimit);
    HideNotice(txtNameNotice);
    HideNotice(txtLookNotice);
    // Clearing fields that were already empty fires no change.
    CheckEnableContinue();
}

void CreatePanel::PlayOpenAnimation() {
    GetNode().SetLocalScale({1, 1});
    if (!nCenter || !engine::Engine::Exists()) return;
    auto& tweens = engine::Engine::Get().Tweens();
    // A close still shrinking the content would hide the editor just opened.
    tweens.KillTweensOf(*nCenter);
    nCenter->SetLocalScale({0, 0});
    Node* center = nCenter;
    tweens.Scale(*center, POP_SCALE, POP_LEG_SECONDS).OnComplete([center] {
        engine::Engine::Get().Tweens().Scale(*center, 1.0f, POP_LEG_SECONDS);
    });
}

void CreatePanel::SetPage() {
    for (size_t i = 0; i < listPage.size(); ++i) {
        if (listPage[i]) listPage[i]->SetActive(static_cast<int>(i) == currentPage);
    }
    CheckListWord();
}

void CreatePanel::Continue() {
    if (currentPage + 1 >= static_cast<int>(listPage.size())) return;
    ++currentPage;
    SetPage();
}

void CreatePanel::Back() {
    if (currentPage <= 0) return;
    --currentPage;
    SetPage();
}

void CreatePanel::CheckEnableContinue() {
    if (!btnContinue1) return;
    const bool nameSet = inputName && !Trim(inputName->Text()).empty();
    const bool descSet = inputDesc && !Trim(inputDesc->Text()).empty();
    btnContinue1->SetEnable(nameSet && descSet);
}

void CreatePanel::InputChange() { CheckEnableContinue(); }

void CreatePanel::OnNameChanged(const std::string& text) {
    const std::string key = NoticeKey(txtNameNotice);
    // A "fill this in" hint goes with any edit; a limit notice stays while the field is still full.
    if (key == NAME_FIRST_KEY || key == DESCRIPTION_FIRST_KEY ||
        (key == NAME_LIMIT_KEY && CharacterCount(text) < static_cast<size_t>(NAME_CHARACTER_LIMIT))) {
        HideNotice(txtNameNotice);
    }
    if (txtNamePreview) txtNamePreview->text = text;
    CheckEnableContinue();
}

void CreatePanel::OnDescChanged(const std::string& text) {
    const std::string key = NoticeKey(txtNameNotice);
    if (key == NAME_FIRST_KEY || key == DESCRIPTION_FIRST_KEY ||
        (key == DESCRIPTION_LIMIT_KEY && CharacterCount(text) < static_cast<size_t>(DESCRIPTION_CHARACTER_LIMIT))) {
        HideNotice(txtNameNotice);
    }
    CheckEnableContinue();
}

void CreatePanel::OnWordChanged(const std::string& text) {
    // The duplicate notice speaks of the word as it was typed; any edit makes it stale.
    HideNotice(txtExist);
    const std::string key = NoticeKey(txtLimit);
    if ((key == WORD_LIMIT_KEY && CharacterCount(text) < static_cast<size_t>(WORD_CHARACTER_LIMIT)) ||
        (key == DECK_WORD_LIMIT_KEY && listWordCreate.size() < DECK_WORD_LIMIT)) {
        HideNotice(txtLimit);
    }
}

void CreatePanel::AddNewWord() {
    if (!inputWord) return;
    const std::string text = inputWord->Text();
    if (Trim(text).empty()) return;
    if (std::find(listWordCreate.begin(), listWordCreate.end(), text) != listWordCreate.end()) {
        ShowNotice(txtExist, WORD_EXISTS_KEY, WORD_EXISTS_ENGLISH);
        return;
    }
    if (listWordCreate.size() >= DECK_WORD_LIMIT) {
        ShowNotice(txtLimit, DECK_WORD_LIMIT_KEY, DECK_WORD_LIMIT_ENGLISH);
        return;
    }
    // The field already cuts typing at the limit; this holds should a longer text get in anyway.
    if (CharacterCount(text) > static_cast<size_t>(WORD_CHARACTER_LIMIT)) {
        ShowNotice(txtLimit, WORD_LIMIT_KEY, WORD_LIMIT_ENGLISH);
        return;
    }
    ShowRow(text);
    listWordCreate.push_back(text);
    inputWord->SetText("");
    if (txtWordAdded) txtWordAdded->text = std::to_string(listWordCreate.size());
    ++newWordCount;
    CheckListWord();
    ScrollWordsToEnd();
}

void CreatePanel::ShowRow(const std::string& text) {
    if (!itemCreateParent) return;
    CreateItem* row = listCreateItem.Take(*itemCreateParent);
    if (!row) return;
    row->SetInfo(text);
    // A reused row may sit anywhere among its siblings; the list shows the words in entry order.
    row->GetNode().SetAsLastSibling();
    row->GetNode().SetActive(true);
}

void CreatePanel::ScrollWordsToEnd() {
    if (!itemCreateParent || !itemCreateParent->Parent()) return;
    if (!itemCreateParent->Parent()->GetComponent<engine::ui::ScrollRect>()) return;
    // The scroll view clamps its content after the layout pass has measured the new row.
    const platform::Vec2 at = itemCreateParent->AnchoredPosition();
    itemCreateParent->SetAnchoredPosition({at.x, SCROLL_TO_END_OFFSET});
}

void CreatePanel::RemoveWord(CreateItem* item) {
    auto& rows = listCreateItem.items;
    const auto row = std::find(rows.begin(), rows.end(), item);
    if (!item || row == rows.end()) return;  // not one of ours, or already gone
    const auto word = std::find(listWordCreate.begin(), listWordCreate.end(), item->currentText);
    if (word != listWordCreate.end()) listWordCreate.erase(word);
    if (rows.size() > 1) {
        if (row == rows.begin()) {
            // Entry 0 is the template the pool names its copies after: it stays, hidden.
            item->GetNode().SetActive(false);
        } else {
            rows.erase(row);
            item->GetNode().SetActive(false);  // destruction waits for the end of the frame
            Node::Destroy(&item->GetNode());
        }
    } else if (itemCreateParent) {
        for (int i = 0; i < itemCreateParent->ChildCount(); ++i) itemCreateParent->Child(i)->SetActive(false);
        listCreateItem.ReturnAll();
    }
    if (txtWordAdded) txtWordAdded->text = std::to_string(listWordCreate.size());
    --newWordCount;
    CheckListWord();
    if (NoticeKey(txtLimit) == DECK_WORD_LIMIT_KEY && listWordCreate.size() < DECK_WORD_LIMIT) HideNotice(txtLimit);
}

void CreatePanel::CheckListWord() {
    if (btnContinue2) btnContinue2->SetEnable(newWordCount > 0);
}

void CreatePanel::SetListButton() {
    const auto fill = [](util::ComponentPool<ButtonCreate>& pool, engine::Node* parent,
                         const std::vector<std::string>& sprites, bool isColor) {
        if (!parent) return;
        for (size_t i = 0; i < sprites.size(); ++i) {
            ButtonCreate* button = pool.Take(*parent);
            if (!button) return;
            button->SetInfo(static_cast<int>(i), sprites[i], isColor);
            button->GetNode().SetAsLastSibling();
            button->GetNode().SetActive(true);
        }
    };
    fill(listButtonIcon, iconParent, listSpriteIcon, false);
    fill(listButtonColor, colorParent, listSpriteColor, true);
    SetCardPreview();
}

void CreatePanel::SetCardPreview() {
    if (imgCardPreview) imgCardPreview->SetSprite(At(listSpriteColorBig, currentCardColorIndex));
    if (imgIconPreview) {
        imgIconPreview->SetSprite(At(listSpriteIconBig, currentCardIconIndex));
        imgIconPreview->SetNativeSize();
    }
    if (txtNamePreview && inputName) txtNamePreview->text = inputName->Text();
    RefreshListButton(true, currentCardColorIndex);
    RefreshListButton(false, currentCardIconIndex);
}

void CreatePanel::RefreshListButton(bool isColor, int index) {
    for (ButtonCreate* button : (isColor ? listButtonColor : listButtonIcon).items) {
        if (button) button->SetSelected(button->buttonIndex == index);
    }
}

void CreatePanel::Finish() {
    if (closing_) return;
    content::GameData& data = DataUseInGame::Data();
    content::WordData words;
    words.topic = inputName ? inputName->Text() : "";
    words.description = inputDesc ? inputDesc->Text() : "";
    words.word = listWordCreate;  // a copy: the next opening's reset must not reach the saved deck
    if (!editMode) {
        const std::optional<int32_t> id = DataUseInGame::TakeCustomID();
        if (!id) {
            ShowNotice(txtLookNotice, NO_NEW_DECK_KEY, NO_NEW_DECK_ENGLISH);
            return;
        }
        content::CustomCardData deck;
        deck.id = *id;
        deck.cardBackground = currentCardColorIndex;
        deck.cardIcon = currentCardIconIndex;
        deck.cardData = std::move(words);
        data.listCustomData.push_back(std::move(deck));
    } else {
        const auto deck = std::find_if(data.listCustomData.begin(), data.listCustomData.end(),
                                       [this](const content::CustomCardData& d) { return d.id == currentCustomID; });
        if (deck == data.listCustomData.end()) {
            Close();
            return;
        }
        deck->cardIcon = currentCardIconIndex;
        deck->cardBackground = currentCardColorIndex;
        deck->cardData = std::move(words);
    }
    DataUseInGame::SaveData();
    if (HomeController::instance) HomeController::instance->SetInforCard();
    Close();
}

void CreatePanel::Close() {
    closing_ = true;
    if (HomeController::instance) HomeController::instance->ReEnableScroll();
    if (!nCenter || !engine::Engine::Exists()) {
        GetNode().SetActive(false);
        return;
    }
    auto& tweens = engine::Engine::Get().Tweens();
    tweens.KillTweensOf(*nCenter);  // an opening pulse still running would grow it again
    tweens.Scale(*nCenter, 0.0f, CLOSE_SECONDS).BoundTo(*this).OnComplete([this] { GetNode().SetActive(false); });
}

void CreatePanel::ShowNotice(engine::ui::Text* notice, const std::string& key, const std::string& english) {
    if (!notice) return;
    notice->text = english;
    if (auto* label = notice->GetNode().GetComponent<language::LocalizedLabel>()) {
        label->idString = key;
        label->SetText();
    }
    notice->GetNode().SetActive(true);
}

void CreatePanel::HideNotice(engine::ui::Text* notice) {
    if (notice) notice->GetNode().SetActive(false);
}

std::string CreatePanel::NoticeKey(const engine::ui::Text* notice) {
    if (!notice || !notice->GetNode().ActiveSelf()) return "";
    const auto* label = notice->GetNode().GetComponent<language::LocalizedLabel>();
    return label ? label->idString : "";
}

}  // namespace game::home
