/*
 * Runs a text scenario line by line against the registry and a set of hooks, and reports the
 * outcome as an exit code. RunFile loads the text, RunText splits it into lines, Tokenize splits a
 * line into words and RunLine carries out the command, passing checks on to Expect and
 * ExpectColour. The first line that does not succeed ends the run. Tokenize keeps the double
 * quotes, so commands strip them from names with Unquote but leave them in values for
 * Value::Parse. Tapped keys, finger positions and the mouse position are kept between lines, so
 * the order of lines matters.
 */
#include "engine/platform/ScenarioRunner.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>
#include <thread>

namespace eng {

namespace {

// RunFile and RunText return these codes. A check that does not hold gives 1. A line that cannot
// be carried out as written gives 2, which includes unknown registry names and most hooks that the
// run lacks.
constexpr int cOk = 0;
constexpr int cFailed = 1;
constexpr int cMalformed = 2;
constexpr size_t cMaxScenarioBytes = 1024 * 1024;

/// A registry or object name as written, without the quotes that group its spaces.
std::string Unquote(const std::string& word) {
    // Drops every double quote, not just an outer pair, so "Main Menu"/Play becomes Main
    // Menu/Play.
    std::string out;
    out.reserve(word.size());
    for (char c : word) {
        if (c != '"') {
            out.push_back(c);
        }
    }
    return out;
}

// Rebuilds a value that Tokenize split at its spaces: the words from `first` on, with one space
// between them. For the words set, Pos, 1, 2 and a `first` of 2 the result is 1 2. A `first` past
// the end gives an empty string.
std::string Join(const std::vector<std::string>& words, size_t first) {
    std::string out;
    for (size_t i = first; i < words.size(); ++i) {
        if (i > first) {
            out.push_back(' ');
        }
        out += words[i];
    }
    return out;
}

// The whole word must be a number: 12 is read, while 12x and an empty word give nullopt. A number
// too large for long long is clamped by strtoll, so callers rely on their own range checks to
// refuse it.
std::optional<long long> ParseInteger(const std::string& text) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

// Besides partly numeric words, this refuses inf, nan and numbers that overflow a float. Callers
// can therefore use plain range comparisons, which a NaN would slip through.
std::optional<float> ParseFloat(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || end == nullptr || *end != '\0' || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Callers ask for a text only after seeing a status other than Ok, so the empty string for Ok does
// not reach a message.
std::string StatusText(Registry::Status status, const std::string& name) {
    switch (status) {
    case Registry::Status::UnknownName:
        return "unknown name " + name;
    case Registry::Status::BadValue:
        return "value of the wrong type for " + name;
    case Registry::Status::ReadOnly:
        return name + " is read-only";
    case Registry::Status::Ok:
        break;
    }
    return {};
}

/// Compares an actual value with an expected one; nullopt when the two cannot be compared with that operator.
std::optional<bool> Compare(const Value& actual, const std::string& op, const Value& expected) {
    // The kinds of the two values choose the case: numbers first, then Vec4, then Vec2 and Vec3 in
    // any mix, then strings.
    const bool approx = op == "~=";
    if (actual.IsNumeric() && expected.IsNumeric()) {
        const double a = *actual.AsNumber();
        const double b = *expected.AsNumber();
        // Fields are floats: compare at float precision so that 1.1 matches a stored 1.1f.
        const float fa = static_cast<float>(a);
        const float fb = static_cast<float>(b);
        if (approx) {
            // The approximate test works on the doubles, before narrowing. An actual 2.0005
            // matches 2 because they differ by 0.0005, while 2.002 does not.
            return std::fabs(a - b) <= 1e-3;
        }
        if (op == "==") {
            return fa == fb;
        }
        if (op == "!=") {
            return fa != fb;
        }
        if (op == "<") {
            return fa < fb;
        }
        if (op == "<=") {
            return fa <= fb;
        }
        if (op == ">") {
            return fa > fb;
        }
        if (op == ">=") {
            return fa >= fb;
        }
        return std::nullopt;
    }
    if (actual.kind == Value::Kind::Vec4 && expected.kind == Value::Kind::Vec4) {
        // Even the exact operators allow a small difference per component here, and ~= only widens
        // it from 1e-5 to 1e-3. Ordering operators have no meaning for four components and give
        // nullopt.
        const float tolerance = approx ? 1e-3f : 1e-5f;
        const bool equal = std::fabs(actual.v.x - expected.v.x) <= tolerance &&
                           std::fabs(actual.v.y - expected.v.y) <= tolerance &&
                           std::fabs(actual.v.z - expected.v.z) <= tolerance &&
                           std::fabs(actual.w - expected.w) <= tolerance;
        if (op == "==" || op == "~=") {
            return equal;
        }
        if (op == "!=") {
            return !equal;
        }
        return std::nullopt;
    }
    const bool vectors = (actual.kind == Value::Kind::Vec2 || actual.kind == Value::Kind::Vec3) &&
                         (expected.kind == Value::Kind::Vec2 || expected.kind == Value::Kind::Vec3);
    if (vectors) {
        Vector3 a = actual.v;
        Vector3 b = expected.v;
        // When either side has only two components, z is dropped from both, so a Vec2 (1, 2)
        // equals a Vec3 (1, 2, 9).
        if (actual.kind == Value::Kind::Vec2 || expected.kind == Value::Kind::Vec2) {
            a.z = 0.0f;
            b.z = 0.0f;
        }
        bool equal = a == b;
        if (approx) {
            // The tolerance applies to each axis on its own, unlike Near, which measures the
            // distance between the points.
            equal = std::fabs(a.x - b.x) <= 1e-3f && std::fabs(a.y - b.y) <= 1e-3f &&
                    std::fabs(a.z - b.z) <= 1e-3f;
            return equal;
        }
        if (op == "==") {
            return equal;
        }
        if (op == "!=") {
            return !equal;
        }
        return std::nullopt;
    }
    if (actual.kind == Value::Kind::String && expected.kind == Value::Kind::String) {
        if (op == "==" || op == "~=") {
            return actual.s == expected.s;
        }
        if (op == "!=") {
            return actual.s != expected.s;
        }
        return std::nullopt;
    }
    // Pairs that match no case above count as unequal. A string against a vector passes != and
    // fails ==, but has no order, so the remaining operators give nullopt and the line is reported
    // as malformed.
    if (op == "!=") {
        return true;
    }
    if (op == "==" || op == "~=") {
        return false;
    }
    return std::nullopt;
}

/// Whether two numbers differ by at most `tolerance`, or two points lie at most `tolerance` apart; nullopt
/// for values that are neither.
std::optional<bool> Near(const Value& actual, const Value& expected, double tolerance) {
    if (actual.IsNumeric() && expected.IsNumeric()) {
        return std::fabs(*actual.AsNumber() - *expected.AsNumber()) <= tolerance;
    }
    // The test uses straight-line distance: (0, 0, 0) and (3, 4, 0) are 5 apart and pass within 5.
    // Two Vec2 values are not handled here and give nullopt.
    if (actual.kind == Value::Kind::Vec3 && expected.kind == Value::Kind::Vec3) {
        return static_cast<double>((actual.v - expected.v).Magnitude()) <= tolerance;
    }
    return std::nullopt;
}

GameObject* FindAny(const std::string& name) {
    return Registry::FindObject(name);
}

} // namespace

// Goes through the line once, tracking whether a quote is open and whether a word has begun.
// Blanks and '#' inside quotes are ordinary characters, so set Title "a # b" gives three words,
// the last one still in its quotes. A blank line or a pure comment gives an empty list, and an
// unclosed quote gives nullopt.
std::optional<std::vector<std::string>> ScenarioRunner::Tokenize(const std::string& line) {
    std::vector<std::string> words;
    std::string current;
    bool inQuotes = false;
    bool inWord = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            current.push_back(c);
            inWord = true;
        } else if (!inQuotes && !inWord && c == '#') {
            // A comment starts a word; inside one, '#' picks among objects of a name ("Cars#2").
            break;
        } else if (!inQuotes && (c == ' ' || c == '\t' || c == '\r')) {
            if (inWord) {
                words.push_back(current);
                current.clear();
                inWord = false;
            }
        } else {
            current.push_back(c);
            inWord = true;
        }
    }
    if (inQuotes) {
        return std::nullopt;
    }
    if (inWord) {
        words.push_back(current);
    }
    return words;
}

