// On-line translation: the Translator on a text display and the turn controller's deck translation,
// against a web client whose replies the test hands out in the order it likes (and once against a
// server of its own through the real client).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ui/Text.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/language/TranslationReply.h"
#include "game/language/TranslationRequest.h"
#include "game/language/Translator.h"
#include "game/play/GameManager.h"
#include "game/services/ConfigIdsAds.h"
#include "game/services/ManagerEvent.h"
#include "platform/sdl/SdlHttp.h"
#include "support/GameFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProcessState.h"

using game::content::DataUseInGame;
using game::language::Language;
using game::language::TranslationReply;
using game::language::Translator;
using game::play::GameManager;
using game::services::ConfigIdsAds;
using namespace std::chrono_literals;

namespace {

/// Keeps every request; the test answers them one by one, in any order.
class ScriptedHttp final : public platform::IHttp {
public:
    // One request as sent, with the callback that delivers its reply. Answered calls stay in the
    // list, so its size counts all requests since the last clear and an index gives the order of
    // sending.
    struct Call {
        platform::HttpRequest request;
        std::function<void(const platform::HttpResponse&)> onDone;
        bool answered = false;
    };
    // Only stores the call. Nothing is delivered until the test calls Answer, so it can look at
    // the state while a request is still running.
    void Request(const platform::HttpRequest& request, std::function<void(const platform::HttpResponse&)> onDone) override {
        calls.push_back({request, std::move(onDone), false});
    }
    /// Answers the first unanswered request whose q value is query (escaped as sent).
    void Answer(const std::string& query, const platform::HttpResponse& response) {
        for (Call& call : calls) {
            // The "&q=" in front makes the match cover the whole value: "CORRECT" does not find
            // the request for "INCORRECT". Skipping answered calls lets a test send the same text
            // many times and answer each request in turn.
            if (!call.answered && call.request.url.ends_with("&q=" + query)) {
                call.answered = true;
                call.onDone(response);
                return;
            }
        }
        ADD_FAILURE() << "no request waits for q=" << query;
    }
    std::vector<Call> calls;
};

/// The service's reply carrying these pieces, one segment each.
std::string ReplyOf(const std::vector<std::string>& pieces) {
    // Pieces go in unescaped, so a quote or backslash in one would break the JSON. {"a","b"} gives
    // [[["a","source",null,null,10],["b","source",null,null,10]],null,"en",...].
    std::string segments;
    for (const std::string& piece : pieces) {
        segments += std::string(segments.empty() ? "" : ",") + "[\"" + piece + "\",\"source\",null,null,10]";
    }
    return "[[" + segments + "],null,\"en\",null,null,null,null,[]]";
}

platform::HttpResponse Ok(const std::vector<std::string>& pieces) { return {200, ReplyOf(pieces), ""}; }
platform::HttpResponse Failed() { return {500, "", "HTTP 500"}; }

// Supplies the web client, the endpoint and two small content files, and opens either a Translator
// scene or a turn scene. Tests that loop call TearDown themselves to get a new engine for each
// round, so TearDown must bear being run again at the end of the test.
class Translation : public testsupport::GameFixture {
protected:
    Translation() {
        testsupport::ResetProcessState();
        // The endpoint is a static shared by the whole process, which is why the destructor clears
        // it again.
        ConfigIdsAds::translateEndpoint = "https://translate.example.com";
        // Five words plus CORRECT and INCORRECT make seven requests, two more than the five
        // counted replies that start a turn.
        WriteAsset("content/Word.json", R"([{"topic":"Farm","word":["cat","dog","cow","hen","pig"],"description":"d"}])");
        // Only English and French are filled in: the intro showing the French text proves that the
        // interface language is separate from the German the deck is translated into.
        WriteAsset("content/Language.json",
                   R"([{"ID":"ui_place_on_forehead","English":"place on forehead","Chinese":"","Vietnamese":"","Arabic":"","Korean":"","Japanese":"","French":"sur le front","German":""}])");
    }
    ~Translation() override { ConfigIdsAds::translateEndpoint.clear(); }
    void TearDown() override {
        // The real client was built on the fixture's dispatcherShim, so it is released before the
        // base class takes the rest down.
        web.reset();
        GameFixture::TearDown();
    }

