/*
 * Accepts or refuses an address by lists of allowed characters. IsPlainUrl splits it into scheme,
 * host and remainder and passes the last two to their own checks; IsPlainOrigin stops after the
 * host. Neither changes the address, and TrimOrigin does no checking, so a caller that needs a
 * valid origin must test it with IsPlainOrigin as well.
 */
#include "WebAddress.h"

#include <cctype>

namespace game::util {

namespace {

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

/// Length of the scheme prefix ("http://" 7, "https://" 8), or 0.
size_t SchemeLength(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    if (startsWith("https://")) return 8;
    if (startsWith("http://")) return 7;
    return 0;
}

/// A host name with an optional ":port".
bool IsPlainHost(std::string_view host) {
    const size_t colon = host.find(':');
    // The split is at the first colon, so a second one lands in the port and fails the digit test,
    // as does a user part: in "u:p@h" the port would be "p@h".
    const std::string_view name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-') return false;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '-') return false;
    }
    if (colon == std::string_view::npos) return true;
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (const char c : port) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

/// Path and query characters of a URL (RFC 3986 unreserved, sub-delims but the quote, ':', '@',
/// '/', '?' and percent escapes).
bool IsPlainPathAndQuery(std::string_view rest) {
    static constexpr std::string_view ALLOWED = "-._~!$&()*+,;=:@/?";
    for (size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '%') {
            // Both digits must be present: for "%4" at the end, i + 2 equals the size and the
            // address is refused.
            if (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2])) return false;
            i += 2;
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) continue;
        if (ALLOWED.find(c) == std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

bool WebAddress::IsPlainUrl(std::string_view url) {
    const size_t scheme = SchemeLength(url);
    if (scheme == 0) return false;
    const std::string_view afterScheme = url.substr(scheme);
    // A '#' right after the host does not end it, so it is refused as a host character.
    const size_t hostEnd = afterScheme.find_first_of("/?");
    if (!IsPlainHost(afterScheme.substr(0, hostEnd))) return false;
    if (hostEnd == std::string_view::npos) return true;
    return IsPlainPathAndQuery(afterScheme.substr(hostEnd));
}

bool WebAddress::IsPlainOrigin(std::string_view url) {
    const size_t scheme = SchemeLength(url);
    if (scheme == 0) return false;
    std::string_view host = url.substr(scheme);
    // One slash at most is removed: "a//" leaves "a/", which is no plain host.
    if (!host.empty() && host.back() == '/') host.remove_suffix(1);
    return IsPlainHost(host);
}

std::string WebAddress::TrimOrigin(std::string_view origin) {
    if (!origin.empty() && origin.back() == '/') origin.remove_suffix(1);
    return std::string(origin);
}

}  // namespace game::util