// Every problem that keeps the text from being read returns cMalformed, before any command has
// run. The text goes to RunText only when it was read completely.
int ScenarioRunner::RunFile(const std::string& path, std::ostream& out, std::ostream& err) {
    // Read whole, but never more than a scenario can sensibly hold: a device file would never end.
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    // An empty path is not passed to fopen and is reported as a file that does not exist.
    if (file == nullptr) {
        err << "'" << path << "': cannot open the scenario file ("
            << std::strerror(path.empty() ? ENOENT : errno) << ")\n";
        return cMalformed;
    }
    std::string text;
    char buffer[65536];
    size_t got = 0;
    // The limit is tested before each read, so the text can pass it by at most one buffer, which
    // is enough for the size check below. A file of exactly 1048576 bytes fills 16 buffers, reads
    // 0 on the next call and is accepted. One more byte makes it too large.
    while (text.size() <= cMaxScenarioBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    // The error code is taken before fclose, which may overwrite errno.
    const int readError = std::ferror(file) != 0 ? errno : 0;
    std::fclose(file);
    if (readError != 0) {
        err << "'" << path << "': cannot open the scenario file (" << std::strerror(readError) << ")\n";
        return cMalformed;
    }
    if (text.size() > cMaxScenarioBytes) {
        err << "'" << path << "': the scenario file is larger than " << cMaxScenarioBytes / (1024 * 1024)
            << " MiB; not run\n";
        return cMalformed;
    }
    return RunText(text, path, out, err);
}

// Stops at the first line that fails or is malformed, and names it by source and line number on
// `err`. A text with no commands returns cOk.
int ScenarioRunner::RunText(const std::string& text, const std::string& source, std::ostream& out,
                            std::ostream& err) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank lines and comments are counted too, so the reported number matches the line in the
        // file.
        ++number;
        const auto words = Tokenize(line);
        if (!words) {
            err << source << ":" << number << ": malformed line: unclosed double quote\n";
            return cMalformed;
        }
        if (words->empty()) {
            continue;
        }
        const Outcome outcome = RunLine(*words, out);
        if (outcome.code == cFailed) {
            err << source << ":" << number << ": " << outcome.message << "\n";
            return cFailed;
        }
        if (outcome.code != cOk) {
            err << source << ":" << number << ": malformed line: " << outcome.message << "\n";
            return cMalformed;
        }
    }
    return cOk;
}

