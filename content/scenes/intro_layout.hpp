#pragma once

namespace content {

/// The intro scene's picture for its `splashTime` seconds: the game's logo over a painted race
/// backdrop. The picture fades in from black and, just before the intro moves on, back to
/// black, so the cut to "Ingame" (which starts under its black cover and clears it) is seamless;
/// the logo settles into place as it appears. Needs the game interface installed.
void BuildIntroLayout(float splashTime);

}  // namespace content
