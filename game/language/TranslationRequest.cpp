/*
 * Turns a text into a web request for its translation into the saved record's language. Make
 * checks the configured endpoint first, then looks up the language code, and gives up with a log
 * line if either fails. Only the text passes through EscapeQueryValue on its way into the address.
 */
#include "TranslationRequest.h"

#include <cctype>

#include "TranslationReply.h"
#include "engine/Log.h"
#include "game/content/DataUseInGame.h"
#include "game/services/ConfigIdsAds.h"
#include "game/util/WebAddress.h"

namespace game::language {

std::string TranslationRequest::EscapeQueryValue(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    // The longest possible result: each byte becomes three characters.
    escaped.reserve(text.size() * 3);
    for (const char c : text) {
        // isalnum is undefined for negative values other than EOF, which a signed char above 0x7F
        // would give. The test against 0x80 also keeps the locale from accepting such bytes.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x80 && std::isalnum(byte) != 0) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped.push_back(c);
        } else {
            escaped.push_back('%');
            // High half first, then low: a space, 0x20, gives "%20", and the two UTF-8 bytes of
            // "é" give "%C3%A9".
            escaped.push_back(HEX[byte >> 4]);
            escaped.push_back(HEX[byte & 0x0F]);
        }
    }
    return escaped;
}

std::optional<platform::HttpRequest> TranslationRequest::Make(std::string_view source, std::string_view text) {
    const std::string& endpoint = services::ConfigIdsAds::translateEndpoint;
    if (!util::WebAddress::IsPlainOrigin(endpoint)) {
        engine::Log::Error("The translation endpoint is not a plain http(s) address: '" + endpoint + "'");
        return std::nullopt;
    }
    const Language target = content::DataUseInGame::Data().currentLanguage;
    const auto& codes = content::DataUseInGame::LangDict();
    const auto code = codes.find(target);
    if (code == codes.end()) {
        engine::Log::Error("No translation code for the saved language " + std::to_string(static_cast<int>(target)));
        return std::nullopt;
    }
    platform::HttpRequest request;
    // source goes in unescaped, so it must be a plain language code.
    request.url = util::WebAddress::TrimOrigin(endpoint) + PATH + "?client=gtx&sl=" + std::string(source) +
                  "&tl=" + code->second + "&dt=t&q=" + EscapeQueryValue(text);
    request.maxBodyBytes = TranslationReply::MAX_BYTES;
    return request;
}

}  // namespace game::language