// Calls the frame hook without testing it, so callers must check mHooks.frame first, as step and
// click do.
void ScenarioRunner::StepFrames(int frames, float dt, bool realtime) {
    // Paced frames let the sound device play what the frames start, so a recording of the run (the wave
    // writer of the sound library) hears the game as a player would.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        if (realtime) {
            // Each frame waits for a deadline counted from the start, not from the previous frame,
            // so small delays do not add up. At a dt of 1/60 the first frame runs at once and the
            // frame with i = 60 is due one second later. After a slow frame the wait returns
            // immediately until the run has caught up.
            std::this_thread::sleep_until(start + std::chrono::duration<double>(static_cast<double>(i) * dt));
        }
        mHooks.frame(dt);
        // A tapped key is down for exactly the frame after the tap.
        for (const std::string& key : mKeysToRelease) {
            // The release comes after the first frame of the batch, so a tap followed by step 10
            // is held for one frame and up for the other nine. With step 0 the key stays down
            // until a later frame runs.
            mHooks.key(key, false);
        }
        mKeysToRelease.clear();
    }
}

// Reads a position that must fill the line from `first` to its end: either two numbers, or 'at
// NAME' with an optional offset. With an element centred on (100, 50), the words at Play 10 -5
// give (110, 45). Each nullopt comes with a message in `error`.
std::optional<Vector2> ScenarioRunner::ScreenPoint(const std::vector<std::string>& words, size_t first,
                                                   std::string& error) {
    if (first < words.size() && words[first] == "at") {
        if (first + 1 >= words.size()) {
            error = "'at' needs an element name";
            return std::nullopt;
        }
        const std::string name = Unquote(words[first + 1]);
        if (!mHooks.elementCentre) {
            error = "this run has no UI";
            return std::nullopt;
        }
        std::optional<Vector2> centre = mHooks.elementCentre(name);
        if (!centre) {
            error = "no active UI element named " + name;
            return std::nullopt;
        }
        if (first + 2 < words.size()) {
            const auto dx = ParseFloat(words[first + 2]);
            const auto dy = first + 3 < words.size() ? ParseFloat(words[first + 3]) : std::nullopt;
            // A lone dx leaves dy empty, and a word after dy makes the count differ, so both are
            // refused.
            if (!dx || !dy || first + 4 != words.size()) {
                error = "an offset is two pixel numbers";
                return std::nullopt;
            }
            *centre += Vector2{*dx, *dy};
        }
        return centre;
    }
    // This count check also protects the two reads below, since callers may pass a `first` at or
    // past the end.
    if (first + 2 != words.size()) {
        error = "a screen position is two pixel numbers or 'at NAME'";
        return std::nullopt;
    }
    const auto x = ParseFloat(words[first]);
    const auto y = ParseFloat(words[first + 1]);
    if (!x || !y) {
        error = "a screen position is two pixel numbers or 'at NAME'";
        return std::nullopt;
    }
    return Vector2{*x, *y};
}

