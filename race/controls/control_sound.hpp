#pragma once

#include <string_view>

/// Plays one of the controls' effects ("se_control_ui_pop", "se_boost_perfect") through the
/// sound manager; nothing when effects are off.
void PlayControlSound(std::string_view name);
