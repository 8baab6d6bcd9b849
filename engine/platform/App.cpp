#include "engine/platform/App.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchPhase.h"
#include "engine/kits/Browser.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Lifecycle.h"
#include "engine/platform/Store.h"
#include "engine/platform/WebPage.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

constexpr float cHeadlessFrame = 1.0f / 60.0f;
// The 3D view of a page is never drawn coarser than this many pixels per CSS pixel, and aims at frames of
// at most this long (a little slower than a 60 Hz display, so that a display's own pace counts as calm).
constexpr float cViewFloorRatio = 0.75f;
constexpr float cViewFrameBudget = 1.0f / 50.0f;

/// A new empty file for `store fresh`, in the temporary folder; removed when the process ends. A process
/// that is killed cannot remove its files, so each name carries its process id and the next run removes
/// the files of processes that are gone.
class FreshStoreFiles {
public:
    // The error_code overload keeps remove from throwing out of a destructor, and a file that is
    // not there is no error. The suffixes are those of the side files SQLite may leave beside a
    // database.
    ~FreshStoreFiles() {
        std::error_code ec;
        for (const std::string& path : mPaths) {
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
                std::filesystem::remove(path + suffix, ec);
            }
        }
    }
    std::optional<std::string> Make() {
        std::error_code ec;
        std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
        if (ec) {
            folder = "/tmp";
        }
        if (!mSweptStale) {
            mSweptStale = true;
            RemoveStale(folder);
        }
        // mkstemp rewrites the six X characters in place and creates the file in one step, so two
        // runs cannot get the same name. For process 1234 the pattern is
        // harbour-store-1234-XXXXXX; the dash after the number is what RemoveStale looks for.
        std::string pattern = (folder / (cPrefix + std::to_string(getpid()) + "-XXXXXX")).string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            std::cerr << "game: cannot make a fresh store in " << folder.string() << " ("
                      << std::strerror(errno) << ")\n";
            return std::nullopt;
        }
        close(fd);
        // SQLite takes an empty file for a new database.
        mPaths.push_back(pattern);
        return pattern;
    }

private:
    static constexpr const char* cPrefix = "harbour-store-";

    /// Removes fresh-store files (and their logs) left by processes that no longer run.
    static void RemoveStale(const std::filesystem::path& folder) {
        std::error_code ec;
        const std::string prefix = cPrefix;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) {
                continue;
            }
            // For harbour-store-1234-abcdef-wal, strtol stops at the dash after 1234, so side
            // files are matched to their process as well. A name without digits gives 0 and is
            // skipped. Zero and negative numbers must not reach kill, where they stand for groups
            // of processes.
            char* end = nullptr;
            const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
            if (end == nullptr || *end != '-' || pid <= 0) {
                continue;
            }
            // Signal 0 sends nothing and just asks whether the process exists. ESRCH alone counts
            // as gone: a running process of another user gives EPERM and keeps its files.
            if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
                std::filesystem::remove(entry.path(), ec);
            }
        }
    }

    std::vector<std::string> mPaths;
    bool mSweptStale = false;
};

FreshStoreFiles& FreshStores() {
    static FreshStoreFiles files;
    return files;
}

std::optional<TouchPhase> PhaseFromWord(const std::string& word) {
    if (word == "down") {
        return TouchPhase::Began;
    }
    if (word == "move") {
        return TouchPhase::Moved;
    }
    if (word == "up") {
        return TouchPhase::Ended;
    }
    return std::nullopt;
}

void RegisterStoreNames() {
    Registry& registry = Registry::Instance();
    registry.Prefixed(
        "int:", [](const std::string& key) { return Value::Int(Store::Instance().GetInt(key)); },
        [](const std::string& key, const Value& v) {
            // The store keeps signed 32-bit integers: a number outside that range is refused, not wrapped.
            const auto number = v.AsIntegerIn(INT_MIN, INT_MAX);
            if (!number) {
                return false;
            }
            Store::Instance().SetInt(key, static_cast<int>(*number));
            return true;
        });
    registry.Prefixed(
        "float:", [](const std::string& key) { return Value::Float(Store::Instance().GetFloat(key)); },
        [](const std::string& key, const Value& v) {
            // Bounded before the cast, because a double beyond float range, such as 1e39, has no
            // defined conversion to float.
            const auto number = v.AsNumberWithin(FLT_MAX);
            if (!number) {
                return false;
            }
            Store::Instance().SetFloat(key, static_cast<float>(*number));
            return true;
        });
}

} // namespace

