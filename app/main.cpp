#include "app/ContentCommands.h"
#include "app/FramePacer.h"
#include "app/FrameTimes.h"
#include "app/MomentShots.h"
#include "app/Options.h"
#include "app/ShippedFiles.h"
#include "app/WindowRun.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/World.h"
#include "engine/gl/GlRenderSystem.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/SaveStore.h"
#include "engine/platform/StopSignal.h"
#include "engine/platform/Window.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameData.h"
#include "game/core/LevelEntity.h"
#include "game/input/InputRecorder.h"
#include "game/input/InputScript.h"
#include "game/scenes/ContentWatch.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelScene.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/PageCanvas.h"
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>

namespace {

void PrintGameData(const game::GameData& data) {
    const game::LevelData& next = data.Levels.at(static_cast<std::size_t>(data.currentLevelIndex));
    std::printf(
        "game data: %zu levels, next level %d '%s', %d coins, strength %d (shop level %d, price %d)\n",
        data.Levels.size(), data.currentLevelIndex + 1, next.name.c_str(), data.coinAmount,
        data.currentStrength, data.currentStrengthLevel, data.currentStrengthPrice);
}

/// The stream is written and flushed; false, with the reason reported, when the `what` file did not
/// reach its file (a full disk).
bool Written(std::ofstream& stream, const std::string& file, const char* what) {
    if (!stream.is_open()) return true;
    stream.flush();
    if (stream) return true;
    std::cerr << "bendrun: the " << what << " file '" << file
              << "' couldn't be written: " << std::strerror(errno) << "\n";
    return false;
}

/// Whether a stream open for the run has failed a write; the run ends there rather than losing more.
bool Failed(const std::ofstream& stream) {
    return stream.is_open() && !stream;
}

/// The files the run writes: the trace and the recording of its input.
struct Outputs {
    std::ofstream trace;
    std::ofstream record;

    bool failed() const { return Failed(trace) || Failed(record); }
    /// Every output is checked at the end, as a full disk or a device that takes nothing fails the run.
    bool written(const app::Options& options) {
        const bool traced = Written(trace, options.traceFile, "trace");
        return Written(record, options.recordFile, "record") && traced;
    }
};

[[noreturn]] void ReportUncaught() {
    std::cerr << "bendrun: stopped by an unexpected failure\n";
    std::_Exit(1);
}

/// A run that ends before it plays: its exit code and what it says on stderr.
struct Stop {
    int code;
    std::string message;
};

app::Options ReadOptions(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) throw Stop{2, error + " (see --help)"};
    return *options;
}

/// Where the content comes from and the save goes; a directory that cannot take the save is reported now,
/// not at the first save.
game::GameConfig ConfigFor(const app::Options& options) {
    game::GameConfig config;
    config.dataRoot = options.contentDir.empty() ? app::ShippedFiles::Find().data
                                                 : std::filesystem::path(options.contentDir);
    config.saveDirectory = options.dataDir.empty() ? engine::UserDataDirectory("Bendrun", "bendrun")
                                                   : std::filesystem::path(options.dataDir);
    if (config.saveDirectory.empty())
        throw Stop{1, "this system has no per-user data directory; give one with --data-dir DIR"};
    if (const std::string problem = engine::PrepareDataDirectory(config.saveDirectory); !problem.empty())
        throw Stop{1, problem};
    config.debugPanel = options.debugPanel;
    return config;
}

/// One game at a time on a data folder: a second would overwrite the first one's progress. Held until the
/// run ends; save temporaries that a crash left there are removed once it is held.
std::unique_ptr<engine::DataFolderLock> LockDataFolder(const game::GameConfig& config) {
    std::string error;
    auto lock = engine::DataFolderLock::Take(config.saveDirectory, error);
    if (!lock) throw Stop{1, error + " (another folder can be given with --data-dir DIR)"};
    engine::SaveStore::RemoveLeftoverTemporaries(config.saveDirectory);
    return lock;
}

