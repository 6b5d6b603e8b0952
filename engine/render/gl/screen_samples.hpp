#pragma once

#include <optional>
#include <string_view>

namespace engine::gl {

/// Samples per pixel of the screen's multisampled 3D; 0 draws it single-sampled.
///
/// A GPU gets 4 (fewer when its GL_MAX_SAMPLES, `maxSamples`, is lower; none below 2). A
/// software rasteriser named by `glRenderer` (Mesa's llvmpipe, softpipe and swrast, SwiftShader)
/// gets none: there every sample is raster work on the CPU, and 4x cost a race frame about three
/// times its time. `asked` (see AskedScreenSamples) replaces the choice, still within
/// `maxSamples`.
[[nodiscard]] int ScreenSampleCount(std::string_view glRenderer, int maxSamples,
                                    std::optional<int> asked = std::nullopt);

/// The count the APEX_SCREEN_SAMPLES environment variable asks for (0 to 16), so that pictures
/// made on a software rasteriser can still show the smoothed edges a GPU draws. Unset: nothing;
/// a value that is not such a number is ignored with a warning.
[[nodiscard]] std::optional<int> AskedScreenSamples();

/// Whether `glRenderer` (the GL_RENDERER string) names a software rasteriser.
[[nodiscard]] bool IsSoftwareRenderer(std::string_view glRenderer);

}  // namespace engine::gl