App::App() : mResolution(cViewFloorRatio, cViewFrameBudget) {
    RegisterStoreNames();
    // The share of the screen's resolution the 3D view is drawn at; writing a number between 0 and 1 holds
    // it there, writing 0 lets it follow the frame times again (pages only).
    Registry::Instance().Computed(
        "Render.viewScale", [this] { return Value::Float(mViewScale); },
        [this](const Value& v) {
            const auto scale = v.AsNumber();
            if (!scale || *scale < 0.0 || *scale > 1.0) {
                return false;
            }
            mFixedViewScale = static_cast<float>(*scale);
            return true;
        });
}

// Scenes go first, while sound, device and store are still there for whatever their teardown
// touches. The device is reset by hand because members are destroyed after this body, which would
// be after the store had closed.
App::~App() {
    SceneManager::Shutdown();
    AudioSystem::Instance().Shutdown();
    mDevice.reset();
    Store::Instance().Close();
}

int App::Run(const AppOptions& options) {
    mOptions = options;
    if (options.seed) {
        Random::InitState(*options.seed);
    }
    if (!options.storePath.empty() && !Store::Instance().Open(options.storePath)) {
        std::cerr << "game: cannot open the store at " << options.storePath << "\n";
        return 2;
    }
    // A player's run never has the developer shortcuts (one of them erases all progress); scenarios
    // rely on them and switch them off with `dev off` to play as a player would.
    Input::SetDeveloperKeys(options.developer || !options.scriptPath.empty());
    // Scripted and headless runs check and record web addresses but never launch a browser.
    Browser::SetLaunchEnabled(!options.headless && options.scriptPath.empty());
    Screen::SetSize(options.width, options.height);
    Input::SetScreenSize(options.width, options.height);
    // Headless runs have no one listening: mix into the null device instead of probing sound cards.
    if (options.headless) {
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    AudioSystem::Instance().Initialise();
    return options.scriptPath.empty() ? RunLoop(options) : RunScenario(options);
}

void App::PrintNames(std::ostream& out) {
    // The subsystems register their values when first made; making them opens no device.
    UiSystem::Instance();
    AudioSystem::Instance();
    Renderer::Instance();
    for (const std::string& name : Registry::Instance().AllNames()) {
        out << name << "\n";
    }
}

int App::RunScenario(const AppOptions& options) {
    ScenarioRunner runner(MakeHooks());
    const int code = runner.RunFile(options.scriptPath, std::cout, std::cerr);
#ifdef __EMSCRIPTEN__
    // A page has no exit status: the browser test reads the outcome from the console instead.
    std::cout << "scenario exit " << code << std::endl;
#endif
    return code;
}

int App::RunLoop(const AppOptions& options) {
    std::string error;
    if (!EnsureDevice(error)) {
        std::cerr << "game: " << error << "\n";
        return 1;
    }
    if (!SceneManager::LoadImmediately(options.startScene)) {
        std::cerr << "game: there is no scene named \"" << options.startScene << "\"\n";
        return 2;
    }
    Input::OpenControllers();
    mLastFrameCounter = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // The browser calls each frame from its own frame clock; this call never returns, and the app (kept
    // alive by main) goes on serving frames for as long as the page is open.
    emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->LoopFrame(); }, this, 0, 1);
    return 0;
#else
    // Headless runs are deterministic: fixed 1/60 s frames, one frame unless told otherwise.
    const int frames = options.frames >= 0 ? options.frames : (options.headless ? 1 : -1);
    for (int frame = 0; !mQuit && (frames < 0 || frame < frames); ++frame) {
        LoopFrame();
    }
    return 0;
#endif
}

void App::LoopFrame() {
    float dt = cHeadlessFrame;
    if (!mOptions.headless) {
        const uint64_t now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - mLastFrameCounter) /
                                static_cast<double>(SDL_GetPerformanceFrequency()));
        mLastFrameCounter = now;
    }
