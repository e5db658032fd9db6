#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asks for.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    /// Frames to run headless; 0 runs until the game quits.
    int frames = 0;
    uint32_t seed = 1;
    /// Where the save file lives; empty means the per-user data directory.
    std::string dataDir;
    /// Delete the save record (first-install values) and exit.
    bool resetData = false;
    /// File the run's trace goes to (JSON lines); empty writes none.
    std::string traceFile;
    /// Frames between state lines of the trace; 0 writes only event lines.
    int traceEvery = 0;
    /// Pointer input to replay (JSON lines); empty replays none.
    std::string scriptFile;
    /// Folder with game_data.json and levels/ read instead of the shipped data; empty reads those.
    std::string contentDir;
    /// File the run's pointer input is written to, as an input script; empty writes none.
    std::string recordFile;
    /// Window runs: prints the spread of the frame times and the longest frames at the end.
    bool frameTimes = false;
    /// WAV file the run's mixed sound is written to; empty writes none.
    std::string audioOutFile;
    /// Fraction of the window's size the world is drawn at, for slow devices (0.25 to 1). Without it the
    /// world is drawn at the full size, or in a browser at a scale the frames come fast enough at.
    std::optional<float> renderScale;
    /// Builds the developer panel into the screens (developer runs only).
    bool debugPanel = false;
    /// Folder the screenshots go to; empty takes none.
    std::string screenshotDir;
    /// Moments of the screenshots, real seconds since launch, ascending.
    std::vector<double> screenshotTimes;
    /// Plays the game by itself through injected pointer input.
    bool autoplay = false;
    /// Levels the autoplay player completes before the run ends.
    int levels = 1;
    /// With --content: every level load reads its file again, and a change shows at once on the menu.
    bool watch = false;
    /// Content folder whose levels are checked (win, loss, margin, mechanics, play time); empty checks none.
    std::string checkContentDir;
    /// With --check-content: writes each passing level's proof to DIR/proofs/.
    bool writeProofs = false;
    /// Levels to generate into generateOut; 0 generates none.
    int generateLevels = 0;
    std::string generateOut;
    /// Copies of the game that check levels at once; 0 means BENDRUN_JOBS or the core count.
    int jobs = 0;
};

/// Reads the arguments (without the program name). On a bad argument returns nothing and fills `error`
/// with a message naming it.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);

/// The text of --help.
std::string UsageText();

} // namespace app
