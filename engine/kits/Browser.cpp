/*
 * Checks a web address and passes it to SDL to open. OpenUrl refuses whatever IsAcceptable
 * rejects, remembers the address, and launches it only if `sLaunch` is set; the registry exposes
 * the remembered address for reading.
 */
#include "engine/kits/Browser.h"

#include "engine/core/Registry.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace eng {

bool Browser::IsAcceptable(const std::string& url) {
    std::string lower(url.size(), '\0');
    std::transform(url.begin(), url.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t hostStart = 0;
    if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else {
        return false;
    }
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) {
        return c <= ' ' || c == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`';
    });
    if (!clean || hostStart >= url.size()) {
        return false;
    }
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string authority =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // A user name in the address ("http://bank.example@elsewhere") only serves to mislead.
    if (authority.empty() || authority.find('@') != std::string::npos || authority.front() == ':' ||
        authority.front() == '.') {
        return false;
    }
    return true;
}

bool Browser::OpenUrl(const std::string& url) {
    if (!IsAcceptable(url)) {
        return false;
    }
    // Stored before the launch, so the value is updated even when launching is off or SDL fails; a
    // refused address leaves the previous one.
    sLastOpened = url;
    if (!sLaunch) {
        return true;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

void Browser::RegisterValues() {
    Registry::Instance().Computed("Browser.lastUrl", [] { return Value::String(sLastOpened); });
}

} // namespace eng
