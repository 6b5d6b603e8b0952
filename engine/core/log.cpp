/*
 * Sends each log line to a replaceable callback, or to stderr when none is set, with one mutex
 * guarding the callback slot.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    Sink sink;
    {
        // The lock covers only the copy, so a sink may itself log or call SetSink without
        // deadlocking on this mutex.
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    std::fprintf(stderr, "apex-sprint: %s%.*s\n", prefix, static_cast<int>(message.size()),
                 message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace engine
