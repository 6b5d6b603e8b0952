#pragma once

/// Plays "se_normal_btn", the sound of every button press and every popup close.
void PlayButtonSound();
