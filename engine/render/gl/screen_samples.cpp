/*
 * Chooses the screen's sample count from the renderer name, the device limit and an optional
 * override; the override is parsed from the environment separately and passed in, so the choice
 * itself depends only on its arguments.
 */
#include "engine/render/gl/screen_samples.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"

namespace engine::gl {
namespace {

/// What a GPU is asked for: smooth kerbs, barriers and roofs at a small fill cost.
constexpr int kGpuSamples = 4;
constexpr int kMostAsked = 16;

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The unsigned char parameter keeps bytes above 127 from reaching std::tolower as negative
    // values, which is undefined behaviour.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

bool IsSoftwareRenderer(std::string_view glRenderer) {
    static constexpr std::array<std::string_view, 5> kNames = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"};
    const std::string name = Lowered(glRenderer);
    // Matches anywhere in the lowered string, so entries in kNames must be lower case.
    return std::any_of(kNames.begin(), kNames.end(), [&](std::string_view software) {
        return name.find(software) != std::string::npos;
    });
}

int ScreenSampleCount(std::string_view glRenderer, int maxSamples, std::optional<int> asked) {
    // An asked 0 still overrides, since the optional is tested, not its value. Asked 8 with a
    // limit of 4 gives 4; a limit of 1 gives 0.
    const int wanted = asked ? *asked : IsSoftwareRenderer(glRenderer) ? 0 : kGpuSamples;
    const int samples = std::min(wanted, maxSamples);
    return samples < 2 ? 0 : samples;
}

std::optional<int> AskedScreenSamples() {
    const char* text = std::getenv("APEX_SCREEN_SAMPLES");
    if (!text || !*text)
        return std::nullopt;
    const std::string_view value(text);
    int count = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    // from_chars stops at the first non-digit, so "4x" fails the end check; "-1" parses but fails
    // the range.
    if (error != std::errc() || end != value.data() + value.size() || count < 0 ||
        count > kMostAsked) {
        Log::Warning("APEX_SCREEN_SAMPLES=" + std::string(value) +
                     " is not a sample count from 0 to 16; the device's own is used");
        return std::nullopt;
    }
    return count;
}

}  // namespace engine::gl