    /// A scene with the data store and a text display "txtDish" carrying a Translator. The saved
    /// language is German while the interface is French: translations follow the saved one.
    Translator& OpenTranslator(platform::IHttp* client = nullptr) {
        // The client and the settings are chosen before the engine starts. The game data is JSON
        // kept as a string inside the settings JSON, hence the escaped quotes.
        httpService = client ? client : &scripted;
        StoreSettings(R"({"language":6,"gamedata":"{\"firstOpenGame\":false,\"currentLanguage\":7}"})");
        StartEngine();
        LoadScene("Scene", [this](engine::Node& root) {
            root.AddComponent<DataUseInGame>();
            root.CreateChild("LanguageControl").AddComponent<game::language::LanguageControl>();
            engine::Node& node = root.CreateChild("txtDish");
            display = &node.AddComponent<engine::ui::Text>();
            display->text = "Crème brûlée au café";
            translator = &node.AddComponent<Translator>();
        });
        DataUseInGame::instance->LoadData();
        Frames(1);
        return *translator;
    }
    /// The turn controller of the deck "Farm", started with nothing to show the intro on; then the
    /// loading cover is up again, an intro text is set and the draw pool is empty, as before a turn
    /// that takes its words from the translation.
    GameManager& OpenTurn() {
        httpService = &scripted;
        StoreSettings(R"({"language":6,"gamedata":"{\"firstOpenGame\":false,\"currentLanguage\":7}"})");
        StartEngine();
        // The topic is a static, set before the scene loads so that the controller finds its deck
        // when it starts.
        DataUseInGame::currentTopic = "Farm";
        LoadScene("GameScene", [this](engine::Node& root) {
            root.AddComponent<DataUseInGame>();
            root.CreateChild("LanguageControl").AddComponent<game::language::LanguageControl>();
            engine::Node& node = root.CreateChild("GameManager");
            manager = &node.AddComponent<GameManager>();
            manager->imgLoading = &root.CreateChild("imgLoading");
            status = &root.CreateChild("txtStatus").AddComponent<engine::ui::Text>();
        });
        DataUseInGame::instance->LoadData();
        Frames(2);
        manager->imgLoading->SetActive(true);
        manager->txtStatus = status;
        manager->listTranslatedCurrentWords.clear();
        return *manager;
    }
    // Compares whole lines, including the level letter in front ("E " or "I "), so a longer line
    // containing the text does not count.
    int LogCount(const std::string& line) const {
        int n = 0;
        for (const auto& l : log.lines) n += l == line ? 1 : 0;
        return n;
    }

    ScriptedHttp scripted;
    std::unique_ptr<platform::sdl::SdlHttp> web;
    // Set while a scene loads: display and translator by OpenTranslator, manager and status by
    // OpenTurn. The scene owns them, so after TearDown they are stale until the next Open call.
    engine::ui::Text* display = nullptr;
    Translator* translator = nullptr;
    GameManager* manager = nullptr;
    engine::ui::Text* status = nullptr;
};

// UTF-8 bytes are escaped one by one, so è becomes %C3%A8, and a space becomes %20, not a plus
// sign.
constexpr const char* DISH_ESCAPED = "Cr%C3%A8me%20br%C3%BBl%C3%A9e%20au%20caf%C3%A9";

}  // namespace

TEST_F(Translation, ATranslatorSendsItsTextEscapedFromAutoAndShowsEveryPieceJoined) {
    // Declared before the server whose handler writes to it, so that it outlives the server.
    std::string target;
    testsupport::LoopbackHttpServer server([&](const std::string& t, int) {
        target = t;
        return testsupport::LoopbackHttpServer::Reply{testsupport::LoopbackHttpServer::Response(
            "200 OK", ReplyOf({"Crème", "brûlée"}), "Content-Type: application/json; charset=UTF-8\r\n")};
    });
    ConfigIdsAds::translateEndpoint = server.Url("/");  // the trailing slash is not doubled
    web = std::make_unique<platform::sdl::SdlHttp>(dispatcherShim);
    Translator& t = OpenTranslator(web.get());
    t.StartTranslate();
    EXPECT_FALSE(display->Enabled()) << "hidden while the request runs";
    // The real client answers in its own time, so frames are run until the display comes back. The
    // 8 s limit turns a lost reply into failed checks below instead of an endless loop.
    const auto end = std::chrono::steady_clock::now() + 8s;
    while (!display->Enabled() && std::chrono::steady_clock::now() < end) {
        Frames(1);
        std::this_thread::sleep_for(2ms);
    }
    // The target is "de", from the saved language 7, although the interface runs in French (6).
    // The source language is left to the service with sl=auto.
    EXPECT_EQ(target, std::string("/translate_a/single?client=gtx&sl=auto&tl=de&dt=t&q=") + DISH_ESCAPED);
    EXPECT_TRUE(display->Enabled());
    EXPECT_EQ(display->text, "Crèmebrûlée") << "pieces joined without a separator";
    EXPECT_EQ(t.translatedText, "Crèmebrûlée");
    EXPECT_EQ(t.cachedLanguage, Language::GERMAN);
}