void OpenTrace(const app::Options& options, std::ofstream& trace, game::GameConfig& config) {
    if (options.traceFile.empty()) return;
    trace.open(options.traceFile, std::ios::trunc);
    if (!trace) throw Stop{2, "cannot write the trace file '" + options.traceFile + "'"};
    config.trace = &trace;
    config.traceEvery = options.traceEvery;
}

std::optional<game::InputScript> LoadScript(const app::Options& options) {
    if (options.scriptFile.empty()) return std::nullopt;
    std::string error;
    auto script = game::InputScript::Load(options.scriptFile, error);
    if (!script) throw Stop{2, error};
    return script;
}

/// A window drawn offscreen at the portrait size, which needs no display; null, with `error`, when none
/// opens.
std::unique_ptr<engine::Window> OpenOffscreen(std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Window::Settings settings;
    settings.resizable = false;
    settings.vsync = false;
    return engine::Window::Open(settings, error);
}

/// Screenshots draw offscreen at the portrait size; play opens the window. With no display for it, a
/// scripted run plays headless, and any other is `unwatched`: the game plays its current level by itself,
/// drawing offscreen for its screenshots when it can. Headless runs and data resets open none.
std::unique_ptr<engine::Window> OpenWindow(const app::Options& options, bool scripted, bool& unwatched) {
    std::string error;
    if (!options.screenshotDir.empty()) {
        auto window = OpenOffscreen(error);
        if (!window) throw Stop{1, error};
        return window;
    }
    if (options.headless || options.resetData) return nullptr;
#ifdef __EMSCRIPTEN__
    engine::Window::Settings settings = engine::PageCanvas::Settings();
#else
    engine::Window::Settings settings;
#endif
    settings.onScreen = true;
    auto window = engine::Window::Open(settings, error);
#ifdef __EMSCRIPTEN__
    if (window) engine::PageCanvas::Follow(*window);
#endif
    if (window) return window;
    if (scripted) {
        std::cerr << "bendrun: " << error << "; running headless\n";
        return nullptr;
    }
    unwatched = true;
    std::cerr << "bendrun: " << error << "; running headless: the game plays its current level by itself\n";
    window = OpenOffscreen(error);
    if (!window) std::cerr << "bendrun: no screenshots: " << error << "\n";
    return window;
}

/// The screenshots of an unwatched run, in `headless-run` beside the save, without the pictures of an
/// earlier run.
app::MomentShots& AddMomentShots(engine::World& world, const game::GameConfig& config) {
    const std::filesystem::path folder = config.saveDirectory / "headless-run";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure))
        if (entry.path().extension() == ".png") std::filesystem::remove(entry.path(), failure);
    if (failure)
        throw Stop{1, "the screenshot folder '" + folder.string() + "' cannot be used: " + failure.message()};
    std::printf("screenshots of the run go to %s\n", folder.string().c_str());
    return world.AddSystem<app::MomentShots>(folder, *world.GetSystem<engine::GlRenderSystem>());
}

/// Reads the game data into the world; authored content is checked whole before play, so an author hears
/// of every broken level at once.
const game::GameData& LoadGame(engine::World& world, const game::GameConfig& config,
                               const app::Options& options) {
    std::string error;
    const game::GameData* data = game::SetUpGame(world, config, error);
    if (!data || (!options.contentDir.empty() && !game::CheckLevelFiles(*data, config.dataRoot, error)))
        throw Stop{1, error};
    return *data;
}

int ResetData(const game::GameConfig& config) {
    game::GameData::OnPreBuildEvent.Raise();
    const std::filesystem::path record = config.saveDirectory / game::GameData::SaveKey;
    std::error_code missing;
    if (std::filesystem::exists(std::filesystem::symlink_status(record, missing)))
        throw Stop{1, "the save record '" + record.string() + "' couldn't be deleted"};
    return 0;
}