#ifdef __EMSCRIPTEN__
    if (WebPage::Away()) {
        // Away since before the frames began (the page started hidden or upright): they wait for it.
        Lifecycle::EnterBackground();
        emscripten_pause_main_loop();
        return;
    }
    if (WebPage::TakeReturned()) {
        // The page was hidden: the time away is not played.
        dt = cHeadlessFrame;
    }
    WebPage::FitCanvas(mDevice->Window());
    mResolution.SetFloor(cViewFloorRatio / Screen::PixelRatio());
    mViewScale = mFixedViewScale > 0.0f ? mFixedViewScale : mResolution.Update(dt);
    // Without a WebGL context the game goes on (into its pause menu) but nothing can be drawn.
    const bool draw = !WebPage::GraphicsLost();
    PollEvents();
    Frame(dt, draw);
    if (draw) {
        WebPage::FrameDrawn();
    }
#else
    PollEvents();
    Frame(dt, true);
#endif
}

// A quit request just sets mQuit, so the frame under way still runs and the loop ends at its next
// test. Each event is also passed on to Input, those handled here included.
void App::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            mQuit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && mDevice) {
                mDevice->RefreshSize();
                Input::SetScreenSize(Screen::Width(), Screen::Height());
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) {
                std::string error;
                const std::string path = ScreenshotPath(".");
                if (!Screenshot(path, error)) {
                    std::cerr << "game: " << error << "\n";
                }
            }
            break;
        default:
            break;
        }
        Input::HandleEvent(event);
    }
}

// A name already taken gets a number starting at 2: stem.png, then stem-2.png, then stem-3.png.
// This matters for two shots within one second, which share a stamp. If the exists query itself
// fails it returns false, which ends the loop.
std::string App::ScreenshotPath(const std::string& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = folder + "/screenshot-" + stamp;
    std::string path = stem + ".png";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec); ++n) {
        path = stem + "-" + std::to_string(n) + ".png";
    }
    return path;
}

// Does nothing once a device exists. The size is the one Screen holds at the first call, so a size
// a scenario sets before its first screenshot is the one used.
bool App::EnsureDevice(std::string& error) {
    if (mDevice) {
        return true;
    }
    GraphicsDeviceOptions device;
    device.width = Screen::Width();
    device.height = Screen::Height();
    device.headless = mOptions.headless;
    device.fullscreen = mOptions.fullscreen;
    mDevice = GraphicsDevice::Create(device, error);
    if (mDevice == nullptr) {
        return false;
    }
    if (!Renderer::Instance().Initialise(error)) {
        // Dropped again, because a kept device would make the next call return true with a
        // renderer that never started.
        mDevice.reset();
        return false;
    }
    return true;
}

// Sound is updated after the engine frame, so it works from this frame's state. Scenario frames
// pass false for draw and present nothing, even when a screenshot has already made a device.
void App::Frame(float realSeconds, bool draw) {
    mEngine.Frame(realSeconds);
    AudioSystem::Instance().Update();
    if (draw && mDevice) {
        Draw();
        mDevice->Swap();
    }
}

void App::Draw() {
    if (!mDevice) {
        return;
    }
    const int width = mDevice->DrawableWidth();
    const int height = mDevice->DrawableHeight();
    if (Scene* scene = SceneManager::ActiveScene()) {
        Renderer::Instance().RenderFrame(*scene, width, height, mViewScale);
    }
    UiSystem::Instance().Render(width, height);
}

