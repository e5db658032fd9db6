/*
 * Keeps each message with its level in the order written, optionally echoing it to stderr and
 * passing it to a listener, and answers searches over what was kept.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

const char* ToString(Log::Level level) {
    switch (level) {
    case Log::Level::Info:
        return "info";
    case Log::Level::Warning:
        return "warning";
    case Log::Level::Error:
        return "error";
    }
    return "?";
}

void Log::Write(Level level, const std::string& message) {
    _entries.push_back({level, message});
    if (echo) std::fprintf(stderr, "[%s] %s\n", ToString(level), message.c_str());
    if (listener) listener(_entries.back());
}

bool Log::Contains(const std::string& message, Level level) const {
    return Count(message, level) > 0;
}

int Log::Count(const std::string& message, Level level) const {
    // Level and whole text must both match, so "load" does not count an entry reading "load
    // failed"; Mentions would find it, at whatever level.
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return entry.level == level && entry.message == message;
    }));
}

bool Log::Mentions(const std::string& fragment) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& entry) { return entry.message.find(fragment) != std::string::npos; });
}

} // namespace engine