TEST_F(Translation, TranslateOneTimeStopsAfterTheFirstTranslationOfTheDisplayedText) {
    for (const bool oneTime : {true, false}) {
        SCOPED_TRACE(oneTime ? "translateOneTime" : "every time");
        // The scripted client belongs to the fixture and outlives each round's engine; without
        // this the counts below would include the first round's requests.
        scripted.calls.clear();
        Translator& t = OpenTranslator();
        t.translateOneTime = oneTime;
        // The first translation starts from the text as placed; the language was never shown.
        t.StartTranslate();
        ASSERT_EQ(scripted.calls.size(), 1u);
        // A translation from the placed text leaves the mark at 0. Only the next one, made from
        // text already in the saved language, raises it to 1, and that is what stops a one-time
        // translator.
        EXPECT_EQ(t.onetimeMark, 0);
        scripted.Answer(DISH_ESCAPED, Ok({"Crème brûlée mit Kaffee"}));
        Frames(1);
        EXPECT_EQ(display->text, "Crème brûlée mit Kaffee");
        // Now in the saved language: the next one starts from what the display shows.
        t.StartTranslate();
        ASSERT_EQ(scripted.calls.size(), 2u);
        EXPECT_TRUE(scripted.calls[1].request.url.ends_with("&q=Cr%C3%A8me%20br%C3%BBl%C3%A9e%20mit%20Kaffee"));
        EXPECT_EQ(t.onetimeMark, 1);
        scripted.Answer("Cr%C3%A8me%20br%C3%BBl%C3%A9e%20mit%20Kaffee", Ok({"Karamellcreme"}));
        Frames(1);
        t.StartTranslate();
        // The third call is ignored for a one-time translator. Otherwise it sends a third request,
        // which stays unanswered here, so the display is still hidden but keeps its text.
        EXPECT_EQ(scripted.calls.size(), oneTime ? 2u : 3u);
        EXPECT_EQ(display->Enabled(), oneTime) << "a call that does nothing does not even hide the display";
        EXPECT_EQ(display->text, "Karamellcreme");
        TearDown();
        testsupport::ResetProcessState();
    }
}

TEST_F(Translation, AnInactiveTranslatorHidesItsDisplayAndSendsNothing) {
    Translator& t = OpenTranslator();
    t.GetNode().SetActive(false);
    t.StartTranslate();
    // Enabled is the display's own flag, apart from the node being active, so the text would stay
    // hidden even if the node were shown again.
    EXPECT_FALSE(display->Enabled());
    EXPECT_TRUE(scripted.calls.empty());
}

TEST_F(Translation, ARestartDropsTheReplyStillOnItsWay) {
    Translator& t = OpenTranslator();
    // With this set, the second start has to send the text put on the display in between, though
    // no translation has arrived yet.
    t.isDynamicText = true;
    t.StartTranslate();
    display->text = "Tarte Tatin";
    t.StartTranslate();
    ASSERT_EQ(scripted.calls.size(), 2u);
    // The older reply comes first and is well formed, so only the restart can be the reason for
    // ignoring it. It must neither change the text nor bring the display back while the newer
    // request runs.
    scripted.Answer(DISH_ESCAPED, Ok({"stale"}));
    Frames(2);
    EXPECT_FALSE(display->Enabled());
    EXPECT_EQ(display->text, "Tarte Tatin");
    scripted.Answer("Tarte%20Tatin", Ok({"Apfeltarte"}));
    Frames(2);
    EXPECT_TRUE(display->Enabled());
    EXPECT_EQ(display->text, "Apfeltarte");
}

