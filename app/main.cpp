/*
 * Runs the game from the command line: the arguments become options or a print request, and the
 * exit code is 2 for a bad command line, 0 after printing, and otherwise whatever App::Run
 * returns. Help and version are answered before any scene is registered or the App is built.
 */
#include "app/CommandLine.h"
#include "engine/platform/App.h"
#include "world/SceneCatalog.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's address asks for the developer shortcuts with "?dev=1"; the game reads it as --dev.
EM_JS(int, page_asks_developer, (),
      { return new URLSearchParams(location.search).get('dev') == '1' ? 1 : 0; });
#endif

int main(int argc, char** argv) {
    // Skips argv[0], the program name, which Parse would reject as an unknown option.
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef __EMSCRIPTEN__
    if (page_asks_developer() != 0) {
        args.emplace_back("--dev");
    }
#endif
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
    // Scenes are registered before either PrintNames or Run is called.
    world::SceneCatalog::RegisterAll();
    eng::App app;
    if (action == app::CommandLine::Action::Names) {
        app.PrintNames(std::cout);
        return 0;
    }
    return app.Run(*options);
}
