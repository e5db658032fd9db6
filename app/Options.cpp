/*
 * Turns the command line into Options, or into one message about what is wrong with it. The
 * CommandLine constructor gives each flag a callback that writes into the _options member, and
 * records the rules between flags in two lists. Parse runs CLI11 over the arguments, then looks
 * for unknown options, and last applies the rules, which depend on the complete set of flags
 * given. Callbacks refuse a value by throwing, and Parse turns that into the error string, so
 * callers see no parser exceptions for bad input.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace app {

namespace {

/// A value given to a flag that the game refuses; its message is the whole of what the player reads.
using Refused = CLI::ValidationError;

// Succeeds only when the whole text is one number of at least `min`. "12x" stops before the end, "
// 12" and "+12" do not start a number for from_chars, and a value too large for T sets the status;
// all are refused. A minus sign is no number for an unsigned T, so "-1" does not wrap to a huge
// seed. `out` keeps its old value on failure.
template <typename T> bool ParseNumber(const std::string& text, T min, T& out) {
    T value{};
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || value < min) return false;
    out = value;
    return true;
}

/// A list of moments like "0.5,2,3.25": non-negative seconds in ascending order.
std::vector<double> ParseTimes(const std::string& text) {
    std::vector<double> times;
    std::size_t start = 0;
    // The comparison includes the end of the text so that an empty last item is seen and refused:
    // in "1," the second item starts at 2, which equals the size. For "0.5,2" the items start at 0
    // and 4, and the next start, 6, ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        double value = 0;
        const auto [stop, status] = std::from_chars(item.data(), item.data() + item.size(), value);
        // A moment that never comes (inf) would keep the run going for ever.
        if (item.empty() || status != std::errc() || stop != item.data() + item.size() || !(value >= 0) ||
            !std::isfinite(value))
            throw Refused("option '--at' needs seconds like 0.5,2,3.25, not '" + item + "' in '" + text +
                          "'");
        // Equal moments are refused too, so "2,2" fails just as "3,2" does.
        if (!times.empty() && value <= times.back())
            throw Refused("option '--at' needs its moments in ascending order ('" + text + "')");
        times.push_back(value);
        start = end + 1;
    }
    return times;
}

/// The game's command line on a CLI11 parser: each flag declared once in the constructor (its name, the name
/// of its value in --help, which also says what an empty value lacks, its help line and where it goes),
/// then the rules between flags.
class CommandLine {
public:
    CommandLine() : _cli("", "bendrun") {
        // Removes CLI11's built-in help flag, which would end the parse by throwing. The --help
        // declared below is an ordinary flag that only sets a field, and the caller prints the
        // text.
        _cli.set_help_flag();
        // Unknown arguments are collected instead of thrown, so that Parse can name them in its
        // own words.
        _cli.allow_extras();
        // Refuses the form --headless=false, since the flag callback ignores its value and would
        // set true. Defaults reach only options added after this call, so it has to stay above the
        // declarations.
        _cli.option_defaults()->disable_flag_override();
        _cli.footer(
            "Without --headless or --screenshot the game opens its window; with no display for it, the "
            "game plays its current level by itself headless and keeps screenshots beside the save.");
        _cli.get_formatter()->column_width(21);

        Flag("-h,--help", "show this text and exit", _options.help);
        Flag("--version", "show the version and exit", _options.version);
        Flag("--headless", "run without a window, on a virtual clock (1/60 s a frame)", _options.headless);
        // The minimum of 1 keeps 0, the default that stands for no limit, from being typed as a
        // value.
        Number("--frames", "N", "headless: stop after N frames (a headless run needs it or --autoplay)", 1,
               _options.frames);
        // T is spelled out because the literal 0 is an int while the seed is a uint32_t, and
        // deduction from both would fail.
        Number<uint32_t>("--seed", "N", "seed of the random source (default 1)", 0, _options.seed);
        Path("--data-dir", "DIR", "keep the save file in DIR instead of the per-user data directory",
             _options.dataDir);
        Flag("--reset-data", "delete the save record (back to first-install values) and exit",
             _options.resetData);
        // The returned pointers are kept for the rules at the end of the constructor. The parser
        // owns the options, and the pointers stay valid while more are added.
        const auto* trace =
            Path("--trace", "FILE", "write a trace of the run to FILE (JSON lines)", _options.traceFile);
        const auto* traceEvery =
            Number("--trace-every", "N", "with --trace, also write a state line every N frames", 1,
                   _options.traceEvery);
        const auto* script = Path("--script", "FILE", "replay the pointer input in FILE (an input script)",
                                  _options.scriptFile);
        const auto* content =
            Path("--content", "DIR", "read game_data.json and levels/ from DIR instead of the shipped data",
                 _options.contentDir);
        Path("--record", "FILE", "write the run's pointer input to FILE as an input script",
             _options.recordFile);
        Path("--audio-out", "FILE", "write the run's mixed sound to FILE as a WAV file, on the game's clock",
             _options.audioOutFile);
        Value("--render-scale", "S",
              "draw the world at S times the window's size (0.25 to 1, default 1); the screens stay sharp",
              [this](const std::string& text) {
                  double scale = 0;
                  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), scale);
                  // from_chars accepts "nan", and the negated comparison refuses it along with
                  // numbers below 0.25.
                  if (status != std::errc() || end != text.data() + text.size() || !(scale >= 0.25) ||
                      scale > 1)
                      throw Refused("option '--render-scale' needs a number from 0.25 to 1, not '" + text +
                                    "'");
                  _options.renderScale = static_cast<float>(scale);
              });
        Flag("--frame-times",
             "window runs: print the spread of the frame times and the longest frames at the end",
             _options.frameTimes);
        Flag("--debug-panel", "developer runs: add the debug panel to the screens", _options.debugPanel);
        const auto* autoplay =
            Flag("--autoplay", "play by itself through pointer input, printing each stage and level",
                 _options.autoplay);
        const auto* levels = Number("--levels", "N", "with --autoplay: the levels to complete (default 1)", 1,
                                    _options.levels);
        const auto* watch = Flag("--watch",
                                 "with --content: read a level file again when it changes (at the "
                                 "next level load, at once on the menu)",
                                 _options.watch);
        const auto* check = Path("--check-content", "DIR",
                                 "check every level of DIR (as --content reads it): a win and a loss at the "
                                 "strength the curve expects, margin, mechanics, play time",
                                 _options.checkContentDir);
        const auto* writeProofs = Flag("--write-proofs",
                                       "with --check-content: write each passing level's "
                                       "proof to DIR/proofs/",
                                       _options.writeProofs);
        const auto* generate = Number("--generate-levels", "N",
                                      "write N levels on the difficulty curve (with --seed and --out; after "
                                      "the levels of --content when given)",
                                      1, _options.generateLevels);
        const auto* out =
            Path("--out", "DIR", "with --generate-levels: the content folder to write", _options.generateOut);
        Number("--jobs", "N",
               "copies of the game checking levels at once (default: BENDRUN_JOBS, else the "
               "core count)",
               1, _options.jobs);
        const auto* screenshot = Path("--screenshot", "DIR",
                                      "draw the run offscreen at 720x1280 and save the moments "
                                      "of --at in DIR as PNG",
                                      _options.screenshotDir);
        const auto* at =
            Value("--at", "T1,T2,...", "with --screenshot: the moments, in real seconds since launch",
                  [this](const std::string& text) { _options.screenshotTimes = ParseTimes(text); });

        // A pair of rules, one each way, makes two flags usable only together. A single rule
        // leaves the other flag free: --trace works without --trace-every, but not the reverse.
        Needs(screenshot, at);
        Needs(at, screenshot);
        Needs(traceEvery, trace);
        Needs(levels, autoplay);
        Needs(writeProofs, check);
        Needs(watch, content);
        Needs(generate, out);
        Needs(out, generate);
        Excludes(autoplay, script, "both give the input; choose one");
    }

    std::string Help() const { return _cli.help(); }

    // Checks run in a fixed order and the first failure is the one reported: bad values, unknown
    // options, missing companions, then flags that clash. `error` is written only when nothing is
    // returned.
    std::optional<Options> Parse(const std::vector<std::string>& arguments, std::string& error) {
        // A leading "--" (as `scripts/run -- --version` passes it) ends the runner's arguments, not the
        // game's.
        const bool separated = !arguments.empty() && arguments.front() == "--";
        // CLI11 takes its vector from the back, so the arguments are handed over in reverse.
        // Ending one short of rend() drops the first argument: {"--", "--version"} becomes
        // {"--version"}.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - (separated ? 1 : 0));
        try {
            _cli.parse(reversed);
        } catch (const Refused& refused) {
            // Refused derives from ParseError, so its handler has to come first; otherwise the
            // finished message would go through Explained and lose its detail.
            error = refused.what();
            return std::nullopt;
        } catch (const CLI::ParseError& failure) {
            error = Explained(failure);
            return std::nullopt;
        }
        if (!_cli.remaining().empty()) {
            error = "unknown option '" + _cli.remaining().front() + "'";
            return std::nullopt;
        }
        for (const auto& [flag, other] : _needs) {
            // The rules ask whether a flag was given, not what value it has, so --levels 1 needs
            // --autoplay even though 1 is the default.
            if (flag->count() > 0 && other->count() == 0) {
                // For --trace-every alone this reads: option '--trace-every' needs '--trace FILE'.
                error = "option '" + flag->get_name() + "' needs " + Spelled(*other);
                return std::nullopt;
            }
        }
        for (const auto& [one, other, reason] : _excludes) {
            if (one->count() > 0 && other->count() > 0) {
                error = "options '" + one->get_name() + "' and '" + other->get_name() + "' " + reason;
                return std::nullopt;
            }
        }
        return _options;
    }

private:
    struct Need {
        const CLI::Option* flag;
        const CLI::Option* other;
    };
    struct Exclusion {
        const CLI::Option* one;
        const CLI::Option* other;
        std::string reason;
    };

    /// A flag that takes no value.
    CLI::Option* Flag(const std::string& name, const std::string& help, bool& out) {
        // The count passed in is ignored, so giving a flag twice is the same as giving it once.
        return _cli.add_flag_function(
            name, [&out](std::int64_t) { out = true; }, help);
    }

    /// A whole number of at least `min` (unsigned numbers: up to their largest).
    template <typename T>
    CLI::Option* Number(const std::string& name, const std::string& valueName, const std::string& help, T min,
                        T& out) {
        // The callback runs during the parse, long after this call has returned, so name and min
        // are captured by value. Only `out` is a reference, and it has to outlive the parser's
        // use.
        return Value(name, valueName, help, [name, min, &out](const std::string& text) {
            if (ParseNumber(text, min, out)) return;
            // Signed numbers name just their lower bound, as in "of at least 1" for --frames 0;
            // the seed's message gives both ends, from 0 to 4294967295.
            const std::string range =
                std::is_unsigned_v<T>
                    ? "from " + std::to_string(min) + " to " + std::to_string(std::numeric_limits<T>::max())
                    : "of at least " + std::to_string(min);
            throw Refused("option '" + name + "' needs a whole number " + range + ", not '" + text + "'");
        });
    }

    /// A path that must not be empty; `valueName` is DIR or FILE.
    CLI::Option* Path(const std::string& name, const std::string& valueName, const std::string& help,
                      std::string& out) {
        // The value's name in the help also picks the noun of the message, so any name other than
        // DIR is described as a file.
        const std::string what = valueName == "DIR" ? "a directory" : "a file";
        return Value(name, valueName, help, [name, what, &out](const std::string& text) {
            if (text.empty()) throw Refused("option '" + name + "' needs " + what);
            out = text;
        });
    }

    /// Any other value, read by `read` as it is met (which throws `Refused` with its message).
    CLI::Option* Value(const std::string& name, const std::string& valueName, const std::string& help,
                       std::function<void(const std::string&)> read) {
        // trigger_on_parse runs the reader while the arguments are still being walked rather than
        // after them, so a bad value stops the parse where it stands.
        return _cli.add_option_function<std::string>(name, std::move(read), help)
            ->type_name(valueName)
            ->trigger_on_parse();
    }

    /// `flag` is refused without `other`.
    void Needs(const CLI::Option* flag, const CLI::Option* other) { _needs.push_back({flag, other}); }

    /// `one` and `other` are refused together, for `reason`.
    void Excludes(const CLI::Option* one, const CLI::Option* other, std::string reason) {
        _excludes.push_back({one, other, std::move(reason)});
    }

    /// CLI11's own failures, in the game's words. Its messages start with the option's name (a flag's
    /// without its dashes).
    std::string Explained(const CLI::ParseError& failure) const {
        const std::string message = failure.what();
        // Cuts the message at the first colon or space, whichever comes first. With neither, the
        // whole message is taken as the name.
        const std::string name = message.substr(0, message.find_first_of(": "));
        const CLI::Option* option = _cli.get_option_no_throw(name);
        // The second lookup finds flags that the message names without dashes, such as "headless"
        // for --headless.
        if (!option) option = _cli.get_option_no_throw("--" + name);
        // A message that names no known option is passed on in CLI11's own words.
        if (!option) return message;
        // An option that expects no items is a flag, so its failure must be a value it was given;
        // for the others it is taken to be a missing value.
        return "option '" + option->get_name() + "' " +
               (option->get_items_expected_max() == 0 ? "takes no value" : "needs a value");
    }

    /// How a flag is written in a message: its name, and its value's name when it takes one.
    static std::string Spelled(const CLI::Option& option) {
        // Flags have an empty type name, which gives '--autoplay', while a path option gives
        // '--content DIR'.
        const std::string value = option.get_type_name();
        return "'" + option.get_name() + (value.empty() ? "" : " " + value) + "'";
    }

    CLI::App _cli;
    // The callbacks hold references into this member, and some hold `this`, so a CommandLine must
    // stay where it was built: a copy's parser would write into the original's options.
    Options _options;
    std::vector<Need> _needs;
    std::vector<Exclusion> _excludes;
};

} // namespace

std::string UsageText() {
    // The help comes from the same declarations that parse the arguments, so a flag added in the
    // constructor shows up here without further work.
    return CommandLine().Help();
}

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
    // Each call builds a new parser, so no values or flag counts carry over from an earlier parse.
    return CommandLine().Parse(arguments, error);
}

} // namespace app
