#pragma once

#include <string>
#include <vector>

namespace engine::ui {

class Root;

/// A text of the interface that a player cannot read well, with where it is and why.
struct TextFault {
    std::string path;  ///< the label's node below "UI Root"
    std::string text;
    std::string why;
};

/// The texts under `root` whose colour stands less than `minimumRatio` (WCAG contrast) from the
/// panel they are drawn on. The panel's colour is worked out from the widget tree as the
/// renderer would draw it: every sprite drawn before the label, its atlas pixels times its
/// colour, blended at points spread over the text. A text with an outline is measured against
/// its outline. Texts over the 3D world (no interface drawn behind them) are not measured.
[[nodiscard]] std::vector<TextFault> LowContrastTexts(Root& root, float minimumRatio = 3.0f);

/// The texts under `root` whose printed box meets a sprite without lying wholly inside it (an
/// icon drawn across the text, or a text that runs out of its panel, button or gauge), or runs
/// past the screen's edge. Sprites are measured by their visible pixels, so a transparent margin
/// does not count.
[[nodiscard]] std::vector<TextFault> CrowdedTexts(Root& root);

}  // namespace engine::ui