TEST_F(Translation, AFailedOrMalformedReplyLeavesTheDisplayHiddenAndUnchanged) {
    std::string tooLarge = ReplyOf({"big"});
    // Trailing spaces keep the JSON valid and bring it to exactly one byte over MAX_BYTES, so the
    // size alone is the reason for refusal.
    tooLarge.append(TranslationReply::MAX_BYTES + 1 - tooLarge.size(), ' ');
    // The first two fail in transport, the rest arrive with status 200 and an unusable body. One
    // bad segment refuses the whole reply, even after a good "a", and the 100000 nested brackets
    // must be refused without exhausting the stack.
    const platform::HttpResponse cases[] = {
        Failed(),
        {0, "", "Could not resolve host"},
        {200, "", ""},
        {200, "<html>captive portal</html>", ""},
        {200, "{}", ""},
        {200, "[]", ""},
        {200, "[[]]", ""},
        {200, R"(["text"])", ""},
        {200, "[[[1]]]", ""},
        {200, R"([[["a"],[null,null,"romaji"]]])", ""},
        {200, R"([[["a"],[]]])", ""},
        {200, R"([[["a"]])", ""},
        {200, "[[[\"\xff\xfe\"]]]", ""},
        {200, std::string(100000, '[') + std::string(100000, ']'), ""},
        {200, tooLarge, ""},
    };
    // One translator serves all cases: a failure leaves cachedLanguage at NONE, so every new start
    // sends the same placed text again.
    Translator& t = OpenTranslator();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        log.lines.clear();
        t.StartTranslate();
        scripted.Answer(DISH_ESCAPED, cases[i]);
        Frames(2);
        EXPECT_EQ(LogCount("E Can't translate:txtDish"), 1);
        EXPECT_FALSE(display->Enabled());
        EXPECT_EQ(display->text, "Crème brûlée au café");
        EXPECT_EQ(t.cachedLanguage, Language::NONE);
    }
}

TEST_F(Translation, AnEndpointThatIsNotAPlainWebAddressIsRefused) {
    // An address with a query part, one with another scheme, and none at all. Each is refused when
    // the translation starts, before the client is asked for anything.
    for (const char* endpoint : {"https://translate.example.com/path?x=1", "file:///tmp/reply", ""}) {
        SCOPED_TRACE(endpoint);
        ConfigIdsAds::translateEndpoint = endpoint;
        Translator& t = OpenTranslator();
        log.lines.clear();
        t.StartTranslate();
        Frames(1);
        EXPECT_TRUE(scripted.calls.empty());
        // Two lines are expected: this one gives the reason and the endpoint, the next names the
        // node whose translation failed.
        EXPECT_EQ(LogCount(std::string("E The translation endpoint is not a plain http(s) address: '") + endpoint + "'"), 1);
        EXPECT_EQ(LogCount("E Can't translate:txtDish"), 1);
        TearDown();
        testsupport::ResetProcessState();
    }
}

TEST_F(Translation, DestroyingATranslatorDropsEveryTranslateHandler) {
    using game::services::EventCMD;
    using game::services::ManagerEvent;
    Translator& t = OpenTranslator();
    using Free = game::services::EventHandler::FreeFunction;
    // Two separate functions, with the first also registered for EVENT_FILL. What remains shows
    // that handlers are dropped by their event, whoever registered them, and not by their
    // function.
    const Free first = [](const game::services::EventPayload&) {};
    const Free second = [](const game::services::EventPayload&) {};
    ManagerEvent::RegEvent(EventCMD::EVENT_TRANSLATE, first);
    ManagerEvent::RegEvent(EventCMD::EVENT_FILL, first);
    ManagerEvent::RegEvent(EventCMD::EVENT_TRANSLATE, second);
    engine::Node::Destroy(&t.GetNode());
    Frames(1);
    // Must hold before the next line reads element 0, so it ends the test on failure.
    ASSERT_EQ(ManagerEvent::Registrations().size(), 1u);
    EXPECT_EQ(ManagerEvent::Registrations()[0].cmd, EventCMD::EVENT_FILL);
}

