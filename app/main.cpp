// corvane: starts the engine and the launch scene, whose launch manager brings the game up and
// goes to the home scene, and runs the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ads/mediation/local_ad_network.h"
#include "ads/tile_ad_util.h"
#include "devtools/bot/batch_bot_command.h"
#include "devtools/bot/batch_scene/level_bot_batch_run_scene.h"
#include "devtools/bot/level_bot_runners.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/platform/curl_loading.h"
#include "engine/thread_pool.h"
#include "engine/time.h"
#include "engine/ui/window/window_renderer.h"
#include "launch/game/game_start.h"

namespace {

// Goes to stdout for --help and to stderr after an unknown option. Parse does not read it, so a
// new option has to be added here, in Options and in Parse.
constexpr const char* kUsage =
    "usage: corvane [--headless] [--data-dir DIR] [--frames N] [--until-home] [--verbose]\n"
    "               [--screenshot FILE] [--batch-bot [FILE]] [--batch-bot-scene [FILE]] [--log-tests]\n"
    "               [--config-panel] [--pull-pins-list] [--accept-consent] [--paced-launch]\n"
    "               [--store sandbox|none] [--store-script FILE] [--ad-network FILE] [--help]\n"
    "  --headless      run without a window (also the default when there is no display)\n"
    "  --data-dir DIR  keep player data (and the download cache) in DIR\n"
    "                  instead of the user's data folder\n"
    "  --frames N      stop after N frames (0: run until interrupted)\n"
    "  --until-home    stop once the home page has shown (with --log-tests: at that screen)\n"
    "  --verbose       say how each launch module ended and how long the launch took\n"
    "  --screenshot FILE  write the last frame as a PNG file (needs a window)\n"
    "  --batch-bot [FILE]  play the level variants of the job file (default\n"
    "                  Packages/tile.env/CorvaneEditor/AutoBot/autobot.csv) with the level bot,\n"
    "                  headless, and write Build/AutoBot/Output\n"
    "  --batch-bot-scene [FILE]  the same in the batch-run scene, after the bot's own launch,\n"
    "                  with its progress on screen; quits at the end\n"
    "  --log-tests     open the developer screen LogTests once the launch reaches the home scene\n"
    "  --config-panel  open the developer config panel over the home scene (debug builds)\n"
    "  --pull-pins-list  open the developers' pull-the-pin level list once home has shown\n"
    "  --accept-consent  accept the privacy policy and the terms of service without\n"
    "                  their dialog, for scripted runs (remembered in the data folder)\n"
    "  --paced-launch  keep the frame rate during the launch as after it (the launch's\n"
    "                  frames run back to back otherwise), to measure what that saves\n"
    "  --store sandbox|none  buy through the local sandbox store (the default), which\n"
    "                  asks on a confirmation sheet and keeps its ledger in the data folder,\n"
    "                  or through no store at all (every purchase fails)\n"
    "  --store-script FILE  the sandbox store's scripted outcomes, one a line\n"
    "  --ad-network FILE  the local ads network's script (fill, errors, eCPM per ad unit)\n"
    "                  instead of the packaged Ads/LocalAdNetwork/local_ad_network.json\n"
    "  --help          show this text\n";

// What Parse collected from the command line; the defaults are those of a run without arguments.
// Parse checks only the form of the values, so whether a script or job file can be used comes out
// later, in main.
struct Options {
    bool headless = false;
    std::string dataDir;
    // 0 sets no limit. A count above 0 also makes main wait for the real window, so that each
    // counted frame is drawn in it.
    long long frames = 0;
    bool untilHome = false;
    bool verbose = false;
    std::string screenshot;
    bool batchBot = false;
    bool batchBotScene = false;
    std::string batchBotFile;
    bool logTests = false;
    bool configPanel = false;
    bool pullPinsList = false;
    bool acceptConsent = false;
    bool pacedLaunch = false;
    Corvane::Launch::GameStartOptions::Store store = Corvane::Launch::GameStartOptions::Store::Sandbox;
    std::string storeScript;
    std::string adNetworkScript;
};

// Returns false (after saying why) when the command line is not usable.
bool Parse(int argc, char** argv, Options& out, bool& help) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Steps i forward through the reference capture, so the loop does not read the value as an
        // option. It takes whatever comes next: after --data-dir --verbose the folder is named
        // --verbose. When the option is the last argument there is nothing to take, and the null
        // makes the caller give up.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "corvane: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so --help followed by an unknown option is still an
            // error and not a help page.
            help = true;
        } else if (arg == "--until-home") {
            out.untilHome = true;
        } else if (arg == "--log-tests") {
            out.logTests = true;
        } else if (arg == "--accept-consent") {
            out.acceptConsent = true;
        } else if (arg == "--paced-launch") {
            out.pacedLaunch = true;
        } else if (arg == "--store") {
            const char* v = value("--store");
            if (!v) return false;
            const std::string_view which = v;
            if (which != "sandbox" && which != "none") {
                std::fprintf(stderr, "corvane: --store takes sandbox or none, not '%s'\n", v);
                return false;
            }
            out.store = which == "none" ? Corvane::Launch::GameStartOptions::Store::None
                                        : Corvane::Launch::GameStartOptions::Store::Sandbox;
        } else if (arg == "--store-script") {
            const char* v = value("--store-script");
            if (!v) return false;
            out.storeScript = v;
        } else if (arg == "--ad-network") {
            const char* v = value("--ad-network");
            if (!v) return false;
            out.adNetworkScript = v;
        } else if (arg == "--config-panel") {
            out.configPanel = true;
        } else if (arg == "--pull-pins-list") {
            out.pullPinsList = true;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            out.dataDir = v;
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            out.frames = std::strtoll(v, &end, 10);
            // Refuses an empty value, left-over characters and negatives: for 12x, strtoll stops
            // at the x, so *end is not the terminator.
            if (*v == '\0' || *end != '\0' || out.frames < 0) {
                std::fprintf(stderr, "corvane: --frames takes a whole number of frames, not '%s'\n", v);
                return false;
            }
        } else if (arg == "--batch-bot" || arg == "--batch-bot-scene") {
            (arg == "--batch-bot" ? out.batchBot : out.batchBotScene) = true;
            // The file is optional, so the next argument is taken only when it does not begin with
            // two dashes. In --batch-bot jobs.csv --verbose the file is jobs.csv; in --batch-bot
            // --verbose there is none, and --verbose is read as an option in the next round.
            if (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0)
                out.batchBotFile = argv[++i];
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            out.screenshot = v;
        } else {
            std::fprintf(stderr, "corvane: unknown option '%s'\n%s", argv[i], kUsage);
            return false;
        }
    }
    return true;
}

