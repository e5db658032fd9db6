#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The engine log. Every entry is kept (tests read them); with `echo` set they also go to stderr.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Entry {
        Level level;
        std::string message;
    };

    void Info(const std::string& message) { Write(Level::Info, message); }
    void Warning(const std::string& message) { Write(Level::Warning, message); }
    void Error(const std::string& message) { Write(Level::Error, message); }
    void Write(Level level, const std::string& message);

    const std::vector<Entry>& entries() const { return _entries; }
    /// True when some entry at `level` has exactly this message.
    bool Contains(const std::string& message, Level level = Level::Info) const;
    /// Number of entries at `level` with exactly this message.
    int Count(const std::string& message, Level level = Level::Info) const;
    /// True when some entry of any level contains `fragment`.
    bool Mentions(const std::string& fragment) const;
    void Clear() { _entries.clear(); }

    bool echo = false;
    /// Called for every entry as it is written (the trace writer listens here).
    std::function<void(const Entry&)> listener;

private:
    std::vector<Entry> _entries;
};

const char* ToString(Log::Level level);

} // namespace engine
