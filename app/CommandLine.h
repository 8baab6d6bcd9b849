// The game's command line: options, their checks and the help text.
#pragma once

#include "engine/platform/AppOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

/// Parses argv; on a bad command line returns nullopt and sets `error` to a one-line reason.
class CommandLine {
public:
    /// What the command line asks for: run the game, or just print help, the version or the registry names.
    enum class Action { Run, Help, Version, Names };

    static std::optional<eng::AppOptions> Parse(const std::vector<std::string>& args, Action& action,
                                                std::string& error);
    static std::string HelpText();
};

} // namespace app
