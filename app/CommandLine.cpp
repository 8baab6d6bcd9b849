/*
 * Turns the argument strings into an eng::AppOptions, or into a request to print something and
 * stop. Parse walks the list once from left to right; flags set a field at once, while options
 * with a value take the next element through a lambda that moves the loop index. Numeric text goes
 * through ParseLong, which checks the range, so the narrowing casts that follow cannot lose
 * digits. A failure at any point drops the options gathered so far and leaves the reason in
 * `error`.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace app {

namespace {

// The whole text must be one decimal number within lo..hi, both ends included. "12x" fails because
// strtoll stops at the x, and a number too big for long long fails through errno. Leading spaces
// and a plus sign pass, since strtoll accepts them.
std::optional<long long> ParseLong(const std::string& text, long long lo, long long hi) {
    // strtoll sets errno on overflow but does not clear it on success, so an old error would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The empty text needs its own test: strtoll returns 0 for it with `end` on the terminator,
    // which would otherwise pass as a valid zero.
    if (text.empty() || end == nullptr || *end != '\0' || errno != 0 || value < lo || value > hi) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string CommandLine::HelpText() {
    return "Usage: game [options]\n"
           "\n"
           "  --help            show this text and exit\n"
           "  --version         show the version and exit\n"
           "  --seed N          seed of the engine's random generator (0..4294967295)\n"
           "  --store PATH      key-value store file (default: the user's preference folder,\n"
           "                    or $GAME_STORE when set)\n"
           "  --size WxH        window or off-screen size in pixels (default 1280x720)\n"
           "  --fullscreen      open a full-screen window\n"
           "  --headless        run without a window (off-screen drawing for screenshots)\n"
           "  --frames N        stop after N frames\n"
           "  --script FILE     run a scenario file and exit with its result\n"
           "                    (0 passed, 1 an expectation failed, 2 a malformed line)\n"
           "  --scene NAME      start in this scene instead of \"StartScreen 1\"\n"
           "  --dev             developer shortcuts on (time scale, money, erase the store...)\n"
           "  --names           list every registry name a scenario can read or write and exit\n";
}

// Help, version and names return at once, so "--help --bogus" gives Help while "--bogus --help" is
// an error. A repeated option overwrites the earlier value.
std::optional<eng::AppOptions> CommandLine::Parse(const std::vector<std::string>& args, Action& action,
                                                  std::string& error) {
    eng::AppOptions options;
    action = Action::Run;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps `i` past the value, so the loop does not read it as an option. The next element is
        // taken whatever it looks like: "--seed --dev" tries "--dev" as the number and fails
        // there.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            action = Action::Help;
            return options;
        }
        if (arg == "--version") {
            action = Action::Version;
            return options;
        }
        if (arg == "--names") {
            action = Action::Names;
            return options;
        }
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--dev") {
            options.developer = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--seed") {
            const auto text = value("a number");
            if (!text) {
                return std::nullopt;
            }
            const auto seed = ParseLong(*text, 0, 4294967295LL);
            if (!seed) {
                error = "--seed needs a number from 0 to 4294967295, not '" + *text + "'";
                return std::nullopt;
            }
            options.seed = static_cast<uint32_t>(*seed);
        } else if (arg == "--store") {
            const auto text = value("a file path");
            if (!text) {
                return std::nullopt;
            }
            if (text->empty()) {
                error = "--store needs a file path";
                return std::nullopt;
            }
            options.storePath = *text;
        } else if (arg == "--size") {
            const auto text = value("a size such as 1280x720");
            if (!text) {
                return std::nullopt;
            }
            // For "1280x720" x is 4, giving "1280" and "720". A second x stays in the height text
            // and makes ParseLong refuse it, and "x720" fails on its empty width.
            const size_t x = text->find('x');
            const auto w = x == std::string::npos ? std::nullopt : ParseLong(text->substr(0, x), 1, 16384);
            const auto h = x == std::string::npos ? std::nullopt : ParseLong(text->substr(x + 1), 1, 16384);
            if (!w || !h) {
                error = "--size needs WIDTHxHEIGHT in pixels, not '" + *text + "'";
                return std::nullopt;
            }
            options.width = static_cast<int>(*w);
            options.height = static_cast<int>(*h);
        } else if (arg == "--frames") {
            const auto text = value("a frame count");
            if (!text) {
                return std::nullopt;
            }
            // The upper limit fits a 32-bit int, which the cast below relies on.
            const auto frames = ParseLong(*text, 0, 1'000'000'000L);
            if (!frames) {
                error = "--frames needs a non-negative frame count, not '" + *text + "'";
                return std::nullopt;
            }
            options.frames = static_cast<int>(*frames);
        } else if (arg == "--script") {
            const auto text = value("a scenario file");
            if (!text) {
                return std::nullopt;
            }
            if (text->empty()) {
                error = "'': cannot open the scenario file (--script needs a file path)";
                return std::nullopt;
            }
            options.scriptPath = *text;
        } else if (arg == "--scene") {
            const auto text = value("a scene name");
            if (!text) {
                return std::nullopt;
            }
            options.startScene = *text;
        } else {
            // Options are compared whole, so "--seed=5" and a stray word end up here too.
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace app
