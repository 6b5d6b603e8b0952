#pragma once

namespace engine {
class Node;
}

namespace content {

/// The result screen "ResultView" under `viewRoot`, hidden: round title and logo at the top,
/// the place (or the retirement's progress) in the middle, the four rounds with their gauge,
/// and the reward buttons. Buttons a script may press, below "ResultView": "AdRewardButton",
/// "RewardButton", "CloseButtonGroup/NextButton", "CloseButtonGroup/RetryButton".
void BuildResultView(engine::Node& viewRoot);

}  // namespace content