// Needs at least one word, which RunText ensures by skipping empty lines. Each command checks its
// words before it acts, and an empty Outcome means success.
ScenarioRunner::Outcome ScenarioRunner::RunLine(const std::vector<std::string>& words, std::ostream& out) {
    const std::string& command = words[0];
    const size_t count = words.size();
    auto malformed = [](std::string message) { return Outcome{cMalformed, std::move(message)}; };

    if (command == "seed") {
        const auto seed = count == 2 ? ParseInteger(words[1]) : std::nullopt;
        // The upper bound is the largest uint32_t, 4294967295, so the cast below loses nothing.
        if (!seed || *seed < 0 || *seed > 0xffffffffLL) {
            return malformed("seed takes one non-negative integer");
        }
        Random::InitState(static_cast<uint32_t>(*seed));
        return {};
    }
    if (command == "size") {
        const auto w = count == 3 ? ParseInteger(words[1]) : std::nullopt;
        const auto h = count == 3 ? ParseInteger(words[2]) : std::nullopt;
        if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) {
            return malformed("size takes a width and a height in pixels");
        }
        // A run without this hook accepts the line and does nothing, so the same scenario can run
        // where the size cannot be changed. The dev command treats its hook the same way.
        if (mHooks.setSize) {
            mHooks.setSize(static_cast<int>(*w), static_cast<int>(*h));
        }
        return {};
    }
    if (command == "store") {
        if (count != 2) {
            return malformed("store takes 'fresh' or a path");
        }
        if (!mHooks.openStore) {
            return malformed("this run has no store");
        }
        // The comparison is made on the word as written, so a quoted "fresh" means a file of that
        // name. The hook receives an empty path for a fresh store, which is why an empty path
        // given in quotes has to be refused.
        const bool fresh = words[1] == "fresh";
        const std::string path = fresh ? std::string() : Unquote(words[1]);
        if (path.empty() && !fresh) {
            return malformed("store takes 'fresh' or a file path");
        }
        if (!mHooks.openStore(path)) {
            return {cFailed,
                    fresh ? std::string("cannot make a fresh store") : "cannot open the store at " + path};
        }
        return {};
    }
    if (command == "load") {
        if (count != 2) {
            return malformed("load takes one scene name");
        }
        const std::string name = Unquote(words[1]);
        // A missing hook and an unknown scene give the same message.
        if (!mHooks.load || !mHooks.load(name)) {
            return malformed("no scene named " + name);
        }
        return {};
    }
    if (command == "step") {
        // The accepted forms are step 10, step 10 realtime and step 10 dt 0.05.
        const bool realtime = count == 3 && words[2] == "realtime";
        if (count != 2 && !realtime && !(count == 4 && words[2] == "dt")) {
            return malformed("step takes a frame count and optionally 'dt SECONDS' or 'realtime'");
        }
        // A word that is not a number becomes -1, which the range check then refuses. The upper
        // bound also keeps the count within an int.
        const long long frames = ParseInteger(words[1]).value_or(-1);
        if (frames < 0 || frames > 10'000'000) {
            return malformed("step takes a frame count");
        }
        // An unreadable dt becomes -1 and is refused below, while a dt of 0 is allowed.
        const float dt = count == 4 ? ParseFloat(words[3]).value_or(-1.0f) : 1.0f / 60.0f;
        if (dt < 0.0f) {
            return malformed("dt takes a number of seconds");
        }
        if (!mHooks.frame) {
            return malformed("this run cannot step frames");
        }
        StepFrames(static_cast<int>(frames), dt, realtime);
        return {};
    }
    if (command == "key") {
        if (count != 3 || (words[1] != "down" && words[1] != "up" && words[1] != "tap")) {
            return malformed("key takes down, up or tap and a key name");
        }
        if (!mHooks.key) {
            return malformed("this run has no keyboard");
        }
        const std::string key = Unquote(words[2]);
        // Both down and tap press the key here. The release of a tap is queued only once the hook
        // has accepted the name, and StepFrames carries it out.
        if (!mHooks.key(key, words[1] != "up")) {
            return malformed("unknown key " + key);
        }
        if (words[1] == "tap") {
            mKeysToRelease.push_back(key);
        }
        return {};
    }
    if (command == "pad") {
        const bool button = count == 4 && words[1] == "button" && (words[2] == "down" || words[2] == "up");
        const bool axis = count == 4 && words[1] == "axis";
        if (!button && !axis) {
            return malformed("pad takes 'button down|up NAME' or 'axis NAME VALUE'");
        }
        // Both controller hooks must be present, even though a line uses only one of them.
        if (!mHooks.padButton || !mHooks.padAxis) {
            return malformed("this run has no controller");
        }
        if (button) {
            const std::string name = Unquote(words[3]);
            if (!mHooks.padButton(name, words[2] == "down")) {
                return malformed("unknown controller button " + name);
            }
            return {};
        }
        const std::string name = Unquote(words[2]);
        const auto value = ParseFloat(words[3]);
        if (!value || *value < -1.0f || *value > 1.0f) {
            return malformed("a controller axis takes a value from -1 to 1");
        }
        if (!mHooks.padAxis(name, *value)) {
            return malformed("unknown controller axis " + name);
        }
        return {};
    }
    if (command == "mouse") {
        if (!mHooks.mouseMove || !mHooks.mouseButton) {
            return malformed("this run has no mouse");
        }
        if (count >= 2 && words[1] == "move") {
            std::string error;
            const auto point = ScreenPoint(words, 2, error);
            if (!point) {
                return malformed(error);
            }
            // The position is remembered because the button commands carry none of their own and
            // act where the mouse last moved.
            mMouseAt = *point;
            mHooks.mouseMove(*point);
            return {};
        }
        const bool edge = count == 3 && (words[1] == "down" || words[1] == "up");
        if (!edge || (words[2] != "left" && words[2] != "right")) {
            return malformed("mouse takes 'move X Y', 'down left|right' or 'up left|right'");
        }
        mHooks.mouseButton(words[2] == "left" ? 0 : 1, words[1] == "down", mMouseAt);
        return {};
    }
    if (command == "dev") {
        if (count != 2 || (words[1] != "on" && words[1] != "off")) {
            return malformed("dev takes on or off");
        }
        if (mHooks.developerKeys) {
            mHooks.developerKeys(words[1] == "on");
        }
        return {};
    }
    if (command == "touch") {
        // A missing or unreadable finger becomes -1, so the range check below covers those cases
        // too.
        const long long finger = count >= 3 ? ParseInteger(words[2]).value_or(-1) : -1;
        const bool liftInPlace = count == 3 && words[1] == "up";
        if ((count < 4 && !liftInPlace) || (words[1] != "down" && words[1] != "move" && words[1] != "up") ||
            finger < 0 || finger > 9) {
            return malformed("touch takes down, move or up, a finger 0..9 and a screen position");
        }
        const size_t index = static_cast<size_t>(finger);
        std::string error;
        // A finger lifted without a position comes up where it last was.
        const auto point = liftInPlace ? mFingerAt[index] : ScreenPoint(words, 3, error);
        if (!point) {
            return malformed(liftInPlace ? "finger " + words[2] + " is not down" : error);
        }
        if (!mHooks.touch) {
            return malformed("this run has no touch input");
        }
        mHooks.touch(static_cast<int>(finger), words[1], *point);
        // Lifting a finger forgets its position, so a second touch up 0 without a position is
        // refused because the finger is not down.
        mFingerAt[index] = words[1] == "up" ? std::nullopt : point;
        return {};
    }
    if (command == "click") {
        if (count != 2) {
            return malformed("click takes one UI element name");
        }
        std::string error;
        // Builds the words of an 'at NAME' position, so that ScreenPoint does the lookup. An
        // element that is not there counts as a failure of the game, not as a malformed line.
        const auto point = ScreenPoint({"click", "at", words[1]}, 1, error);
        if (!point) {
            return {cFailed, error};
        }
        if (!mHooks.touch || !mHooks.frame) {
            return malformed("this run has no touch input");
        }
        // A tap: down for one frame, up the next, so the listener has run when the next line starts.
        mHooks.touch(mNextClickFinger, "down", *point);
        // The point was taken before this frame, so the lift lands on the same spot even if the
        // element moves meanwhile. These frames also release any tapped keys.
        StepFrames(1, 1.0f / 60.0f);
        mHooks.touch(mNextClickFinger, "up", *point);
        StepFrames(1, 1.0f / 60.0f);
        return {};
    }
    if (command == "set") {
        if (count < 3) {
            return malformed("set takes a name and a value");
        }
        const std::string name = Unquote(words[1]);
        // The value may span several words, as in set Pos 1 2 3, and is parsed from 1 2 3 with any
        // quotes still in place.
        const auto value = Value::Parse(Join(words, 2));
        if (!value) {
            return malformed("cannot read the value " + Join(words, 2));
        }
        const Registry::Status status = Registry::Instance().Set(name, *value);
        if (status != Registry::Status::Ok) {
            return malformed(StatusText(status, name));
        }
        return {};
    }
    if (command == "teleport") {
        const auto x = count == 5 ? ParseFloat(words[2]) : std::nullopt;
        const auto y = count == 5 ? ParseFloat(words[3]) : std::nullopt;
        const auto z = count == 5 ? ParseFloat(words[4]) : std::nullopt;
        if (!x || !y || !z) {
            return malformed("teleport takes an object name and three coordinates");
        }
        const std::string name = Unquote(words[1]);
        // Without a hook the object counts as not found.
        const bool moved = mHooks.teleport ? mHooks.teleport(name, *x, *y, *z) : false;
        if (!moved) {
            return malformed("no object named " + name);
        }
        return {};
    }
    if (command == "enter") {
        if (count != 3) {
            return malformed("enter takes two object names");
        }
        if (!mHooks.enter) {
            return malformed("this run has no physics");
        }
        std::string error;
        if (!mHooks.enter(Unquote(words[1]), Unquote(words[2]), error)) {
            return malformed(error);
        }
        return {};
    }
    if (command == "print") {
        if (count != 2) {
            return malformed("print takes one name");
        }
        const std::string name = Unquote(words[1]);
        Value value;
        const Registry::Status status = Registry::Instance().Get(name, value);
        if (status != Registry::Status::Ok) {
            return malformed(StatusText(status, name));
        }
        // Flushed at once, so that whoever reads a scenario's output sees each value as it happens.
        out << name << " = " << value.ToString() << "\n" << std::flush;
        return {};
    }
    if (command == "expect") {
        return Expect(words);
    }
    if (command == "screenshot") {
        if (count != 2) {
            return malformed("screenshot takes a file name");
        }
        std::string error;
        if (!mHooks.screenshot) {
            return {cFailed, "this run cannot take screenshots"};
        }
        if (!mHooks.screenshot(Unquote(words[1]), error)) {
            return {cFailed, "screenshot failed: " + error};
        }
        return {};
    }
    return malformed("unknown command " + command);
}

