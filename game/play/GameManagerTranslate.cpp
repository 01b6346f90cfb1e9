// The turn controller's on-line translation of its deck, kept apart from the turn itself.

#include "GameManager.h"
#include "engine/Log.h"
#include "game/language/TranslationReply.h"
#include "game/language/TranslationRequest.h"

namespace game::play {

namespace {

// TranslateWord recognises the banner words by comparing with these exact strings, so both
// functions must share them.
constexpr const char* CORRECT_WORD = "CORRECT";
constexpr const char* INCORRECT_WORD = "INCORRECT";

}  // namespace

// Each word gets its own routine, so replies may arrive, and fill the pool, in an order unlike the
// deck's.
void GameManager::TranslateListWord() {
    if (listCurrentWords) {
        for (const std::string& word : *listCurrentWords) StartRoutine(TranslateWord(word));
    }
    StartRoutine(TranslateWord(CORRECT_WORD));
    StartRoutine(TranslateWord(INCORRECT_WORD));
}

// word is taken by value so that the routine owns its copy while it waits for the reply.
engine::Routine GameManager::TranslateWord(std::string word) {
    using language::TranslationRequest;
    std::optional<std::vector<std::string>> pieces;
    if (const auto request = TranslationRequest::Make(TranslationRequest::SOURCE_ENGLISH, word)) {
        const platform::HttpResponse response = co_await engine::WebGet(*request);
        if (response.Ok()) pieces = language::TranslationReply::Read(response.body);
    }
    // No request, a failed response and an unreadable reply all end here, before the pool or the
    // count changes.
    if (!pieces) {
        engine::Log::Error("Can't translate:" + GetNode().Name());
        co_return;
    }
    translatedText = pieces->front();
    const bool banner = word == CORRECT_WORD || word == INCORRECT_WORD;
    if (!banner) listTranslatedCurrentWords.push_back(translatedText);
    ++countTranslated;
    engine::Log::Info(word + " to " + translatedText);
    // Without a deck this is 0, which the count, already at least 1 here, cannot equal.
    const size_t deckWords = listCurrentWords ? listCurrentWords->size() : 0;
    // Compared for equality as the count only grows: the turn starts once.
    if (static_cast<size_t>(countTranslated) == deckWords) {
        if (imgLoading) imgLoading->SetActive(false);
        StartRoutine(Intro());
    }
    if (word == INCORRECT_WORD) translatedIncorrect = translatedText;
    if (word == CORRECT_WORD) translatedCorrect = translatedText;
}

}  // namespace game::play
