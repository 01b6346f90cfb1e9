/*
 * Builds the two-player scene as a tree of nodes in code, with no layout file read here. Build
 * creates the BonusManager first, and the helpers then add the halves, the middle strip, the
 * countdown, the notice and the results panel, storing pointers to the parts in the manager, in
 * each half's HalfContentController and in FinishBonus. Those pointers are plain addresses of
 * things owned by the tree, so a node must not be removed while its controller still uses it.
 * Player 1's parts use the same local coordinates as player 2's wherever a turned parent does the
 * rotating. Parts that are not needed at once are built in full and then switched off.
 */
#include "GameSceneBonus.h"

#include "BonusManager.h"
#include "FinishBonus.h"
#include "HalfContentController.h"
#include "TextTwin.h"
#include "engine/ui/AnimatedGraphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/content/DataUseInGame.h"
#include "game/widgets/JustButton.h"
#include "game/language/LocalizedLabel.h"
#include "game/shell/OrientedCanvas.h"
#include "game/widgets/UiFactory.h"

namespace game::play {

using widgets::UiFactory;
namespace palette = widgets::palette;

namespace {

// The table is laid out for 1920 x 1080: player 1 sits across the phone from player 2, so the left
// half, the strip's upper end and everything of player 1 are turned half a turn.
constexpr float HALF_WIDTH = 960;
/// Room each half leaves at the middle for the strip with the scores, the clock and finish.
constexpr float STRIP_WIDTH = 250;
// In a half's own coordinates, 780 units centred on 45 run from -345 to 435. That puts the content
// 135 from the middle of the screen, just clear of the 125 the strip reserves on each side, and 45
// from the outer edge.
constexpr float CONTENT_WIDTH = 780;
/// Centre of a half's content, from the half's centre (away from the strip).
constexpr float CONTENT_X = 45;

constexpr uint32_t TEAL_DARK = 0x1F9E80;
constexpr uint32_t PINK = 0xFF6B9A;
constexpr uint32_t PINK_DARK = 0xD63E76;
constexpr uint32_t MAT_TEAL = 0xD8F7EE;
constexpr uint32_t MAT_PINK = 0xFFE1EA;

// What differs between the players: main colours the name tag and the mat's rim, dark the "Get
// Ready!" text, and mat the mat's fill. The two names are string literals, so the pointers stay
// valid for the whole run.
struct PlayerLook {
    uint32_t main;
    uint32_t dark;
    uint32_t mat;
    const char* nameKey;
    const char* name;
};
constexpr PlayerLook PLAYER_ONE{palette::TEAL, TEAL_DARK, MAT_TEAL, "ui_player_1", "Player 1"};
constexpr PlayerLook PLAYER_TWO{PINK, PINK_DARK, MAT_PINK, "ui_player_2", "Player 2"};

/// A node turned half a turn about its centre, stretched over parent.
engine::Node& Turned(engine::Node& parent, const std::string& name) {
    engine::Node& node = UiFactory::Fill(parent, name);
    // Negating both axes sends (x, y) to (-x, -y), which is a half turn and not a mirror image, so
    // text still reads correctly from the other side. A child at (525, 0) shows up at (-525, 0).
    node.SetLocalScale({-1, -1});
    return node;
}

/// A player's place at the table: a tinted mat over one side of the screen, seen all game long.
void BuildMat(engine::Node& root, const std::string& name, bool left, const PlayerLook& look) {
    engine::Node& mat = root.CreateChild(name);
    // The outer edges are inset by 22 and the inner one by 250 / 2 - 8 = 117 from the middle. The
    // strip's picture is 226 wide and reaches 113, so a gap of 4 is left between it and each mat.
    mat.Stretch(left ? 22.0f : STRIP_WIDTH / 2 - 8, 22, left ? STRIP_WIDTH / 2 - 8 : 22.0f, 22);
    mat.SetAnchors({left ? 0.0f : 0.5f, 0.0f}, {left ? 0.5f : 1.0f, 1.0f});
    auto& image = UiFactory::AddImage(mat, "", look.mat);
    image.cornerRadius = 56;
    image.raycastTarget = false;
    engine::Node& rim = UiFactory::Fill(mat, "imgRim", 10);
    auto& rimImage = UiFactory::AddImage(rim, "images/duo_mat", look.main, 0.55f);
    rimImage.raycastTarget = false;
}

// Builds one half under playGround. Index 0 is player 1 on the left, index 1 player 2 on the
// right. Both halves are laid out alike, and only the holder's position and scale tell them apart,
// so a layout change here reaches both players.
void BuildHalf(engine::Node& playGround, BonusManager& manager, int index, const PlayerLook& look) {
    engine::Node& holder = playGround.CreateChild("listTransformHalf_" + std::to_string(index));
    holder.SetAnchors({0.5f, 0}, {0.5f, 1});
    holder.SetSizeDelta({HALF_WIDTH, 0});
    holder.SetAnchoredPosition({index == 0 ? -HALF_WIDTH / 2 : HALF_WIDTH / 2, 0});
    // The turn also flips the content's offset: 45 to the right becomes 45 to the left on screen,
    // which is away from the strip for player 1 as well.
    if (index == 0) holder.SetLocalScale({-1, -1});
    // Both manager lists are filled by appending, so the halves must be built in index order for
    // entry 0 to be player 1.
    manager.listTransformHalf.push_back(&holder);

    engine::Node& content = UiFactory::Fill(holder, "listHalfContent_" + std::to_string(index));
    auto& half = content.AddComponent<HalfContentController>();
    // Player IDs count from 1 while the lists count from 0.
    half.playerID = index + 1;
    half.spNormal = "images/duo_option";
    half.spSelect = "images/duo_option_select";
    manager.listHalfContent.push_back(&half);

    // The player's name tag, at the far edge of the half as its player sees it.
    engine::Node& tag = UiFactory::Child(content, "imgTag", {380, 78}, {CONTENT_X, 466});
    UiFactory::AddImage(tag, "", look.main).cornerRadius = 39;
    engine::Node& tagName = UiFactory::Fill(tag, "txtName", 8);
    UiFactory::AddLabel(tagName, look.nameKey, look.name, 44, palette::WHITE);

    UiFactory::AddLabel(UiFactory::Child(content, "txtQuestion", {CONTENT_WIDTH, 56}, {CONTENT_X, 388}), "ui_duo_question",
                        "Which word matches the hint?", 38, palette::DEEP_PURPLE, false);

    // The card's picture has its bulb badge standing out above its top edge.
    engine::Node& card = UiFactory::Child(content, "imgHint", {CONTENT_WIDTH + 20, 290}, {CONTENT_X, 236});
    // At 800 wide, the card's inner edge lies 480 + 45 - 400 = 125 from the middle, exactly where
    // the strip's reserved room ends. Widening it further would cut into that room.
    UiFactory::AddImage(card, "images/duo_hint_card").raycastTarget = false;
    engine::Node& title = UiFactory::Child(card, "txtTitle", {CONTENT_WIDTH - 70, 196}, {0, -4});
    half.txtTitle = &UiFactory::AddText(title, "", 50, palette::DEEP_PURPLE, true);
    half.txtTitle->minFontSize = 20;

    for (int i = 0; i < 3; ++i) {
        // Rows are 182 apart and 160 high, which leaves 22 between options. Their centres fall at
        // -6, -188 and -370.
        engine::Node& node =
            UiFactory::Child(content, "listButton_" + std::to_string(i), {CONTENT_WIDTH, 160}, {CONTENT_X, -6.0f - 182.0f * static_cast<float>(i)});
        node.AddComponent<engine::ui::CanvasGroup>();
        auto& button = UiFactory::AddButton(node, half.spNormal);
        button.mPivotForFX = widgets::PivotForScale::Center;
        button.useColorTint = false;
        engine::Node& caption = UiFactory::Child(node, "listText_" + std::to_string(i), {CONTENT_WIDTH - 80, 116}, {0, 6});
        auto& text = UiFactory::AddText(caption, "", 60, palette::DEEP_PURPLE, true);
        text.minFontSize = 22;
        text.wrap = false;
        // Button and caption are appended in the same pass, so one index means the same option in
        // both lists.
        half.listButton.push_back(&button);
        half.listText.push_back(&text);
    }

    // The result flash covers the half, so nobody answers the next question before it is seen.
    engine::Node& flash = UiFactory::Child(content, "imgStatus", {CONTENT_WIDTH + 30, 1024}, {CONTENT_X + 2, 0});
    // The shine and the icon have raycastTarget switched off, but this image must keep taking
    // touches, or taps would reach the option buttons underneath. It is 810 wide and so also
    // covers the 800-wide card.
    half.imgStatus = &UiFactory::AddImage(flash, "");
    half.imgStatus->cornerRadius = 56;
    engine::Node& shine = UiFactory::Fill(flash, "imgShine", 0);
    UiFactory::AddImage(shine, "images/duo_flash").raycastTarget = false;
    engine::Node& icon = UiFactory::Child(flash, "imgStatusIcon", {200, 200}, {0, 175});
    half.imgStatusIcon = &UiFactory::AddImage(icon, "images/duo_icon_correct");
    half.imgStatusIcon->raycastTarget = false;
    half.spStatusCorrect = "images/duo_icon_correct";
    half.spStatusIncorrect = "images/duo_icon_incorrect";
    engine::Node& status = UiFactory::Child(flash, "txtStatus", {CONTENT_WIDTH - 40, 220}, {0, -150});
    half.txtStatus = &UiFactory::AddText(status, "", 120, palette::DEEP_PURPLE, true);
    half.txtStatus->wrap = false;
    // Hidden until there is a result to show. The pointers kept in half refer to its parts even
    // while it is off.
    flash.SetActive(false);
}

// Builds the column between the halves. It hangs under playGround, so it is shown and hidden
// together with them.
void BuildStrip(engine::Node& playGround, BonusManager& manager) {
    engine::Node& strip = UiFactory::Child(playGround, "imgStrip", {STRIP_WIDTH - 24, 1036});
    UiFactory::AddImage(strip, "images/duo_strip").raycastTarget = false;

    // Each score sits at its player's end of the strip.
    for (int player = 1; player <= 2; ++player) {
        const bool one = player == 1;
        // Seen from player 1's side the upper end is the lower one, so both players find their own
        // score at the bottom of the strip.
        engine::Node& plate =
            UiFactory::Child(strip, one ? "imgScore1" : "imgScore2", {196, 196}, {0, one ? 392.0f : -392.0f});
        UiFactory::AddImage(plate, one ? "images/duo_score_1" : "images/duo_score_2").raycastTarget = false;
        engine::Node& score = UiFactory::Child(plate, one ? "txtScore1" : "txtScore2", {150, 120}, {0, 0});
        auto& text = UiFactory::AddText(score, "0", 100, palette::WHITE, true);
        text.wrap = false;
        if (one) {
            // Only the digits are turned; the plate's picture stays as it is, with a separate
            // image for each player.
            score.SetLocalScale({-1, -1});
            manager.txtScore1 = &text;
        } else {
            manager.txtScore2 = &text;
        }
    }

    // The clock twice, once for each player, with finish between them.
    engine::Node& clock = UiFactory::Child(strip, "imgTime", {200, 92}, {0, -168});
    UiFactory::AddImage(clock, "", palette::WHITE, 0.16f).cornerRadius = 46;
    manager.txtTime = &UiFactory::AddText(UiFactory::Fill(clock, "txtTime", 8), "", 56, palette::WHITE, true);
    manager.txtTime->wrap = false;
    // The turned node fills the strip and shares its centre, so the same offset of -168 lands at
    // +168, upside down. The two clocks therefore sit evenly around the finish button.
    engine::Node& otherSide = Turned(strip, "txtTimeTwin");
    auto& twin = otherSide.AddComponent<TextTwin>();
    engine::Node& otherClock = UiFactory::Child(otherSide, "imgTime", {200, 92}, {0, -168});
    UiFactory::AddImage(otherClock, "", palette::WHITE, 0.16f).cornerRadius = 46;
    // The manager holds only the first clock text. The second is tied to it through TextTwin, so
    // code that sets the time has one text to write.
    twin.source = manager.txtTime;
    twin.twin = &UiFactory::AddText(UiFactory::Fill(otherClock, "txtTime", 8), "", 56, palette::WHITE, true);
    twin.twin->wrap = false;

    engine::Node& finish = UiFactory::Child(strip, "btnFinish", {164, 164});
    auto& button = UiFactory::AddButton(finish, "images/duo_finish");
    button.mPivotForFX = widgets::PivotForScale::Center;
    manager.btnFinish = &button;
}

/// The big countdown, on player 2's side, and its twin on player 1's; "Get Ready!" above each while
/// it runs.
void BuildCountdown(engine::Node& root, BonusManager& manager) {
    // The centre is 960 / 2 + 45 = 525 right of the middle, the same as the content of player 2's
    // half. The node hangs under root and not playGround, so it can show while the play area is
    // still off.
    engine::Node& status = UiFactory::Child(root, "txtStatus", {760, 420}, {HALF_WIDTH / 2 + CONTENT_X, 0});
    manager.txtStatus = &UiFactory::AddText(status, "", 210, palette::DEEP_PURPLE, true);
    manager.txtStatus->wrap = false;
    engine::Node& otherSide = Turned(root, "txtStatusTwin");
    auto& twin = otherSide.AddComponent<TextTwin>();
    twin.source = manager.txtStatus;
    twin.twin = &UiFactory::AddText(UiFactory::Child(otherSide, "txtStatus", {760, 420}), "", 210, palette::DEEP_PURPLE, true);
    twin.twin->wrap = false;

    // Both "Get Ready!" blocks share this parent, so switching one node shows or hides them for
    // both players.
    engine::Node& ready = UiFactory::Fill(root, "nGetReady");
    twin.companion = &ready;
    for (int side = 0; side < 2; ++side) {
        // The tag and text below use the same coordinates for both sides. Under the turned holder
        // (525, 406) becomes (-525, -406), which is above the content as player 1 sees it.
        engine::Node& holder = side == 0 ? Turned(ready, "nPlayer1") : UiFactory::Fill(ready, "nPlayer2");
        const PlayerLook& look = side == 0 ? PLAYER_ONE : PLAYER_TWO;
        engine::Node& tag = UiFactory::Child(holder, "imgTag", {380, 78}, {HALF_WIDTH / 2 + CONTENT_X, 406});
        UiFactory::AddImage(tag, "", look.main).cornerRadius = 39;
        UiFactory::AddLabel(UiFactory::Fill(tag, "txtName", 8), look.nameKey, look.name, 44, palette::WHITE);
        UiFactory::AddLabel(UiFactory::Child(holder, "txtReady", {700, 90}, {HALF_WIDTH / 2 + CONTENT_X, 300}), "ui_get_ready",
                            "Get Ready!", 62, look.dark);
    }
}

/// "Out of words!" for each player, on their own side.
void BuildOutOfWords(engine::Node& root, BonusManager& manager) {
    engine::Node& notice = UiFactory::Fill(root, "outOfWords");
    for (int side = 0; side < 2; ++side) {
        engine::Node& holder = side == 0 ? Turned(notice, "nPlayer1") : UiFactory::Fill(notice, "nPlayer2");
        // At 720 wide and centred on 525, the card spans 165 to 885, so it stays inside one half
        // and off the strip.
        engine::Node& card = UiFactory::Child(holder, "imgNotice", {720, 640}, {HALF_WIDTH / 2 + CONTENT_X, 0});
        UiFactory::AddImage(card, "images/duo_out_of_words");
        UiFactory::AddLabel(UiFactory::Child(card, "txtNotice", {640, 110}, {0, -220}), "ui_out_of_words", "Out of words!", 66,
                            palette::DEEP_PURPLE);
    }
    // One switch on this parent covers both players' cards.
    notice.SetActive(false);
    manager.outOfWords = &notice;
}

// Registers the clip as "cheer" and returns the component, which stays owned by the node.
engine::ui::AnimatedGraphic& AddCheer(engine::Node& node) {
    auto& animated = node.AddComponent<engine::ui::AnimatedGraphic>();
    using Key = engine::ui::AnimatedGraphic::Keyframe;
    // A little hop with a squash on landing.
    animated.animations["cheer"] = {1.1f, {Key{0.0f, 1.0f, 0, 1.0f}, Key{0.3f, 1.04f, 34, 1.0f}, Key{0.55f, 0.97f, 0, 1.0f},
                                           Key{0.75f, 1.01f, 8, 1.0f}, Key{1.1f, 1.0f, 0, 1.0f}}};
    return animated;
}

// Builds the results panel once, with a large place for the winner and a small one for the loser
// instead of one place per player.
void BuildFinishPanel(engine::Node& root, BonusManager& manager) {
    engine::Node& panelNode = UiFactory::Fill(root, "finishPanel");
    auto& panel = panelNode.AddComponent<FinishBonus>();
    manager.finishPanel = &panel;
    UiFactory::AddImage(panelNode, "images/results_bg");
    // Either player may win, so the pictures for both outcomes are stored for each of them.
    panel.spWin1 = "images/duo_win_1";
    panel.spLose1 = "images/duo_lose_1";
    panel.spCircle1 = "images/duo_circle_1";
    panel.spWin2 = "images/duo_win_2";
    panel.spLose2 = "images/duo_lose_2";
    panel.spCircle2 = "images/duo_circle_2";

    engine::Node& title = UiFactory::Child(panelNode, "imgTitle", {900, 260});
    // Anchored to the top edge, as the buttons are to the bottom edge, so these keep their
    // distance from the edges when the screen's height changes.
    title.SetAnchors({0.5f, 1}, {0.5f, 1});
    title.SetAnchoredPosition({0, -200});
    UiFactory::AddImage(title, "images/results_title");
    UiFactory::AddLabel(UiFactory::Child(title, "txtTitle", {560, 120}, {0, 10}), "ui_winner", "Winner!", 76,
                        palette::DEEP_PURPLE);

    engine::Node& winCircle = UiFactory::Child(panelNode, "imgCircleWin", {620, 620}, {0, 330});
    // The pictures given here, player 2 as winner and player 1 as loser, are only what the panel
    // starts with.
    panel.imgCircleWin = &UiFactory::AddImage(winCircle, "images/duo_circle_2");
    panel.imgCircleWin->preserveAspect = true;
    engine::Node& winChar = UiFactory::Child(winCircle, "imgCharWin", {560, 560}, {0, 20});
    panel.imgCharWin = &UiFactory::AddImage(winChar, "images/duo_win_2");
    panel.imgCharWin->preserveAspect = true;
    panel.animWin = &AddCheer(winChar);
    // The offset (235, -215) is about 318 from the centre of a circle with a radius of 310, so the
    // badge sits on its lower right rim.
    engine::Node& winBadge = UiFactory::Child(winCircle, "imgScoreWin", {220, 220}, {235, -215});
    UiFactory::AddImage(winBadge, "images/duo_score_badge");
    panel.txtScoreWin = &UiFactory::AddText(UiFactory::Child(winBadge, "txtScoreWin", {150, 120}, {0, -4}), "0", 100,
                                            palette::DEEP_PURPLE, true);
    panel.txtScoreWin->wrap = false;
    engine::Node& winName = UiFactory::Child(panelNode, "txtNameWin", {700, 90}, {0, -30});
    panel.txtNameWin = &UiFactory::AddText(winName, "", 64, palette::WHITE, true);
    panel.txtNameWin->wrap = false;

    engine::Node& loseCircle = UiFactory::Child(panelNode, "imgCircleLose", {360, 360}, {-190, -330});
    panel.imgCircleLose = &UiFactory::AddImage(loseCircle, "images/duo_circle_1");
    panel.imgCircleLose->preserveAspect = true;
    engine::Node& loseChar = UiFactory::Child(loseCircle, "imgCharLose", {330, 330}, {0, 10});
    panel.imgCharLose = &UiFactory::AddImage(loseChar, "images/duo_lose_1");
    panel.imgCharLose->preserveAspect = true;
    // The name spans -10 to 390, starting where the loser's circle ends: -190 + 180 = -10.
    engine::Node& loseName = UiFactory::Child(panelNode, "txtNameLose", {400, 80}, {190, -275});
    panel.txtNameLose = &UiFactory::AddText(loseName, "", 50, palette::WHITE, true);
    panel.txtNameLose->wrap = false;
    engine::Node& loseScore = UiFactory::Child(panelNode, "imgScoreLose", {160, 160}, {190, -395});
    UiFactory::AddImage(loseScore, "images/duo_score_badge", palette::WHITE, 0.85f);
    panel.txtScoreLose = &UiFactory::AddText(UiFactory::Child(loseScore, "txtScoreLose", {110, 90}, {0, -3}), "0", 74,
                                             palette::DEEP_PURPLE, true);
    panel.txtScoreLose->wrap = false;

    engine::Node& again = UiFactory::Child(panelNode, "btnPlayAgain", {470, 150});
    again.SetAnchors({0.5f, 0}, {0.5f, 0});
    // With a width of 470 and centres at -250 and 250, the two buttons are 30 apart.
    again.SetAnchoredPosition({-250, 150});
    panel.btnPlayAgain = &UiFactory::AddButton(again, "images/btn_primary", "ui_play_again", "Play Again", 50);
    engine::Node& home = UiFactory::Child(panelNode, "btnHome", {470, 150});
    home.SetAnchors({0.5f, 0}, {0.5f, 0});
    home.SetAnchoredPosition({250, 150});
    panel.btnHome = &UiFactory::AddButton(home, "images/btn_secondary", "ui_home", "Home", 50, palette::WHITE);

    panelNode.SetActive(false);
}

}  // namespace

void GameSceneBonus::Build(engine::Node& root) {
    root.AddComponent<shell::OrientedCanvas>();
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    root.CreateChild("DataUseInGame").AddComponent<content::DataUseInGame>();

    UiFactory::AddImage(UiFactory::Fill(root, "imgBG"), "images/duo_bg");
    // The mats belong to root, so they stay visible while playGround is off.
    BuildMat(root, "imgMat1", true, PLAYER_ONE);
    BuildMat(root, "imgMat2", false, PLAYER_TWO);

    // Must exist before the helpers below run, since they write their pointers into it.
    auto& manager = root.CreateChild("BonusManager").AddComponent<BonusManager>();
    manager.canvasScaler = &scaler;

    engine::Node& playGround = UiFactory::Fill(root, "playGround");
    manager.playGround = &playGround;
    BuildHalf(playGround, manager, 0, PLAYER_ONE);
    BuildHalf(playGround, manager, 1, PLAYER_TWO);
    BuildStrip(playGround, manager);
    // Switched off only after its parts are built and registered.
    playGround.SetActive(false);

    BuildCountdown(root, manager);
    BuildOutOfWords(root, manager);
    BuildFinishPanel(root, manager);
}

}  // namespace game::play
