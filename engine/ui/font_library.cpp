/*
 * Locates the folder that holds the interface fonts and opens both faces from it. The folder
 * search and the loading share the same relative paths, so a folder found by the first suits the
 * second.
 */
#include "engine/ui/font_library.hpp"

#include <filesystem>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/ui/font.hpp"

namespace engine::ui {
namespace {

constexpr const char* kRegular = "fonts/DejaVuSans.ttf";
constexpr const char* kBold = "fonts/DejaVuSans-Bold.ttf";

}  // namespace

std::string FindDataDirectory(const std::string& executableDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (!executableDir.empty()) {
        candidates.push_back(fs::path(executableDir) / "data");
        candidates.push_back(fs::path(executableDir) / ".." / "data");
    }
    candidates.emplace_back(APEX_BUILD_DATA_DIR);
    // Only the regular face is looked for; a folder without the bold one is still accepted, and
    // loading then warns.
    for (const fs::path& dir : candidates) {
        // With an error code the check returns false instead of throwing, so the search moves on
        // to the next candidate.
        std::error_code error;
        if (fs::exists(dir / kRegular, error))
            return fs::weakly_canonical(dir, error).string();
    }
    return {};
}

InterfaceFonts LoadInterfaceFonts(const std::string& dataDir, std::shared_ptr<Atlas> atlas) {
    const std::filesystem::path dir(dataDir);
    InterfaceFonts fonts{Font::Load((dir / kRegular).string(), atlas),
                         Font::Load((dir / kBold).string(), atlas)};
    if (!fonts.regular || !fonts.bold)
        Log::Warning("interface fonts missing under " + dataDir + "/fonts; text will not show");
    return fonts;
}

}  // namespace engine::ui
