/*
 * Checks how many samples the screen gets from the renderer's name, the most the device offers and
 * an optional request, and how that request is read from the environment. A request overrides the
 * name; without one a software rasteriser gets none and other devices get four. Either figure is
 * cut to the device's most, and fewer than two becomes 0.
 */
#include "engine/render/gl/screen_samples.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string_view>

namespace engine::gl {
namespace {

TEST(ScreenSamplesTest, GpusGetFourSoftwareRasterisersNone) {
    struct Case {
        std::string_view renderer;
        int maxSamples;
        // `nullopt` leaves the choice to the name, while 0 is a request for no multisampling.
        std::optional<int> asked;
        int expected;
    };
    const Case cases[] = {
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 32, std::nullopt, 4},
        {"Mali-G78", 4, std::nullopt, 4},
        {"Adreno (TM) 530", 2, std::nullopt, 2},  // fewer offered: its most
        {"Old GPU", 1, std::nullopt, 0},          // one sample is no multisampling
        {"Old GPU", 0, std::nullopt, 0},          // GL_MAX_SAMPLES unknown
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 8, std::nullopt, 0},
        {"softpipe", 8, std::nullopt, 0},
        {"Mesa OffScreen Software Rasterizer", 4, std::nullopt, 0},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)))", 4, std::nullopt, 0},
        {"", 8, std::nullopt, 4},                       // no name read: treated as a GPU
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 8, 4, 4},  // asked for pictures
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 32, 0, 0},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 8, 16, 8},  // asked beyond the device: its most
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 32, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenSampleCount(c.renderer, c.maxSamples, c.asked), c.expected)
            << c.renderer << ", max " << c.maxSamples << ", asked " << c.asked.value_or(-1);
    }
}

TEST(ScreenSamplesTest, EnvironmentAsksOnlyForACountFromZeroToSixteen) {
    struct Case {
        const char* value;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"4", 4},
        {"0", 0},
        {"16", 16},
        {"", std::nullopt},
        {"17", std::nullopt},
        {"-2", std::nullopt},
        {"4x", std::nullopt},
        {" 4", std::nullopt},
        {"four", std::nullopt},
    };
    for (const Case& c : cases) {
        // The last argument replaces the value left by the case before.
        setenv("APEX_SCREEN_SAMPLES", c.value, 1);
        EXPECT_EQ(AskedScreenSamples(), c.expected) << '"' << c.value << '"';
    }
    // Cleared so that later tests in this process do not see the last case's value; unset must
    // read the same as empty.
    unsetenv("APEX_SCREEN_SAMPLES");
    EXPECT_EQ(AskedScreenSamples(), std::nullopt);
}

}  // namespace
}  // namespace engine::gl
