#pragma once

namespace engine {
class Node;
}

namespace content {

/// The header bar on "HeaderUI" at the top of the screen: coin and diamond counters on their
/// own panel at the left, the daily-mission, awards and settings buttons at the right.
void BuildHeader(engine::Node& uiRoot);

/// The footer bar on "FooterUI" at the bottom: the race, shop and tuning tabs.
void BuildFooter(engine::Node& uiRoot);

}  // namespace content