// The special forms are tried before the general comparison: exists and missing with three words,
// active with four, and colour. Whatever remains is read as NAME OP VALUE, where the value may
// span several words.
ScenarioRunner::Outcome ScenarioRunner::Expect(const std::vector<std::string>& words) {
    const size_t count = words.size();
    auto malformed = [](std::string message) { return Outcome{cMalformed, std::move(message)}; };
    if (count == 3 && (words[1] == "exists" || words[1] == "missing")) {
        const std::string name = Unquote(words[2]);
        const bool exists = FindAny(name) != nullptr;
        if (exists != (words[1] == "exists")) {
            return {cFailed,
                    "expected " + words[1] + " " + name + ", actual " + (exists ? "exists" : "missing")};
        }
        return {};
    }
    if (count == 4 && words[1] == "active") {
        if (words[3] != "true" && words[3] != "false") {
            return malformed("expect active takes a name and true or false");
        }
        const std::string name = Unquote(words[2]);
        GameObject* object = FindAny(name);
        // A missing object gives a third text that matches neither true nor false, so the check
        // fails whichever was expected.
        const std::string actual =
            object == nullptr ? "missing" : (object->ActiveInHierarchy() ? "true" : "false");
        if (actual != words[3]) {
            return {cFailed, "expected active " + name + " " + words[3] + ", actual " + actual};
        }
        return {};
    }
    if (count >= 2 && words[1] == "colour") {
        return ExpectColour(words);
    }
    static const char* const operators[] = {"==", "!=", "<", "<=", ">", ">=", "~="};
    if (count < 4) {
        return malformed("expect takes a name, an operator and a value");
    }
    const std::string& op = words[2];
    bool known = false;
    for (const char* candidate : operators) {
        known = known || op == candidate;
    }
    if (!known) {
        return malformed("unknown operator " + op);
    }
    const std::string name = Unquote(words[1]);
    // "~= VALUE within D": a number within D of the value, or a point within distance D of it.
    std::optional<double> tolerance;
    size_t valueEnd = count;
    // Six words is the shortest line with a tolerance: expect NAME ~= VALUE within D. For expect
    // Car.pos ~= 1 2 3 within 0.5 there are eight words, so the value ends before word 6 and is
    // parsed from 1 2 3.
    if (count >= 6 && words[count - 2] == "within") {
        if (op != "~=") {
            return malformed("within goes with ~= only");
        }
        const auto d = ParseFloat(words[count - 1]);
        if (!d || *d < 0.0f) {
            return malformed("within takes a distance of 0 or more");
        }
        tolerance = *d;
        valueEnd = count - 2;
    }
    const std::string expectedText =
        Join(std::vector<std::string>(words.begin(), words.begin() + valueEnd), 3);
    const auto expected = Value::Parse(expectedText);
    if (!expected) {
        return malformed("cannot read the value " + expectedText);
    }
    Value actual;
    const Registry::Status status = Registry::Instance().Get(name, actual);
    if (status != Registry::Status::Ok) {
        return malformed(StatusText(status, name));
    }
    // What counts is whether a tolerance was given, not its size, so within 0 still goes to Near.
    const std::optional<bool> result =
        tolerance ? Near(actual, *expected, *tolerance) : Compare(actual, op, *expected);
    const std::string expectation =
        op + " " + expected->ToString() + (tolerance ? " within " + words[count - 1] : "");
    // No result means that the two values cannot be compared, which is a mistake in the line and
    // gives cMalformed. A false result is a failed check and gives cFailed.
    if (!result) {
        return malformed("cannot compare " + actual.ToString() + " " + expectation);
    }
    if (!*result) {
        return {cFailed, "expected " + name + " " + expectation + ", actual " + actual.ToString()};
    }
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::ExpectColour(const std::vector<std::string>& words) {
    // In expect colour 255 0 0 within 8 at Play the channels are words 2 to 4, the tolerance is
    // word 6 and the position starts at word 7. The size check comes first, so the fixed indices
    // below exist.
    constexpr size_t cPositionAt = 7;
    const auto malformed = [](std::string message) { return Outcome{cMalformed, std::move(message)}; };
    if (words.size() <= cPositionAt || words[5] != "within") {
        return malformed("expect colour takes R G B within T and a screen position");
    }
    std::array<float, 3> wanted{};
    for (size_t c = 0; c < 3; ++c) {
        const auto channel = ParseFloat(words[2 + c]);
        if (!channel) {
            return malformed("a colour is three numbers from 0 to 255");
        }
        wanted[c] = *channel;
    }
    const auto tolerance = ParseFloat(words[6]);
    if (!tolerance) {
        return malformed("the tolerance is a number");
    }
    std::string error;
    const std::optional<Vector2> pixel = ScreenPoint(words, cPositionAt, error);
    if (!pixel) {
        return malformed(error);
    }
    // The colour comes from the last screenshot, while an 'at NAME' position is looked up now. A
    // scenario should take its picture after the last step that moves the element.
    const std::optional<std::array<float, 3>> actual =
        mHooks.shotColour ? mHooks.shotColour(*pixel) : std::nullopt;
    if (!actual) {
        return {cFailed, "no screenshot covers that pixel; take one with 'screenshot FILE' first"};
    }
    bool near = true;
    for (size_t c = 0; c < 3; ++c) {
        // Each channel is compared on its own and all three must hold: a wanted 200 within 10
        // accepts 190 to 210.
        near = near && std::fabs((*actual)[c] - wanted[c]) <= *tolerance;
    }
    if (!near) {
        std::ostringstream message;
        message << "expected colour (" << wanted[0] << ", " << wanted[1] << ", " << wanted[2] << ") within "
                << *tolerance << " at (" << pixel->x << ", " << pixel->y << "), actual (" << (*actual)[0]
                << ", " << (*actual)[1] << ", " << (*actual)[2] << ")";
        return {cFailed, message.str()};
    }
    return {};
}

} // namespace eng
