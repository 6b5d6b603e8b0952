#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

/// Collects the log lines written while it lives, instead of printing them.
class LogCapture {
  public:
    LogCapture() {
        previous_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::Log::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

  private:
    engine::Log::Sink previous_;
};