TEST_F(Translation, FiveWordsStartTheTurnAtTheFifthCountedReplyAndLaterWordsAreStillAdded) {
    GameManager& gm = OpenTurn();
    gm.TranslateListWord();
    // The five deck words go out first, in deck order, then the two verdict words. Unlike a
    // Translator, the deck names its source language, sl=en.
    ASSERT_EQ(scripted.calls.size(), 7u);
    const char* expected[] = {"cat", "dog", "cow", "hen", "pig", "CORRECT", "INCORRECT"};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(scripted.calls[i].request.url,
                  std::string("https://translate.example.com/translate_a/single?client=gtx&sl=en&tl=de&dt=t&q=") +
                      expected[i]);
        // The client gets the reader's own limit, so both agree on the largest reply.
        EXPECT_EQ(scripted.calls[i].request.maxBodyBytes, TranslationReply::MAX_BYTES);
    }
    // One reply a frame, so that the order they are handled in is the order they came in.
    auto reply = [&](const char* word, const platform::HttpResponse& response) {
        scripted.Answer(word, response);
        Frames(1);
    };
    // The verdict words count like deck words: CORRECT, INCORRECT, cow and cat make four, and dog
    // is the fifth. The turn therefore starts with three words in the pool.
    reply("CORRECT", Ok({"RICHTIG"}));
    reply("INCORRECT", Ok({"FALSCH"}));
    reply("cow", Ok({"Kuh"}));
    reply("cat", Ok({"Kat", "ze"}));  // a word is its first piece only
    EXPECT_TRUE(gm.imgLoading->ActiveSelf()) << "four counted replies";
    reply("dog", Ok({"Hund"}));
    EXPECT_EQ(gm.countTranslated, 5);
    EXPECT_FALSE(gm.imgLoading->ActiveSelf());
    EXPECT_EQ(status->text, "sur le front") << "the intro has begun";
    // Lets the intro give way to the countdown. If a later reply started the turn again, the "3"
    // would be replaced by the intro text.
    Seconds(2.2);
    EXPECT_EQ(status->text, "3");

    reply("pig", Ok({"Schwein"}));
    reply("hen", Ok({"Huhn"}));
    EXPECT_EQ(status->text, "3") << "the turn starts once";
    EXPECT_EQ(gm.countTranslated, 7);
    // The pool keeps the order in which replies were handled, not the deck's, and the two verdict
    // words stay out of it.
    EXPECT_EQ(gm.listTranslatedCurrentWords, (std::vector<std::string>{"Kuh", "Kat", "Hund", "Schwein", "Huhn"}));
    EXPECT_EQ(gm.translatedCorrect, "RICHTIG");
    EXPECT_EQ(gm.translatedIncorrect, "FALSCH");
    EXPECT_EQ(gm.translatedText, "Huhn");
    EXPECT_EQ(LogCount("I CORRECT to RICHTIG"), 1);
    EXPECT_EQ(LogCount("I cat to Kat"), 1);
}

TEST_F(Translation, EachFailedWordLeavesTheCountOneShort) {
    struct Case {
        int failures;
        bool starts;
    };
    // Seven requests with two failures leave five counted replies, just enough to start; three
    // failures leave four, and the loading cover stays up.
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(std::to_string(c.failures) + " failures");
        scripted.calls.clear();
        GameManager& gm = OpenTurn();
        log.lines.clear();
        gm.TranslateListWord();
        const char* order[] = {"cat", "dog", "cow", "hen", "pig", "CORRECT", "INCORRECT"};
        // Failures of every kind: an error status, a malformed reply, no connection.
        const platform::HttpResponse failures[] = {Failed(), {200, "[[", ""}, {0, "", "Could not resolve host"}};
        for (int i = 0; i < 7; ++i) {
            // The first words in order are the ones that fail. failures has three entries, so a
            // case with more failures would read past its end.
            scripted.Answer(order[i], i < c.failures ? failures[i] : Ok({"x"}));
            Frames(1);
        }
        EXPECT_EQ(LogCount("E Can't translate:GameManager"), c.failures);
        EXPECT_EQ(gm.countTranslated, 7 - c.failures);
        EXPECT_EQ(gm.imgLoading->ActiveSelf(), !c.starts);
        TearDown();
        testsupport::ResetProcessState();
        DataUseInGame::currentTopic = "Farm";
    }
}

TEST(TranslationRequest, EscapesEveryByteButTheUnreservedOnes) {
    using game::language::TranslationRequest;
    EXPECT_EQ(TranslationRequest::EscapeQueryValue("Crème brûlée au café"), DISH_ESCAPED);
    EXPECT_EQ(TranslationRequest::EscapeQueryValue("a-b_c.d~e"), "a-b_c.d~e");
    // Left as they are, "&" and "#" would end the value early and "+" could be read as a space.
    EXPECT_EQ(TranslationRequest::EscapeQueryValue("1+1=2 & q?#/"), "1%2B1%3D2%20%26%20q%3F%23%2F");
    EXPECT_EQ(TranslationRequest::EscapeQueryValue("猫"), "%E7%8C%AB");
    // The length is given because a string built from the literal alone would stop at the zero
    // byte.
    EXPECT_EQ(TranslationRequest::EscapeQueryValue(std::string("a\0b", 3)), "a%00b");
}
