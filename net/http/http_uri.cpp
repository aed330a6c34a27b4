#include "net/http/http_uri.h"

#include <cctype>

namespace Logic::Http {
namespace {

bool IsAlpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool ValidHost(std::string_view host) {
    if (host.starts_with('[')) {
        if (host.size() < 3 || !host.ends_with(']')) return false;
        for (char c : host.substr(1, host.size() - 2))
            if (!IsHex(c) && c != ':' && c != '.') return false;
        return true;
    }
    for (char c : host)
        if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '.' && c != '_' && c != '~' && c != '%')
            return false;
    return true;
}

bool ValidPort(std::string_view port) {
    if (port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return value <= 65535;
}

}  // namespace

std::optional<HttpUri> ParseHttpUri(std::string_view uri) {
    for (char c : uri)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;

    std::size_t colon = uri.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(uri[0])) return std::nullopt;
    HttpUri parts;
    for (char c : uri.substr(0, colon)) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
        parts.Scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }

    std::string_view rest = uri.substr(colon + 1);
    rest = rest.substr(0, rest.find_first_of("?#"));
    const bool web = parts.Scheme == "http" || parts.Scheme == "https";
    if (!rest.starts_with("//")) {
        // Opaque, as "jar:file:///...": no authority, so no web address.
        if (web) return std::nullopt;
        parts.LocalPath = PercentDecode(rest);
        return parts;
    }
    rest.remove_prefix(2);
    std::size_t pathStart = rest.find('/');
    std::string_view authority = rest.substr(0, pathStart);
    std::string_view path = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);

    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::size_t portColon = authority.starts_with('[') ? authority.find("]:") : authority.rfind(':');
    if (portColon != std::string_view::npos) {
        if (authority.starts_with('[')) ++portColon;
        if (!ValidPort(authority.substr(portColon + 1))) return std::nullopt;
        host = authority.substr(0, portColon);
    }
    if (!ValidHost(host)) return std::nullopt;
    if (web && host.empty()) return std::nullopt;

    parts.Host = std::string(host);
    parts.LocalPath = path.empty() ? "/" : PercentDecode(path);
    return parts;
}

}  // namespace Logic::Http