/// Adds the mixing of the game's sound when it goes somewhere: the audio device of a window run (none, with
/// one line saying so, when the system has no audio output) and the WAV file of --audio-out.
void StartSound(const app::Options& options, engine::World& world, bool withDevice) {
    auto& mixer = world.Service<engine::AudioMixer>();
    std::unique_ptr<engine::AudioDevice> device;
    if (withDevice) {
        std::string reason;
        device = engine::AudioDevice::Open(mixer.sampleRate(), reason);
        if (!device) std::cerr << "bendrun: no audio output (" << reason << "); playing without sound\n";
    }
    std::unique_ptr<engine::WavWriter> wav;
    if (!options.audioOutFile.empty()) {
        std::string error;
        wav = engine::WavWriter::Open(options.audioOutFile, mixer.sampleRate(), error);
        if (!wav) throw Stop{2, error};
    }
    if (device || wav) world.AddSystem<engine::AudioSystem>(mixer, std::move(device), std::move(wav));
}

/// Completes the --audio-out file; false with the reason reported.
bool SoundWritten(engine::World& world) {
    auto* audio = world.GetSystem<engine::AudioSystem>();
    std::string error;
    if (!audio || audio->Finish(error)) return true;
    std::cerr << "bendrun: " << error << "\n";
    return false;
}

void StartRecording(const app::Options& options, engine::World& world, std::ofstream& file,
                    std::optional<game::InputRecorder>& recorder) {
    if (options.recordFile.empty()) return;
    file.open(options.recordFile, std::ios::trunc);
    if (!file) throw Stop{2, "cannot write the record file '" + options.recordFile + "'"};
    recorder.emplace(world, file);
}

game::AutoPlayer* AddAutoPlayer(const app::Options& options, const game::GameConfig& config,
                                engine::World& world, bool windowed, bool unwatched) {
    if (!options.autoplay && !unwatched) return nullptr;
    game::AutoPlayer::Setup setup;
    setup.content = config.dataRoot;
    setup.levels = options.levels;
    setup.seed = options.seed;
    // A copy of a process with a window would share its display connection.
    setup.branchTheGame = !windowed && game::ForkedPlay::Available();
    return &world.AddSystem<game::AutoPlayer>(setup);
}

/// Why an autoplay run ended before its levels were done.
std::string AutoplayStop(const game::AutoPlayer& autoplay, const app::Options& options,
                         const engine::World& world) {
    if (engine::StopSignal::received()) return std::string("stopped by ") + engine::StopSignal::name();
    if (autoplay.finished()) return autoplay.failure();
    if (options.frames > 0 && static_cast<int>(world.time.frameCount()) >= options.frames)
        return "the frame limit (--frames " + std::to_string(options.frames) + ") ended the run";
    return "the run ended before the levels were completed";
}

/// Runs frames until the game quits, the autoplay player is done, `--frames` runs out or SIGINT or SIGTERM
/// arrives, printing each level as it loads and a summary line.
int RunHeadless(engine::World& world, const app::Options& options, Outputs& outputs,
                game::AutoPlayer* autoplay) {
    engine::StopSignal::Install();
    engine::Handle<game::LevelEntity> shown;
    while (!engine::StopSignal::received() && !world.quitRequested() && !(autoplay && autoplay->finished()) &&
           (options.frames == 0 || static_cast<int>(world.time.frameCount()) < options.frames)) {
        if (outputs.failed()) break;
        world.Frame();
        if (game::LevelEntity::instance && !(game::LevelEntity::instance == shown)) {
            shown = game::LevelEntity::instance;
            std::printf("loaded %s\n", game::DescribeLevel(*shown).c_str());
        }
    }
    if (autoplay) autoplay->LeavePlay(world);
    std::printf("frames=%llu game_time=%.3f real_time=%.3f seed=%u\n",
                static_cast<unsigned long long>(world.time.frameCount()), world.time.time(),
                world.time.realtimeSinceStartup(), options.seed);
    const bool sound = SoundWritten(world);
    if (!outputs.written(options) || !sound) return 1;
    if (!autoplay) {
        if (!engine::StopSignal::received()) return 0;
        std::cerr << "bendrun: stopped by " << engine::StopSignal::name() << "\n";
        return 1;
    }
    autoplay->PrintSummary(world);
    if (autoplay->finished() && autoplay->failure().empty() && !engine::StopSignal::received()) return 0;
    std::cerr << "bendrun: autoplay stopped: " << AutoplayStop(*autoplay, options, world) << "\n";
    return 1;
}

