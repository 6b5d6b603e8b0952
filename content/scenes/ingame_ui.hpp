#pragma once

namespace engine {
class Runtime;
}
class IngameSceneController;

namespace content {

/// Prefab path of one flying currency icon.
inline constexpr const char* kCurrencyEffectIconPrefab = "UI/CurrencyEffectIcon";

/// Once per running game: the interface's prefabs and the game state's hooks into it.
void RegisterIngameUi(engine::Runtime& runtime);

/// Builds the "Ingame" scene's interface below "UI Root": "ViewRoot" and "PopupRoot" (empty;
/// the screens add their views and popups), the header and footer bars laid out on the
/// 1280 x 720 design, "TouchCover", "CurrencyNotifier" and "CurrencyEffectManager". The
/// controller's start then shows the lobby.
void BuildIngameUi(IngameSceneController& controller);

}  // namespace content
