#pragma once
// The one rule for web addresses that come from settings: only plain http(s) addresses are used.

#include <string>
#include <string_view>

namespace game::util {

class WebAddress {
public:
    /// "http://" or "https://" (any case), a plain host (letters, digits, dots and hyphens, with an
    /// optional port), then optionally a path and query of URL characters: no user part, no
    /// fragment, no spaces, controls, quotes or backslashes, every '%' followed by two hex digits.
    static bool IsPlainUrl(std::string_view url);
    /// A plain address without path or query (one trailing slash allowed): the base of a service.
    static bool IsPlainOrigin(std::string_view url);
    /// The origin without its trailing slash, ready for a path to be appended.
    static std::string TrimOrigin(std::string_view origin);
};

}  // namespace game::util