int Play(int argc, char** argv) {
    const app::Options options = ReadOptions(argc, argv);
    if (options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "bendrun " << BENDRUN_VERSION << "\n";
        return 0;
    }
    if (!options.checkContentDir.empty()) return app::CheckContent(options);
    if (options.generateLevels > 0) return app::GenerateLevels(options);
    game::GameConfig config = ConfigFor(options);
    const std::unique_ptr<engine::DataFolderLock> folderLock = LockDataFolder(config);
    Outputs outputs;
    OpenTrace(options, outputs.trace, config);
    std::optional<game::InputScript> script = LoadScript(options);
    bool unwatched = false;
    const std::unique_ptr<engine::Window> window = OpenWindow(options, script.has_value(), unwatched);
    // Screenshots and unwatched runs go on the fixed frame clock, the window on the real one.
    const bool screenshots = !options.screenshotDir.empty();
    auto* pacer = window && !screenshots && !unwatched ? new app::FramePacer() : nullptr;
    std::unique_ptr<engine::Clock> clock(pacer);
    if (!clock) clock = std::make_unique<engine::HeadlessClock>();

    engine::World world(std::move(clock), options.seed);
    if (pacer) pacer->Follow(world.time);
    world.log.echo = true;
    if (options.watch) config.watch = &world.AddSystem<game::ContentWatch>(config.dataRoot, world.log);
    const game::GameData& data = LoadGame(world, config, options);
    if (options.resetData) return ResetData(config);
    // Nobody can quit a run that has no window on screen, so something else must end it.
    if (!pacer && !screenshots && !options.autoplay && !unwatched && options.frames == 0)
        throw Stop{2, "a run without a window needs --frames N or --autoplay to end"};
    if (script) world.AddSystem<game::InputScriptPlayer>(std::move(*script));
    std::optional<game::InputRecorder> recorder;
    StartRecording(options, world, outputs.record, recorder);
    if (std::string error;
        window && !app::StartDrawing(world, *window, options.renderScale.value_or(1), error))
        throw Stop{1, error};
    app::MomentShots* shots = unwatched && window ? &AddMomentShots(world, config) : nullptr;
    // Sound plays out loud only from a window on screen.
    StartSound(options, world, pacer != nullptr);
    game::AutoPlayer* autoplay = AddAutoPlayer(options, config, world, window != nullptr, unwatched);
    world.scenes().LoadSceneNow(game::MainSceneName);
    PrintGameData(data);
    if (screenshots) {
        const int code = app::RunScreenshots(world, options.screenshotDir, options.screenshotTimes);
        return outputs.written(options) ? code : 1;
    }
    if (pacer) {
        app::FrameTimes times;
        const int code = app::RunWindow(world, *window, *pacer, options.frameTimes ? &times : nullptr,
                                        !options.renderScale.has_value());
        if (options.frameTimes) std::printf("%s\n", times.Summary().c_str());
        const bool sound = SoundWritten(world);
        return outputs.written(options) && sound ? code : 1;
    }
    const int code = RunHeadless(world, options, outputs, autoplay);
    if (!shots) return code;
    shots->WritePending();
    std::printf("screenshots: %d in %s\n", shots->shotsWritten(), shots->directory().string().c_str());
    return code == 0 && !shots->failure().empty() ? 1 : code;
}

int Run(int argc, char** argv) {
    try {
        return Play(argc, argv);
    } catch (const Stop& stop) {
        std::cerr << "bendrun: " << stop.message << "\n";
        return stop.code;
    }
}

} // namespace

int main(int argc, char** argv) {
    // The last resort: a failure that nothing else handled is reported and ends the run with code 1
    // instead of an abort.
    std::set_terminate(ReportUncaught);
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "bendrun: stopped by an unexpected failure: " << failure.what() << "\n";
    } catch (...) {
        std::cerr << "bendrun: stopped by an unexpected failure\n";
    }
    return 1;
}
