// The deck detail's duo button: open for built-in decks with enough words for a duo question.

#include "game/home/CardDetail.h"
#include "game/widgets/JustButton.h"
#include "game/play/BonusManager.h"
#include "support/GameFixture.h"

namespace {

// Runs a bare CardDetail through a table of decks and compares the duo button with the expected
// state after each.
class CardDetailDuo : public testsupport::GameFixture {};

TEST_F(CardDetailDuo, DuoIsGreyedForCustomDecksAndDecksOfFewerThanFourWords) {
    StartEngine();
    game::home::CardDetail* detail = nullptr;
    // Only btnDuo is wired. Its Image is added before the JustButton, as the greyscale check reads
    // img().
    LoadScene("s", [&](engine::Node& root) {
        detail = &root.CreateChild("cardDetail").AddComponent<game::home::CardDetail>();
        engine::Node& duo = root.CreateChild("btnDuo");
        duo.AddComponent<engine::ui::Image>();
        detail->btnDuo = &duo.AddComponent<game::widgets::JustButton>();
    });
    struct Case {
        size_t words;
        bool custom;
        bool open;
    };
    // The same detail is reused, so 3 to 4 words opens the button and 58 to 0 must close it again.
    // Ten words would be enough, but custom keeps it closed.
    for (const Case& c : {Case{1, false, false}, Case{2, false, false}, Case{3, false, false}, Case{4, false, true},
                          Case{58, false, true}, Case{0, false, false}, Case{10, true, false}}) {
        SCOPED_TRACE(std::to_string(c.words) + (c.custom ? " words, custom" : " words"));
        game::content::WordData deck{"Deck", std::vector<std::string>(c.words, "w"), ""};
        detail->SetInfo(deck, {0, 0}, c.custom);
        Frames(1);
        EXPECT_EQ(detail->btnDuo->Enabled(), c.open);
        EXPECT_EQ(detail->btnDuo->img()->greyscale, !c.open) << "greyed when closed";
    }
}

}  // namespace