// What the game cannot start without, in a built content folder: its settings, the table
// archive, the level templates and the placeholder art. (A missing shipped catalog is indexed
// again at start.)
constexpr const char* kContentParts[] = {"BasicModuleConfig/InfrastructureConfig.json",
                                         "config/RemoteCSV.zip", "CorvaneLevelData/AllTemplates.json",
                                         "PlaceholderArt/atlases.json"};

// Why the content folder cannot start the game, naming the folder tried; nothing when it can.
std::optional<std::string> ContentProblem() {
    namespace fs = std::filesystem;
    const fs::path content = engine::AppPaths::ContentPath();
    std::error_code ec;
    if (!fs::is_directory(content, ec)) {
        // A folder named by the environment gets its own message, which tells a missing path from
        // one that is not a folder. An empty variable counts as unset here and leads to the list
        // of candidates.
        if (const char* named = std::getenv("CORVANE_CONTENT_DIR"); named && *named)
            return "CORVANE_CONTENT_DIR names " + content.string() + ", which is not a content folder (" +
                   (fs::exists(content, ec) ? "not a folder" : "it does not exist") + ")";
        std::string looked;
        for (const auto& dir : engine::AppPaths::ContentCandidates()) looked += "\n  " + dir.string();
        return "no content folder; set CORVANE_CONTENT_DIR or look at:" + looked;
    }
    std::string lacks;
    // Goes through the whole list before answering, so one message names all missing parts, such
    // as "config/RemoteCSV.zip, PlaceholderArt/atlases.json".
    for (const char* part : kContentParts) {
        if (fs::exists(content / part, ec)) continue;
        lacks += (lacks.empty() ? "" : ", ") + std::string(part);
    }
    if (lacks.empty()) return std::nullopt;
    return "the content folder " + content.string() + " is not a built one: it lacks " + lacks +
           " (build the game, or set CORVANE_CONTENT_DIR to its built content folder)";
}

}  // namespace

