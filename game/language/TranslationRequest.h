#pragma once
// The request both translation clients send: one GET of
//   <endpoint>/translate_a/single?client=gtx&sl=<source>&tl=<target>&dt=t&q=<escaped text>
// with the target taken from the saved record's language.

#include <optional>
#include <string>
#include <string_view>

#include "platform/IHttp.h"

namespace game::language {

class TranslationRequest {
public:
    static constexpr const char* PATH = "/translate_a/single";
    /// Source language of a text whose language is not known (a display's text).
    static constexpr const char* SOURCE_AUTO = "auto";
    /// Source language of the deck words, which are English texts.
    static constexpr const char* SOURCE_ENGLISH = "en";

    /// text's UTF-8 bytes escaped for a query value: letters, digits and "-._~" stay, every other
    /// byte becomes %XX (a space too).
    static std::string EscapeQueryValue(std::string_view text);

    /// The request for text, from source into langDict[GameData.currentLanguage], asking for no
    /// more than a reply can hold. Nothing (with an error line) when the endpoint setting is not a
    /// plain http(s) address or the saved language has no code.
    static std::optional<platform::HttpRequest> Make(std::string_view source, std::string_view text);
};

}  // namespace game::language
