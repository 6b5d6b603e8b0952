#pragma once

#include <memory>
#include <string>

namespace engine::ui {

class Atlas;
class Font;

/// The two faces the interface uses.
struct InterfaceFonts {
    std::shared_ptr<Font> regular;  ///< DejaVu Sans
    std::shared_ptr<Font> bold;     ///< DejaVu Sans Bold
};

/// The game's read-only data folder (fonts): the first of `<executableDir>/data`,
/// `<executableDir>/../data` that holds the fonts, else the build tree's data folder. Empty
/// when none is found.
[[nodiscard]] std::string FindDataDirectory(const std::string& executableDir = {});

/// Loads the interface fonts from `<dataDir>/fonts`, their glyphs going into `atlas`. A face
/// that is missing stays null (labels using it draw nothing).
[[nodiscard]] InterfaceFonts LoadInterfaceFonts(const std::string& dataDir,
                                                std::shared_ptr<Atlas> atlas);

}  // namespace engine::ui