// Checks what could stop the start, then creates the engine, then runs either the batch scene or
// the game. It returns 2 for an unusable command line, ad script or screenshot request, 1 for a
// folder problem or an exception that reaches the outer handler, and 0 after a normal run; batch
// runs return their own result.
int main(int argc, char** argv) {
    Options options;
    bool help = false;
    if (!Parse(argc, argv, options, help)) return 2;
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The window opens beside the start: its libraries and driver take longer than the launch's
    // first frames, which need no window.
    std::unique_ptr<engine::OpeningWindow> opening;
    // The headless batch command gets no window, but the batch scene does. The result is not
    // awaited here; that happens once the engine exists.
    if (!options.headless && !options.batchBot && engine::WindowRenderer::DisplayAvailable())
        opening = std::make_unique<engine::OpeningWindow>();
    // Mapped and bound beside the launch: the ads and the remote configuration ask for the network
    // while it runs.
    engine::curl::BackgroundLoad curlLoad;

    try {
        // Has to come before the writability check, which would otherwise test the default folder.
        if (!options.dataDir.empty()) engine::AppPaths::SetDataPath(options.dataDir);
        // Nothing would be saved, and every save would say so again.
        if (auto problem = engine::AppPaths::UnwritableDataFolder()) {
            std::fprintf(stderr, "corvane: %s; choose another with --data-dir\n", problem->c_str());
            return 1;
        }
        if (auto problem = ContentProblem()) {
            std::fprintf(stderr, "corvane: %s\n", problem->c_str());
            return 1;
        }
        std::optional<std::filesystem::path> job;
        if (!options.batchBotFile.empty()) job = std::filesystem::absolute(options.batchBotFile);
        std::filesystem::path toolDir;
        if (options.batchBot || options.batchBotScene) {
            std::error_code ec;
            // On Linux this link names the running executable whatever argv[0] says. If it cannot
            // be read, the folder part of argv[0] is used, which is empty for a program started by
            // its bare name.
            auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
            toolDir = ec ? std::filesystem::path(argv[0]).parent_path() : self.parent_path();
        }
        // Returns before the ad network and the engine below are made, so the command runs without
        // them. With both batch options given, this one wins.
        if (options.batchBot) return Corvane::LevelBot::RunBatchBotCommand(job, toolDir);
        // Ads come from the game's local ads network; a script it cannot use stops the start.
        // A build without ads installs no network, so nothing ever loads.
        if (Corvane::Ads::TileAdUtil::Built()) {
            // Only a script error is turned into exit code 2 here; anything else thrown goes on to
            // the outer handler and gives 1.
            try {
                const auto script = options.adNetworkScript.empty()
                                        ? Corvane::Ads::Mediation::LocalAdScript::PackagedFile()
                                        : std::filesystem::path(options.adNetworkScript);
                // Installed before the game starts, so the network is in place when the launch
                // initialises ads.
                Corvane::Ads::Mediation::SetSdk(std::make_shared<Corvane::Ads::Mediation::LocalAdNetwork>(
                    Corvane::Ads::Mediation::LocalAdScript::Read(script)));
            } catch (const Corvane::Ads::Mediation::LocalAdNetworkScriptError& e) {
                std::fprintf(stderr, "corvane: ad network script %s\n", e.what());
                return 2;
            }
        }
        engine::Engine engine;
        engine::Lifecycle::InstallSignalHandlers();

        engine::Time::SetTargetFrameRate(60);
        // A window when there is a display to put it on; the headless backend otherwise. The launch
        // lays out for the window's size. A counted run or a screenshot has every frame drawn in it.
        engine::WindowRenderer* window = nullptr;
        std::string drawing = "headless";
        if (opening) {
            std::string why;
            const bool everyFrame = options.frames > 0 || !options.screenshot.empty();
            // A counted run or a screenshot waits until the renderer exists and keeps a pointer to
            // it. Other runs wait just for the size while the window goes on opening, so window
            // stays null even though drawing becomes "window".
            const bool opens =
                everyFrame ? (window = opening->Wait(&why)) != nullptr : opening->WaitForSize(&why);
            if (opens) {
                // The pointer is borrowed: after SetRenderer the engine owns the opening window,
                // so window may be used only while the engine lives.
                if (window) window->SetKeepLastFrame(!options.screenshot.empty());
                engine.SetRenderer(std::move(opening));
                drawing = "window";
            } else {
                opening.reset();
                std::fprintf(stderr, "corvane: no window (%s), running headless\n", why.c_str());
            }
        }
        // A screenshot request makes everyFrame true, so a null window here means that opening
        // failed or was not tried, and not that it is still under way.
        if (!options.screenshot.empty() && !window) {
            std::fprintf(stderr, "corvane: --screenshot needs a window (a display and no --headless)\n");
            return 2;
        }
        // Information lines stay off the console; warnings and errors show.
        engine::Debug::SetConsoleThreshold(engine::LogType::Warning);
        if (options.batchBotScene) {
            Corvane::LevelBot::UseBatchConsole(toolDir);
            Corvane::Launch::InstallStore({});
            // Starts as failure, so a run that ends before onFinished, for example through
            // --frames, is reported as 1.
            int code = 1;
            // The callbacks hold code and engine by reference, which works because RunRealtime
            // below drives them while this block is still active.
            Corvane::LevelBot::RegisterLevelBotBatchRunScene(
                engine.Scenes(), job, [&](Corvane::LevelBot::LevelBotBatchRunManagerBehaviour& manager) {
                    manager.onProgress = &Corvane::LevelBot::PrintBatchProgress;
                    manager.toolOutput = &Corvane::LevelBot::PrintBatchToolLine;
                    manager.onFinished = [&](bool ran) {
                        if (ran) Corvane::LevelBot::PrintBatchDatabaseCopy();
                        code = ran ? 0 : 1;
                        engine.RequestQuit();
                    };
                });
            engine.Scenes().LoadScene(Corvane::LevelBot::LevelBotBatchRunSceneName);
            engine.RunRealtime(options.frames);
            engine::catalog::ContentCatalogs::Shutdown();
            // Background work gets up to five seconds to end before the engine is destroyed.
            // Running out of time is only reported and does not change the exit code.
            if (!engine::ThreadPool::WaitIdle(std::chrono::seconds(5)))
                std::fprintf(stderr, "corvane: background work still running at exit\n");
            return code;
        }
        // The game's start-up, the same the end-to-end tests run.
        std::optional<Corvane::Launch::GameStart> game;
        // The optional lets the object be built inside this try and live on after it. An
        // invalid_argument from the start is treated like a command-line error; other exceptions
        // reach the outer handler.
        try {
            // Filled by position: seven flags stand side by side, so a change of order in
            // GameStartOptions would still compile and mix them up.
            game.emplace(engine,
                         Corvane::Launch::GameStartOptions{
                             options.verbose, options.logTests, options.untilHome, options.configPanel,
                             options.pullPinsList, options.acceptConsent, options.pacedLaunch, options.store,
                             options.storeScript, drawing == "window"});
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "corvane: %s\n", e.what());
            return 2;
        }
        std::printf("corvane: booted (drawing: %s), data folder %s\n", drawing.c_str(),
                    engine::AppPaths::DataPath().string().c_str());
        // Output to a pipe is buffered, and without the flush a script watching it would see this
        // line late, possibly only at the end.
        std::fflush(stdout);

        auto started = std::chrono::steady_clock::now();
        engine.RunRealtime(options.frames);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("corvane: ran %lld frames in %.2f s, quit cleanly\n",
                    static_cast<long long>(engine::Time::FrameCount()), seconds);
        Corvane::Launch::GameStart::Finish();
        // The engine still owns the window here, and SetKeepLastFrame, called before the run, has
        // kept the frame that is written.
        if (window && !options.screenshot.empty()) {
            window->SaveScreenshot(options.screenshot);
            std::printf("corvane: screenshot written to %s\n", options.screenshot.c_str());
        }
        return 0;
    } catch (...) {
        // The locals of the try block, engine included, are destroyed by now, so the logging must
        // not depend on them; curlLoad was made outside it and still exists.
        engine::Debug::LogException(std::current_exception(), "corvane");
        return 1;
    }
}
