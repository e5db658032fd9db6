#include "app/Options.h"

#include <charconv>
#include <limits>

namespace app {

namespace {

template <typename T> bool ParseNumber(const std::string& text, T min, T& out) {
    T value{};
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || value < min) return false;
    out = value;
    return true;
}

/// A list of moments like "0.5,2,3.25": non-negative seconds in ascending order.
bool ParseTimes(const std::string& text, std::vector<double>& times, std::string& error) {
    times.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        double value = 0;
        const auto [stop, status] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (item.empty() || status != std::errc() || stop != item.data() + item.size() || !(value >= 0)) {
            error = "option '--at' needs seconds like 0.5,2,3.25, not '" + item + "' in '" + text + "'";
            return false;
        }
        if (!times.empty() && value <= times.back()) {
            error = "option '--at' needs its moments in ascending order ('" + text + "')";
            return false;
        }
        times.push_back(value);
        start = end + 1;
    }
    return true;
}

} // namespace

std::string UsageText() {
    return "Usage: bendrun [options]\n"
           "\n"
           "  --help             show this text and exit\n"
           "  --version          show the version and exit\n"
           "  --headless         run without a window, on a virtual clock (1/60 s a frame)\n"
           "  --frames N         headless: stop after N frames (default: run until the game quits)\n"
           "  --seed N           seed of the random source (default 1)\n"
           "  --data-dir DIR     keep the save file in DIR instead of the per-user data directory\n"
           "  --reset-data       delete the save record (back to first-install values) and exit\n"
           "  --trace FILE       write a trace of the run to FILE: one JSON line per game or level event\n"
           "  --trace-every N    with --trace, also write a state line every N frames\n"
           "  --script FILE      replay the pointer input in FILE (one JSON object a line, see the README)\n"
           "  --content DIR      read the game data and the levels from DIR (DIR/game_data.json,\n"
           "                     DIR/levels/) instead of the shipped data\n"
           "  --record FILE      write the run's pointer input to FILE as an input script for --script\n"
           "  --debug-panel      developer runs: add the debug panel to the screens\n"
           "  --autoplay         play by itself through pointer input, printing each stage and level\n"
           "  --levels N         with --autoplay: the levels to complete (default 1)\n"
           "  --check-content DIR  check every level of DIR (as --content reads it): a win and a loss at\n"
           "                     the strength the curve expects, margin, mechanics, play time\n"
           "  --write-proofs     with --check-content: write each passing level's proof to DIR/proofs/\n"
           "  --generate-levels N  write N levels on the difficulty curve (with --seed and --out)\n"
           "  --out DIR          with --generate-levels: the content folder to write\n"
           "  --jobs N           copies of the game checking levels at once (default: BENDRUN_JOBS, else\n"
           "                     the core count)\n"
           "  --screenshot DIR   draw the run offscreen at 720x1280 and save the moments of --at in DIR as "
           "PNG\n"
           "  --at T1,T2,...     with --screenshot: the moments, in seconds of real time since launch\n"
           "\n"
           "Without --headless or --screenshot the game opens its window (headless when there is no "
           "display).\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    bool levelsGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Flags that take a value read the next argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = "option '" + flag + "' needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--frames") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, 1, options.frames)) {
                error = "option '--frames' needs a whole number of at least 1, not '" + text + "'";
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber<uint32_t>(text, 0, options.seed)) {
                error = "option '--seed' needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<uint32_t>::max()) + ", not '" + text + "'";
                return std::nullopt;
            }
        } else if (flag == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
            if (options.dataDir.empty()) {
                error = "option '--data-dir' needs a directory";
                return std::nullopt;
            }
        } else if (flag == "--reset-data") {
            options.resetData = true;
        } else if (flag == "--trace") {
            if (!value(options.traceFile)) return std::nullopt;
            if (options.traceFile.empty()) {
                error = "option '--trace' needs a file";
                return std::nullopt;
            }
        } else if (flag == "--trace-every") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, 1, options.traceEvery)) {
                error = "option '--trace-every' needs a whole number of at least 1, not '" + text + "'";
                return std::nullopt;
            }
        } else if (flag == "--script") {
            if (!value(options.scriptFile)) return std::nullopt;
            if (options.scriptFile.empty()) {
                error = "option '--script' needs a file";
                return std::nullopt;
            }
        } else if (flag == "--screenshot") {
            if (!value(options.screenshotDir)) return std::nullopt;
            if (options.screenshotDir.empty()) {
                error = "option '--screenshot' needs a directory";
                return std::nullopt;
            }
        } else if (flag == "--at") {
            if (!value(text)) return std::nullopt;
            if (!ParseTimes(text, options.screenshotTimes, error)) return std::nullopt;
        } else if (flag == "--record") {
            if (!value(options.recordFile)) return std::nullopt;
            if (options.recordFile.empty()) {
                error = "option '--record' needs a file";
                return std::nullopt;
            }
        } else if (flag == "--content") {
            if (!value(options.contentDir)) return std::nullopt;
            if (options.contentDir.empty()) {
                error = "option '--content' needs a directory";
                return std::nullopt;
            }
        } else if (flag == "--debug-panel") {
            options.debugPanel = true;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--levels") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, 1, options.levels)) {
                error = "option '--levels' needs a whole number of at least 1, not '" + text + "'";
                return std::nullopt;
            }
            levelsGiven = true;
        } else if (flag == "--check-content") {
            if (!value(options.checkContentDir)) return std::nullopt;
            if (options.checkContentDir.empty()) {
                error = "option '--check-content' needs a directory";
                return std::nullopt;
            }
        } else if (flag == "--write-proofs") {
            options.writeProofs = true;
        } else if (flag == "--generate-levels") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, 1, options.generateLevels)) {
                error = "option '--generate-levels' needs a whole number of at least 1, not '" + text + "'";
                return std::nullopt;
            }
        } else if (flag == "--out") {
            if (!value(options.generateOut)) return std::nullopt;
            if (options.generateOut.empty()) {
                error = "option '--out' needs a directory";
                return std::nullopt;
            }
        } else if (flag == "--jobs") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, 1, options.jobs)) {
                error = "option '--jobs' needs a whole number of at least 1, not '" + text + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
    }
    if (options.screenshotDir.empty() != options.screenshotTimes.empty()) {
        error = options.screenshotDir.empty() ? "option '--at' needs '--screenshot DIR'"
                                              : "option '--screenshot' needs '--at T1,T2,...'";
        return std::nullopt;
    }
    if (options.traceEvery > 0 && options.traceFile.empty()) {
        error = "option '--trace-every' needs '--trace FILE'";
        return std::nullopt;
    }
    if (levelsGiven && !options.autoplay) {
        error = "option '--levels' needs '--autoplay'";
        return std::nullopt;
    }
    if (options.writeProofs && options.checkContentDir.empty()) {
        error = "option '--write-proofs' needs '--check-content DIR'";
        return std::nullopt;
    }
    if ((options.generateLevels > 0) != !options.generateOut.empty()) {
        error = options.generateOut.empty() ? "option '--generate-levels' needs '--out DIR'"
                                            : "option '--out' needs '--generate-levels N'";
        return std::nullopt;
    }
    if (options.autoplay && !options.scriptFile.empty()) {
        error = "options '--autoplay' and '--script' both give the input; choose one";
        return std::nullopt;
    }
    return options;
}

} // namespace app
