/*
 * Builds the turn's node tree in code and gives GameManager and FinishPanel pointers to the
 * widgets they drive. Build creates the manager first, because the play part, the results panel
 * and the covers all fill in its fields as they are made. The manager's Start uses some of these
 * pointers and skips null ones, so they must be set before it runs. Widgets that wait for their
 * moment are built inactive, and the manager or the panel switches them on later.
 */
#include "GameScene.h"

#include <algorithm>

#include "FinishItem.h"
#include "FinishPanel.h"
#include "GameManager.h"
#include "Gyroscope.h"
#include "ImageFade.h"
#include "engine/ui/AnimatedGraphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/content/DataUseInGame.h"
#include "game/widgets/JustButton.h"
#include "game/language/LocalizedLabel.h"
#include "game/shell/OrientedCanvas.h"
#include "game/widgets/UiFactory.h"

namespace game::play {

using widgets::UiFactory;
namespace palette = widgets::palette;

namespace {

/// One row of the results list (also the pool's template and the builder of its copies).
std::unique_ptr<engine::Node> MakeWordRow() {
    // The 860 width is the scroll area's 900 less the layout's padding of 20 on each side.
    auto row = engine::Node::Create("listWordDisplay");
    row->SetSizeDelta({860, 96});
    auto& item = row->AddComponent<FinishItem>();
    engine::Node& text = UiFactory::Fill(*row, "txtWord");
    item.txtWord = &UiFactory::AddText(text, "", 58, palette::WHITE, true);
    item.txtWord->shadowColor = platform::Color::Rgb(palette::DEEP_PURPLE, 0.35f);
    return row;
}

engine::ui::AnimatedGraphic& AddTitleAnimation(engine::Node& node) {
    auto& animated = node.AddComponent<engine::ui::AnimatedGraphic>();
    using Key = engine::ui::AnimatedGraphic::Keyframe;
    // "start": the title pops in with an overshoot; "idle": it breathes gently.
    animated.animations["start"] = {1.2f, {Key{0.0f, 0.0f, 60, 0.0f}, Key{0.35f, 1.18f, 0, 1.0f},
                                           Key{0.6f, 0.94f, 0, 1.0f}, Key{0.85f, 1.04f, 0, 1.0f},
                                           Key{1.2f, 1.0f, 0, 1.0f}}};
    // "idle" starts and ends at scale 1.0, where "start" leaves off, so neither the hand-over nor
    // the loop jumps.
    animated.animations["idle"] = {2.4f, {Key{0.0f, 1.0f, 0, 1.0f}, Key{1.2f, 1.05f, 10, 1.0f},
                                          Key{2.4f, 1.0f, 0, 1.0f}}};
    node.AddComponent<engine::ui::CanvasGroup>();
    return animated;
}

// The turn's layout on its 1920 x 1080 reference canvas (y up from the middle). The timer and the
// finish control reach TOP_CONTROLS_DEPTH down from the top edge, the answer badge sits above the
// bottom edge; the word has the whole band between them, less a gap, to itself, so however it wraps
// and shrinks it never runs under a control.
constexpr float REFERENCE_HEIGHT = 1080;
constexpr platform::Vec2 TIMER_SIZE{320, 120};
constexpr float TIMER_CENTRE_FROM_TOP = 90;
constexpr float FINISH_SIDE = 140;
constexpr float FINISH_CENTRE_FROM_CORNER = 110;
// The timer reaches 90 + 60 = 150 down and the finish control 110 + 70 = 180, so the depth is 180.
constexpr float TOP_CONTROLS_DEPTH =
    std::max(TIMER_CENTRE_FROM_TOP + TIMER_SIZE.y / 2, FINISH_CENTRE_FROM_CORNER + FINISH_SIDE / 2);
constexpr float BADGE_CENTRE_FROM_BOTTOM = 240;
constexpr float BADGE_HEIGHT = 180;
constexpr float WORD_GAP = 20;
constexpr float WORD_SIDE_MARGIN = 60;
// 540 - 180 - 20 gives 340 above the middle.
constexpr float WORD_BAND_TOP = REFERENCE_HEIGHT / 2 - TOP_CONTROLS_DEPTH - WORD_GAP;
// -540 + 240 + 90 + 20 gives -190, which is the gap of 20 over the badge's top edge at -210.
constexpr float WORD_BAND_BOTTOM = -REFERENCE_HEIGHT / 2 + BADGE_CENTRE_FROM_BOTTOM + BADGE_HEIGHT / 2 + WORD_GAP;
constexpr float WORD_BAND_HEIGHT = WORD_BAND_TOP - WORD_BAND_BOTTOM;
// Midway between 340 and -190 is 75; the band is 530 high.
constexpr float WORD_REST_Y = (WORD_BAND_TOP + WORD_BAND_BOTTOM) / 2;
/// The word is drawn this large when it fits and shrinks as far as the longest text needs.
constexpr float WORD_FONT_SIZE = 190;
constexpr float WORD_MIN_FONT_SIZE = 24;

// The pivot's height works out as 0.5 + (75 - 255) / 1080, about 0.333, which is 180 under the
// screen's middle. A rise to 255 above it therefore ends at 75. The pivot follows changes to
// STATUS_RISE_HEIGHT or the band, so the word still lands in mid-band.
void BuildPlayPart(engine::Node& root, GameManager& manager) {
    engine::Node& playPart = UiFactory::Fill(root, "playPart");
    // The intro lifts the word to local height 255 above this pivot; the pivot sits so that the
    // lift ends in the middle of the word band (the countdown before it is centred on screen).
    playPart.SetPivot({0.5f, 0.5f + (WORD_REST_Y - GameManager::STATUS_RISE_HEIGHT) / REFERENCE_HEIGHT});
    manager.playPart = &playPart;
    UiFactory::AddImage(UiFactory::Fill(playPart, "imgDeco"), "images/turn_deco").raycastTarget = false;

    engine::Node& timeBox = UiFactory::Child(playPart, "imgTime", TIMER_SIZE);
    timeBox.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    timeBox.SetAnchoredPosition({0, -TIMER_CENTRE_FROM_TOP});
    manager.imgTime = &UiFactory::AddImage(timeBox, "images/timer_box");
    engine::Node& timeText = UiFactory::Child(timeBox, "txtTime", {210, 100}, {40, 0});
    manager.txtTime = &UiFactory::AddText(timeText, "", 64, palette::DEEP_PURPLE, true);
    timeBox.SetActive(false);

    // Stretched across the width at mid-height: 1920 less 60 a side leaves 1800 by 530. The box is
    // as high as the word band from the start, so the intro's lift only has to move it.
    engine::Node& status = playPart.CreateChild("txtStatus");
    status.SetAnchors({0, 0.5f}, {1, 0.5f});
    status.SetSizeDelta({-2 * WORD_SIDE_MARGIN, WORD_BAND_HEIGHT});
    manager.txtStatus = &UiFactory::AddText(status, "", WORD_FONT_SIZE, palette::WHITE, true);
    manager.txtStatus->minFontSize = WORD_MIN_FONT_SIZE;
    // A long compound shrinks rather than being cut in two; only what cannot fit at the smallest size breaks.
    manager.txtStatus->fitWholeWords = true;
    manager.txtStatus->shadowColor = platform::Color::Rgb(palette::DEEP_PURPLE, 0.45f);
    manager.txtStatus->shadowOffset = {0, -8};

    // The badge covers 150 to 330 above the bottom edge. It is 700 wide and centred, so it stays
    // clear of the two tap buttons, which reach 350 in from the sides.
    engine::Node& badge = UiFactory::Child(playPart, "imgStatus", {700, BADGE_HEIGHT});
    badge.SetAnchors({0.5f, 0}, {0.5f, 0});
    badge.SetAnchoredPosition({0, BADGE_CENTRE_FROM_BOTTOM});
    // Only a starting sprite: ShowImageStatus sets the one for the answer before it shows the
    // badge.
    manager.imgStatus = &UiFactory::AddImage(badge, "images/badge_correct");
    manager.spCorrect = "images/badge_correct";
    manager.spIncorrect = "images/badge_incorrect";
    engine::Node& result = UiFactory::Child(badge, "txtResult", {470, 130}, {90, 0});
    manager.txtResult = &UiFactory::AddText(result, "", 76, palette::WHITE, true);
    badge.SetActive(false);

    engine::Node& finish = UiFactory::Child(playPart, "btnFinish", {FINISH_SIDE, FINISH_SIDE});
    finish.SetAnchors({1, 1}, {1, 1});
    finish.SetAnchoredPosition({-FINISH_CENTRE_FROM_CORNER, -FINISH_CENTRE_FROM_CORNER});
    manager.btnFinish = &UiFactory::AddButton(finish, "images/btn_finish");
    // Intro switches it on when play opens, so this button cannot end the turn during the
    // countdown.
    finish.SetActive(false);

    // Tap targets for players without a motion sensor (or who hold the phone in hand).
    engine::Node& skip = UiFactory::Child(playPart, "btnSkip", {300, 120});
    skip.SetAnchors({0, 0}, {0, 0});
    skip.SetAnchoredPosition({200, 110});
    manager.btnSkip = &UiFactory::AddButton(skip, "images/btn_secondary", "ui_pass", "Pass", 48, palette::WHITE);
    engine::Node& correct = UiFactory::Child(playPart, "btnCorrect", {300, 120});
    correct.SetAnchors({1, 0}, {1, 0});
    correct.SetAnchoredPosition({-200, 110});
    manager.btnCorrect = &UiFactory::AddButton(correct, "images/btn_primary", "ui_correct", "Correct", 48);
    // These taps are wired here, while btnFinish is wired by the manager's Start. Both buttons are
    // active during the intro, but Answer ignores them until canPlay is set.
    manager.btnSkip->onClick.AddListener([&manager] { manager.Skip(); });
    manager.btnCorrect->onClick.AddListener([&manager] { manager.Correct(); });
}

/// The results lay out above the standard banner's strip at the bottom (50 dp on a phone), as the
/// banner takes the presses inside it.
constexpr float BANNER_STRIP = 140.0f;

// The upper widgets hang from the top edge and the lower ones stand on the bottom edge. The word
// list ends 1100 down and the fact box begins 810 up, so the canvas must be at least 1910 high to
// keep them apart.
void BuildFinishPanel(engine::Node& root, GameManager& manager) {
    engine::Node& panelNode = UiFactory::Fill(root, "finishPanel");
    auto& panel = panelNode.AddComponent<FinishPanel>();
    manager.finishPanel = &panel;
    UiFactory::AddImage(panelNode, "images/results_bg");

    engine::Node& title = UiFactory::Child(panelNode, "wordSkeleton", {900, 260});
    title.SetAnchors({0.5f, 1}, {0.5f, 1});
    title.SetAnchoredPosition({0, -220});
    UiFactory::AddImage(title, "images/results_title");
    UiFactory::AddLabel(UiFactory::Child(title, "txtTitle", {560, 120}, {0, 10}), "ui_times_up", "Time's Up!", 72,
                        palette::DEEP_PURPLE);
    panel.wordSkeleton = &AddTitleAnimation(title);

    engine::Node& got = UiFactory::Child(panelNode, "txtGot", {400, 170});
    got.SetAnchors({0.5f, 1}, {0.5f, 1});
    got.SetAnchoredPosition({0, -440});
    panel.txtGot = &UiFactory::AddText(got, "0", 150, palette::YELLOW, true);
    panel.txtGot->shadowColor = platform::Color::Rgb(palette::DEEP_PURPLE, 0.4f);
    engine::Node& gotLabel = UiFactory::Child(panelNode, "txtGuessed", {600, 70});
    gotLabel.SetAnchors({0.5f, 1}, {0.5f, 1});
    gotLabel.SetAnchoredPosition({0, -545});
    UiFactory::AddLabel(gotLabel, "ui_guessed", "Guessed", 48, palette::WHITE, false);

    // The answered words scroll inside a masked area.
    engine::Node& scroll = UiFactory::Child(panelNode, "scrollWords", {900, 500});
    scroll.SetAnchors({0.5f, 1}, {0.5f, 1});
    scroll.SetAnchoredPosition({0, -850});
    UiFactory::AddImage(scroll, "", palette::DEEP_PURPLE, 0.25f).cornerRadius = 40;
    scroll.AddComponent<engine::ui::RectMask>();
    // Anchored and pivoted at the top, so the list grows downwards as the fitter raises its
    // height.
    engine::Node& words = scroll.CreateChild("wordsParent");
    words.SetAnchors({0, 1}, {1, 1});
    words.SetPivot({0.5f, 1});
    words.SetSizeDelta({0, 0});
    // Four rows need 20 + 4 x 96 + 3 x 6 + 20 = 442 and fit the 500-high area; a fifth makes 544,
    // so the list has to scroll.
    auto& layout = words.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.padding = {20, 20, 20, 20};
    layout.spacing = 6;
    layout.childAlignment = engine::ui::ChildAlignment::UpperCenter;
    words.AddComponent<engine::ui::ContentSizeFitter>().verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    auto& scrollRect = scroll.AddComponent<engine::ui::ScrollRect>();
    scrollRect.content = &words;
    panel.wordsParent = &words;
    // The template stays inactive; MakeWordRow goes to the pool with it so that more rows can be
    // built. FinishPanel::SetInfo activates each row it takes.
    engine::Node& templateRow = words.AddChild(MakeWordRow());
    templateRow.SetActive(false);
    panel.listWordDisplay = util::ComponentPool<FinishItem>(templateRow.GetComponent<FinishItem>(), MakeWordRow);

    engine::Node& fact = UiFactory::Child(panelNode, "imgFunfact", {960, 300});
    fact.SetAnchors({0.5f, 0}, {0.5f, 0});
    // The box spans 510 to 810 above the bottom edge, so it rests right on the forfeit button's
    // top at 510.
    fact.SetAnchoredPosition({0, 520 + BANNER_STRIP});
    UiFactory::AddImage(fact, "", palette::WHITE, 0.95f).cornerRadius = 44;
    UiFactory::AddLabel(UiFactory::Child(fact, "txtFunfactTitle", {860, 70}, {0, 100}), "ui_fun_fact", "Fun Fact", 46,
                        palette::MAGENTA);
    engine::Node& factText = UiFactory::Child(fact, "txtFunfact", {860, 180}, {0, -30});
    panel.txtFunfact = &UiFactory::AddText(factText, "", 42, palette::DEEP_PURPLE, false);

    engine::Node& punish = UiFactory::Child(panelNode, "btnPunish", {440, 140});
    punish.SetAnchors({0.5f, 0}, {0.5f, 0});
    punish.SetAnchoredPosition({0, 300 + BANNER_STRIP});
    panel.btnPunish = &UiFactory::AddButton(punish, "images/btn_secondary", "ui_forfeit", "Forfeit", 52, palette::WHITE);
    engine::Node& marker = UiFactory::Child(punish, "imgPunish", {64, 64});
    marker.SetAnchors({1, 1}, {1, 1});
    marker.SetAnchoredPosition({-10, -10});
    // The dot overlaps the button's corner, its centre 10 in from each edge, and must not take
    // presses meant for the button.
    UiFactory::AddImage(marker, "images/attention_dot").raycastTarget = false;
    panel.imgPunish = &marker;

    engine::Node& again = UiFactory::Child(panelNode, "btnPlayAgain", {470, 150});
    again.SetAnchors({0.5f, 0}, {0.5f, 0});
    // The two exits mirror each other: each is 470 wide and centred 250 from the middle, which
    // leaves a gap of 30. Their lower edge at 195 stays 55 above the banner strip.
    again.SetAnchoredPosition({-250, 130 + BANNER_STRIP});
    panel.btnPlayAgain = &UiFactory::AddButton(again, "images/btn_primary", "ui_play_again", "Play Again", 50);
    engine::Node& decks = UiFactory::Child(panelNode, "btnAllDeck", {470, 150});
    decks.SetAnchors({0.5f, 0}, {0.5f, 0});
    decks.SetAnchoredPosition({250, 130 + BANNER_STRIP});
    panel.btnAllDeck = &UiFactory::AddButton(decks, "images/btn_secondary", "ui_back_to_decks", "Back to Decks", 50,
                                             palette::WHITE);

    // Fills the whole panel and dims it. It is built last, so it comes after the buttons among the
    // panel's children.
    engine::Node& popup = UiFactory::Fill(panelNode, "punishmentPopup");
    UiFactory::AddImage(popup, "", palette::DEEP_PURPLE, 0.7f);
    engine::Node& content = UiFactory::Child(popup, "punishmentContent", {900, 760});
    UiFactory::AddImage(content, "").cornerRadius = 60;
    UiFactory::AddLabel(UiFactory::Child(content, "txtPunishTitle", {760, 110}, {0, 290}), "ui_your_forfeit",
                        "Your Forfeit", 64, palette::MAGENTA);
    UiFactory::AddImage(UiFactory::Child(content, "imgForfeit", {160, 160}, {0, 130}), "images/forfeit_icon");
    // This box ends at -230, exactly where the close button begins, so a taller one would run into
    // it.
    panel.txtPunishment =
        &UiFactory::AddText(UiFactory::Child(content, "txtPunishment", {780, 260}, {0, -100}), "", 52, palette::DEEP_PURPLE, true);
    engine::Node& close = UiFactory::Child(content, "btnClosePunish", {420, 140}, {0, -300});
    panel.btnClosePunish = &UiFactory::AddButton(close, "images/btn_primary", "ui_close", "Close", 52);
    // Kept apart from the popup because only the content is scaled; the dimming backdrop stays at
    // full size.
    panel.punishmentContent = &content;
    panel.punishmentPopup = &popup;
    popup.SetActive(false);

    panelNode.SetActive(false);
}

}  // namespace

void GameScene::Build(engine::Node& root) {
    root.AddComponent<shell::OrientedCanvas>();
    root.AddComponent<engine::ui::CanvasScaler>();
    root.CreateChild("DataUseInGame").AddComponent<content::DataUseInGame>();

    // Created here, the node comes ahead of the play part, the panel and the covers among root's
    // children. Its image is added once the manager exists to hold the pointer.
    engine::Node& background = UiFactory::Fill(root, "imgBG");
    engine::Node& managerNode = root.CreateChild("GameManager");
    auto& manager = managerNode.AddComponent<GameManager>();
    // Start replaces this colour with a random one from listHexBG; it remains if that text does
    // not parse.
    manager.imgBG = &UiFactory::AddImage(background, "", 0x7D60C4);
    root.CreateChild("Gyroscope").AddComponent<Gyroscope>();

    BuildPlayPart(root, manager);
    BuildFinishPanel(root, manager);

    // The manager's Start shows this cover, and GetListWordTopic hides it once the word pool is
    // filled.
    engine::Node& loading = UiFactory::Fill(root, "imgLoading");
    UiFactory::AddImage(loading, "images/loading_cover");
    UiFactory::AddLabel(UiFactory::Child(loading, "txtLoading", {900, 120}, {0, -200}), "ui_loading", "Loading…", 56);
    manager.imgLoading = &loading;
    loading.SetActive(false);

    // FinishPanel::PlayAgain switches this on before it reloads the scene; it stays off during the
    // turn.
    engine::Node& fade = UiFactory::Fill(root, "fadeImage");
    auto& fadeImage = fade.AddComponent<ImageFade>();
    fadeImage.img = &UiFactory::AddImage(fade, "", 0x000000);
    manager.fadeImage = &fadeImage;
    fade.SetActive(false);
}

}  // namespace game::play
