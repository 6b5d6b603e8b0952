#include "content/stages/stage_look.hpp"

#include <array>

namespace content {
namespace {

// In the enumeration's order. Colours are linear 0..1, before the ground's detail texture.
const std::array<StageLook, 4> kLooks = {{
    // Red Mesa Canyon: deep red rock close to the road, sandstone walls, the rock gate.
    {.landscape = Landscape::Desert,
     .barrier = BarrierStyle::Sandstone,
     .landmark = Landmark::RockGate,
     .groundA = {0.88f, 0.52f, 0.32f},
     .groundB = {0.78f, 0.40f, 0.24f},
     .slopeA = {0.68f, 0.28f, 0.16f},
     .slopeB = {0.86f, 0.50f, 0.30f},
     .shoulder = {0.62f, 0.42f, 0.32f},
     .riseFrom = 14.0f,
     .riseTo = 75.0f,
     .riseScale = 1.0f,
     .skyline = {0.74f, 0.34f, 0.22f},
     .skylineTop = {0.86f, 0.46f, 0.30f}},
    // Dust Devil Flats: a white salt pan out to low far buttes, tyre walls, the water tower.
    {.landscape = Landscape::Desert,
     .barrier = BarrierStyle::Tyres,
     .landmark = Landmark::WaterTower,
     .groundA = {0.96f, 0.95f, 0.90f},
     .groundB = {0.86f, 0.84f, 0.80f},
     .slopeA = {0.62f, 0.58f, 0.66f},
     .slopeB = {0.74f, 0.70f, 0.76f},
     .shoulder = {0.70f, 0.66f, 0.60f},
     .riseFrom = 70.0f,
     .riseTo = 100.0f,
     .riseScale = 0.45f,
     .skyline = {0.56f, 0.54f, 0.70f},
     .skylineTop = {0.66f, 0.64f, 0.78f}},
    // Willow Lake Farm: green fields dipping to the lake, board fences, the windmill.
    {.landscape = Landscape::Grassland,
     .barrier = BarrierStyle::Boards,
     .landmark = Landmark::Windmill,
     .groundA = {0.36f, 0.64f, 0.24f},
     .groundB = {0.56f, 0.70f, 0.28f},
     .slopeA = {0.26f, 0.50f, 0.20f},
     .slopeB = {0.26f, 0.50f, 0.20f},
     .shoulder = {0.52f, 0.46f, 0.36f},
     .riseFrom = 12.0f,
     .riseTo = 100.0f,
     .riseScale = 1.0f,
     .skyline = {0.36f, 0.52f, 0.46f},
     .skylineTop = {0.92f, 0.94f, 0.98f}},
    // Greenwood Meadows: golden meadows between dark woods, hedges, hot-air balloons.
    {.landscape = Landscape::Grassland,
     .barrier = BarrierStyle::Hedge,
     .landmark = Landmark::Balloons,
     .groundA = {0.74f, 0.74f, 0.26f},
     .groundB = {0.52f, 0.66f, 0.22f},
     .slopeA = {0.20f, 0.42f, 0.18f},
     .slopeB = {0.20f, 0.42f, 0.18f},
     .shoulder = {0.60f, 0.52f, 0.34f},
     .riseFrom = 25.0f,
     .riseTo = 100.0f,
     .riseScale = 0.7f,
     .skyline = {0.16f, 0.36f, 0.20f},
     .skylineTop = {0.22f, 0.46f, 0.24f}},
}};

}  // namespace

const StageLook& LookOf(Scenery scenery) {
    return kLooks[static_cast<std::size_t>(scenery)];
}

}  // namespace content
