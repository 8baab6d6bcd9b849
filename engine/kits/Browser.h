// Opening web pages in the system browser.
#pragma once

#include <string>

namespace eng {

/// Hands web addresses to the system browser. Only absolute http and https addresses are passed on;
/// anything else (file:, javascript:, custom schemes, addresses with spaces or control characters) is
/// refused, so a changed setting cannot make the game launch a local program or file.
class Browser {
public:
    /// True for "http://host..." and "https://host..." with a non-empty host and no whitespace or
    /// control characters.
    static bool IsAcceptable(const std::string& url);
    /// Asks the system to open `url`; false when refused or when the system cannot. Headless runs record
    /// the address without launching anything.
    static bool OpenUrl(const std::string& url);
    /// Off in headless runs and tests: addresses are checked and recorded, nothing is launched.
    static void SetLaunchEnabled(bool enabled) { sLaunch = enabled; }
    /// The last address accepted by OpenUrl, for the registry ("Browser.lastUrl").
    static const std::string& LastOpened() { return sLastOpened; }
    static void RegisterValues();

private:
    static inline bool sLaunch = true;
    static inline std::string sLastOpened;
};

} // namespace eng
