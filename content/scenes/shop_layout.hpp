#pragma once

namespace engine {
class Node;
class Runtime;
}  // namespace engine

namespace content {

/// The prefab of one car entry of the shop's list.
inline constexpr const char* kShopCarItemPrefab = "UI/ShopCarItem";

/// Registers the shop's list entry prefab.
void RegisterShopLayout(engine::Runtime& runtime);
/// The car shop ("ShopView"), hidden, under "ViewRoot".
void BuildShopView(engine::Node& viewRoot);

}  // namespace content