// Draws the current state anew without stepping the engine or swapping, then reads it back. That
// is how a scenario, whose frames are not drawn, gets a picture. mLastShot is replaced before the
// file is written, so colour checks read the new picture even if saving fails.
bool App::Screenshot(const std::string& path, std::string& error) {
    if (!EnsureDevice(error)) {
        return false;
    }
    Draw();
    mLastShot = mDevice->ReadPixels();
    if (!mLastShot.SavePng(path)) {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

// Pixels outside the image are left out of both sum and count, so edges are not darkened: at (0,
// 0) the mean covers 3 x 3 = 9 pixels. A point up to 2 pixels outside still gets a mean from the
// part that overlaps. Alpha is ignored.
std::optional<std::array<float, 3>> App::AverageColour(const Image& image, int x, int y) {
    // A 5 x 5 patch, so that a check is not thrown by one anti-aliased edge pixel.
    constexpr int cReach = 2;
    std::array<float, 3> sum{};
    int count = 0;
    for (int py = y - cReach; py <= y + cReach; ++py) {
        for (int px = x - cReach; px <= x + cReach; ++px) {
            if (px < 0 || py < 0 || px >= image.Width() || py >= image.Height()) {
                continue;
            }
            const std::array<uint8_t, 4> rgba = image.GetPixel(px, py);
            for (size_t c = 0; c < 3; ++c) {
                sum[c] += static_cast<float>(rgba[c]);
            }
            ++count;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    for (float& channel : sum) {
        channel /= static_cast<float>(count);
    }
    return sum;
}

ScenarioHooks App::MakeHooks() {
    ScenarioHooks hooks;
    hooks.frame = [this](float dt) { Frame(dt, false); };
    hooks.load = [](const std::string& scene) { return SceneManager::LoadImmediately(scene); };
    hooks.setSize = [this](int width, int height) {
        Screen::SetSize(width, height);
        Input::SetScreenSize(width, height);
        if (mDevice) {
            mDevice->SetSize(width, height);
        }
    };
    hooks.openStore = [](const std::string& path) -> std::optional<std::string> {
        const std::optional<std::string> file = path.empty() ? FreshStores().Make() : path;
        if (!file || !Store::Instance().Open(*file)) {
            return std::nullopt;
        }
        return file;
    };
    hooks.key = [](const std::string& name, bool down) {
        const std::optional<KeyCode> key = KeyCodeFromName(name);
        if (!key) {
            return false;
        }
        Input::InjectKey(*key, down);
        return true;
    };
    hooks.touch = [](int finger, const std::string& phase, Vector2 pixel) {
        if (const std::optional<TouchPhase> touchPhase = PhaseFromWord(phase)) {
            Input::InjectTouch(finger, *touchPhase, pixel);
        }
    };
    hooks.padButton = [](const std::string& name, bool down) {
        const std::optional<PadButton> button = PadButtonFromName(name);
        if (!button) {
            return false;
        }
        Input::InjectPadButton(*button, down);
        return true;
    };
    hooks.padAxis = [](const std::string& name, float value) {
        const std::optional<PadAxis> axis = PadAxisFromName(name);
        if (!axis) {
            return false;
        }
        Input::InjectPadAxis(*axis, value);
        return true;
    };
    hooks.mouseMove = [](Vector2 pixel) { Input::InjectMouseMove(pixel); };
    hooks.mouseButton = [](int button, bool down, Vector2 pixel) {
        Input::InjectMouseButton(button, down, pixel);
    };
    hooks.developerKeys = [](bool on) { Input::SetDeveloperKeys(on); };
    hooks.elementCentre = [](const std::string& name) -> std::optional<Vector2> {
        Vector2 pixel;
        if (!UiSystem::Instance().ElementCentre(name, pixel)) {
            return std::nullopt;
        }
        return pixel;
    };
    hooks.enter = [](const std::string& a, const std::string& b, std::string& error) {
        GameObject* first = Registry::FindObject(a);
        GameObject* second = Registry::FindObject(b);
        if (first == nullptr || second == nullptr) {
            error = "no object named \"" + (first == nullptr ? a : b) + "\"";
            return false;
        }
        if (!PhysicsWorld::Instance().SimulateTriggerEnter(*first, *second)) {
            error = "\"" + a + "\" and \"" + b + "\" have no trigger between them";
            return false;
        }
        return true;
    };
    hooks.teleport = [](const std::string& name, float x, float y, float z) {
        GameObject* object = Registry::FindObject(name);
        if (object == nullptr) {
            return false;
        }
        object->GetTransform().SetPosition(Vector3(x, y, z));
        return true;
    };
    hooks.screenshot = [this](const std::string& path, std::string& error) {
        return Screenshot(path, error);
    };
    hooks.shotColour = [this](Vector2 pixel) -> std::optional<std::array<float, 3>> {
        return AverageColour(mLastShot, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    };
    return hooks;
}

} // namespace eng
