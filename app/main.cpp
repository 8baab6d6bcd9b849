/*
 * Reads the command line, answers help and version requests itself, and otherwise hands the
 * options to the engine, whose result becomes the exit code.
 */
#include "app/CommandLine.h"
#include "engine/platform/App.h"
#include "world/SceneCatalog.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::CommandLine::Action action = app::CommandLine::Action::Run;
    std::string error;
    const std::optional<eng::AppOptions> options = app::CommandLine::Parse(args, action, error);
    if (!options) {
        std::cerr << "game: " << error << "\nTry 'game --help'.\n";
        return 2;
    }
    if (action == app::CommandLine::Action::Help) {
        std::cout << app::CommandLine::HelpText();
        return 0;
    }
    if (action == app::CommandLine::Action::Version) {
        std::cout << "Harbour City " << GAME_VERSION << "\n";
        return 0;
    }
    // Scenes are looked up by name, so the catalogue is registered before the engine runs.
    world::SceneCatalog::RegisterAll();
    eng::App app;
    return app.Run(*options);
}
