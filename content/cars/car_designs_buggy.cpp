// The twelve buggy-class cars: open tubs, trucks and monsters on the buggy class's tall wheels
// (track 1.8 m, axles at +1.35 and -1.25 m, wheel centres about 0.16 m below the origin).
#include <vector>

#include "content/cars/car_designs.hpp"

namespace content::designs {
namespace {

using engine::Vector2;
using engine::Vector3;
using namespace parts;

// These repeat halfTrack, frontAxle, rearAxle and wheelRadius of the buggy class settings. If the
// class changes and these do not, arches, wings and shocks no longer line up with the wheels.
constexpr float kTrack = 0.9f, kFrontAxle = 1.35f, kRearAxle = -1.25f, kWheel = 0.44f;

/// An open tub from `rear` to `front`: a low flat body that narrows to a nose.
void Tub(CarKit& kit, float rear, float front, float halfWidth, float bottom, float belt) {
    // Sections run from rear to front, each starting with its z and half width. The dune buggy
    // (-1.55 to 1.85, half width 0.62) gets stations at -1.55, -1.35, 0.95, 1.55 and 1.85, with
    // the nose 0.37 wide to each side. The stations stay in order while the tub is longer than 1.1
    // m.
    const Section sections[] = {
        {rear, halfWidth * 0.9f, bottom + 0.05f, belt - 0.05f},
        {rear + 0.2f, halfWidth, bottom, belt},
        {front - 0.9f, halfWidth, bottom, belt},
        {front - 0.3f, halfWidth * 0.8f, bottom + 0.05f, belt - 0.12f},
        {front, halfWidth * 0.6f, bottom + 0.1f, belt - 0.25f},
    };
    kit.Hull(sections);
}

/// A rear engine with its air box, behind the seats.
void Engine(CarKit& kit, float z, float y) {
    // The pieces are stacked to overlap, so no gap shows: the block's top is at y + 0.18 and the
    // air box starts at y + 0.17. The given y is the centre of the block, not its base.
    kit.Box({0.7f, 0.36f, 0.55f}, {0.0f, y, z}, Finish::Chrome);
    kit.Box({0.4f, 0.16f, 0.3f}, {0.0f, y + 0.25f, z + 0.05f}, Finish::Dark);
    kit.Drum(0.12f, 0.2f, {0.0f, y + 0.36f, z + 0.05f}, {0.0f, 1.0f, 0.0f}, Finish::Accent, 10);
}

/// Seats: a dark shell for two.
void Seats(CarKit& kit, float z, float y) {
    // Each cushion spans x 0.06 to 0.46, which leaves a 12 cm gap between the two seats.
    kit.MirroredBox({0.4f, 0.12f, 0.45f}, {0.26f, y, z}, Finish::Dark);
    kit.MirroredBox({0.4f, 0.55f, 0.1f}, {0.26f, y + 0.3f, z - 0.25f}, Finish::Dark,
                    {-12.0f, 0.0f, 0.0f});
}

/// A pickup: bonnet, cab and an open bed whose walls rise to `bedTop`.
void Pickup(CarKit& kit, float rear, float front, float halfWidth, float bottom, float belt,
            float cabRear, float cabFront, float roof, float bedTop) {
    // The two sections 5 cm apart at cabRear raise the roof almost at once, which makes the
    // upright back of the cab; the 0.5 m after cabFront makes the sloping windscreen. The order
    // holds while rear + 0.12 is behind cabRear - 0.05 and cabFront + 0.5 is behind front - 0.15.
    const Section sections[] = {
        {rear, halfWidth * 0.95f, bottom + 0.04f, belt - 0.06f},
        {rear + 0.12f, halfWidth, bottom, belt},
        {cabRear - 0.05f, halfWidth, bottom, belt, 0.0f, 0.0f, true},
        {cabRear, halfWidth, bottom, belt, roof, halfWidth * 0.8f},
        {cabFront, halfWidth, bottom, belt, roof, halfWidth * 0.8f, true},
        {cabFront + 0.5f, halfWidth, bottom, belt - 0.02f},
        {front - 0.15f, halfWidth * 0.96f, bottom, belt - 0.08f},
        {front, halfWidth * 0.85f, bottom + 0.06f, belt - 0.14f},
    };
    kit.Hull(sections);
    // The side walls stop 5 cm short of the tail and 5 cm short of the cab. With rear -1.95 and
    // cabRear -0.45 the length is 1.4 m, from -1.9 to -0.5.
    const float length = cabRear - rear - 0.1f;
    // The wall is what rises above the belt, so bedTop must be higher than belt: 0.7 - 0.55 gives
    // 15 cm.
    const float wall = bedTop - belt;
    kit.MirroredBox({0.06f, wall, length},
                    {halfWidth * 0.9f, belt + wall * 0.5f, rear + 0.05f + length * 0.5f},
                    Finish::Paint);
    // The tailgate is 1.8 half widths wide because the side walls are centred at 0.9 of the half
    // width on each side, so it reaches from one to the other.
    kit.Box({halfWidth * 1.8f, wall, 0.06f}, {0.0f, belt + wall * 0.5f, rear + 0.06f},
            Finish::Paint);
}

/// Long-travel shocks from the body down to each wheel.
void Shocks(CarKit& kit, float top, float bottom) {
    // Two axles by two sides gives two bars at each of the four wheels.
    for (const float z : {kRearAxle, kFrontAxle}) {
        for (const float side : {1.0f, -1.0f}) {
            // Ends at x 0.7, just inside the wheel's inner face, which lies at 0.9 - 0.38 / 2 =
            // 0.71 m.
            kit.Bar({side * 0.45f, top, z}, {side * 0.7f, bottom, z}, 0.08f, Finish::Accent);
            kit.Bar({side * 0.3f, bottom + 0.05f, z + 0.2f}, {side * 0.72f, bottom, z}, 0.06f,
                    Finish::Dark);
        }
    }
}

/// A row of lamps on a bar over the roof.
void LightBar(CarKit& kit, float y, float z, float halfSpan, int lamps) {
    // The y and z passed in are those of the lamps; the bar sits 8 cm lower and 5 cm behind them.
    // It is 0.1 m longer than the row, so a half span of 0.55 gives 1.2 m.
    kit.Box({halfSpan * 2.0f + 0.1f, 0.06f, 0.08f}, {0.0f, y - 0.08f, z - 0.05f}, Finish::Dark);
    SpotLamps(kit, lamps, halfSpan, y, z, 0.08f);
}

// Takes the shape by value and returns it, so a shape written in place can be wrapped and passed
// straight on to Finished. Cars that bring their own wheel covers skip this call.
CarShape Guarded(CarShape shape, float height) {
    shape.mudguards = true;
    shape.mudguardHeight = height;
    return shape;
}

}  // namespace

// The classic dune buggy: an open tub, a roll cage, the engine out in the air.
CarShape Buggy() {
    CarKit kit("buggy");
    Tub(kit, -1.55f, 1.85f, 0.62f, -0.12f, 0.2f);
    Seats(kit, -0.2f, 0.22f);
    // The 0.2 repeats the belt height given to Tub, so the cage meets the rim of the tub; change
    // the two together.
    Cage(kit, -0.6f, 0.5f, 0.2f, 1.0f, 0.6f, Finish::Accent);
    // The block is 0.55 m deep, so it reaches back to z -1.625 and hangs 7.5 cm out over the tail.
    Engine(kit, -1.35f, 0.3f);
    Exhausts(kit, {0.25f, 0.2f, -1.7f}, true);
    // The axis points up, so the spare lies flat on the nose.
    SpareWheel(kit, {0.0f, 0.24f, 1.2f}, {0.0f, 1.0f, 0.0f}, 0.3f);
    HeadLamps(kit, {0.3f, 0.12f, 1.82f}, 0.16f, true);
    // The lamp and exhaust points are separate from the drawn parts and must be moved with them.
    // The head lamp point is 8 cm ahead of the lamp at z 1.82, and the exhaust point, where
    // BuildCar places the boost flame, is 20 cm behind the pipes at -1.7.
    return Finished(kit, Guarded({.headLamp = {0.3f, 0.12f, 1.9f},
                                  .tailLamp = {0.45f, 0.1f, -1.56f},
                                  .tailLampSize = {0.14f, 0.08f},
                                  .exhaust = {0.25f, 0.2f, -1.9f},
                                  .rim = {0.95f, 0.8f, 0.1f},
                                  .knobbly = true},
                                 0.5f));
}

// A stainless wedge of a pickup: flat planes meeting at a ridge.
CarShape Cybertruck() {
    CarKit kit("cybertruck");
    // The section at z -0.2 is the one with a roof, so the hull climbs to it and falls away from
    // it in straight planes.
    const Section sections[] = {
        {-1.9f, 0.9f, -0.05f, 0.42f},
        {-1.75f, 0.95f, -0.08f, 0.5f},
        {-0.2f, 0.95f, -0.08f, 0.45f, 1.02f, 0.72f, true},
        {0.95f, 0.95f, -0.08f, 0.4f},
        {1.95f, 0.93f, -0.05f, 0.3f},
    };
    kit.Hull(sections);
    // The strip is centred 1 cm ahead of the hull's front at 1.95, so it is partly sunk in and
    // leaves no gap. The tail strip does the same at the back.
    kit.Box({1.6f, 0.05f, 0.05f}, {0.0f, 0.3f, 1.96f}, Finish::Lamp);  // light strip
    kit.Box({1.8f, 0.05f, 0.05f}, {0.0f, 0.4f, -1.91f}, Finish::TailLamp);
    // Reaches x 0.96, 1 cm outside the hull's widest 0.95, so the dark panel shows along the
    // flank.
    kit.MirroredBox({0.06f, 0.3f, 3.7f}, {0.93f, 0.05f, 0.0f}, Finish::Dark);
    Arches(kit, kTrack + 0.08f, kRearAxle, kFrontAxle, 0.35f, kWheel, Finish::Dark);
    // No pipes are added here, but the exhaust point is still needed as the place of the boost
    // flame. The arches above take the place of Guarded.
    return Finished(kit, {.headLamp = {0.55f, 0.3f, 2.0f},
                          .tailLamp = {0.6f, 0.3f, -1.91f},
                          .tailLampSize = {0.5f, 0.05f},
                          .exhaust = {0.0f, 0.0f, -2.0f},
                          .rim = {0.25f, 0.26f, 0.28f}});
}

// A long-travel desert pickup with a spare in the bed and lamps over the cab.
CarShape TrophyTruck() {
    CarKit kit("trophytruck");
    // The belt is 0.55, the bed walls rise to 0.7 and the roof is at 1.12; the parts below are
    // placed against these numbers.
    Pickup(kit, -1.95f, 2.05f, 0.85f, 0.12f, 0.55f, -0.45f, 0.35f, 1.12f, 0.7f);
    SpareWheel(kit, {0.0f, 0.68f, -1.25f}, {0.0f, 1.0f, 0.0f}, 0.36f);
    // Stands over the bed: it begins at the belt height of 0.55 and its front end at -0.55 stays
    // behind the cab's back at -0.45.
    Cage(kit, -1.8f, -0.55f, 0.55f, 1.0f, 0.75f, Finish::Accent);
    // The bar's underside is at 1.26 - 0.08 - 0.03 = 1.15, 3 cm above the roof.
    LightBar(kit, 1.26f, 0.15f, 0.55f, 5);
    // The tops at 0.45 are inside the body, whose floor is at 0.12, so the bars seem to come out
    // from under it.
    Shocks(kit, 0.45f, -0.1f);
    HeadLamps(kit, {0.55f, 0.42f, 2.05f}, 0.2f, false);
    return Finished(kit, Guarded({.headLamp = {0.55f, 0.42f, 2.1f},
                                  .tailLamp = {0.74f, 0.4f, -1.96f},
                                  .tailLampSize = {0.14f, 0.22f},
                                  .exhaust = {0.5f, 0.15f, -2.05f},
                                  .rim = {0.15f, 0.15f, 0.16f},
                                  .knobbly = true},
                                 0.55f));
}

// A beetle on stilts: round wings, no bumpers, the engine open at the back.
CarShape ClassicBuggy() {
    CarKit kit("classicbuggy");
    // The roof line climbs in two steps, 0.7 at z -1.0 and then 1.15 at -0.6, which gives the
    // rounded back.
    const Section sections[] = {
        {-1.6f, 0.6f, 0.0f, 0.35f},
        {-1.35f, 0.72f, -0.05f, 0.52f},
        {-1.0f, 0.76f, -0.05f, 0.55f, 0.7f, 0.4f, true},
        {-0.6f, 0.78f, -0.05f, 0.55f, 1.15f, 0.6f},
        {0.05f, 0.78f, -0.05f, 0.52f, 1.12f, 0.6f, true},
        {0.55f, 0.78f, -0.05f, 0.5f},
        {1.4f, 0.72f, -0.02f, 0.38f},
        {1.8f, 0.55f, 0.05f, 0.22f},
    };
    kit.Hull(sections);
    // A wing of radius 0.5 centred at 0.05 reaches up to 0.55, while the wheel's top rests at
    // -0.16 + 0.44 = 0.28. That leaves 27 cm for the wheel to rise. These wings replace the
    // mudguards, so Guarded is not used.
    for (const float z : {kRearAxle, kFrontAxle})  // round wings over the wheels
        for (const float side : {1.0f, -1.0f})
            kit.Drum(0.5f, 0.3f, {side * 0.86f, 0.05f, z}, {1.0f, 0.0f, 0.0f}, Finish::Paint, 9);
    // The block spans z -2.025 to -1.475, so it is mostly outside the tail at -1.6 but still
    // joined to it.
    Engine(kit, -1.75f, 0.15f);
    Exhausts(kit, {0.18f, 0.0f, -2.0f}, true);
    HeadLamps(kit, {0.55f, 0.5f, 1.6f}, 0.2f, true);
    return Finished(kit, {.headLamp = {0.55f, 0.5f, 1.7f},
                          .tailLamp = {0.7f, 0.45f, -1.3f},
                          .tailLampSize = {0.08f, 0.12f},
                          .exhaust = {0.18f, 0.0f, -2.2f},
                          .rim = {0.92f, 0.93f, 0.95f},
                          .knobbly = true});
}

// An open buggy under a huge sprint-car wing.
CarShape BuggyWing() {
    CarKit kit("buggywing");
    Tub(kit, -1.6f, 1.8f, 0.6f, -0.12f, 0.22f);
    Seats(kit, -0.25f, 0.22f);
    Cage(kit, -0.7f, 0.45f, 0.22f, 0.95f, 0.58f, Finish::Dark);
    Engine(kit, -1.35f, 0.32f);
    // The wing hangs 40 cm above the cage top of 0.95 and is tilted 8 degrees.
    kit.Box({1.7f, 0.05f, 1.4f}, {0.0f, 1.35f, -0.35f}, Finish::Paint, {-8.0f, 0.0f, 0.0f});
    for (const float side : {1.0f, -1.0f}) {
        // Plate points are pairs of z and height. The outline runs from z -1.1 to 0.45, a little
        // past both ends of the wing.
        const Vector2 plate[] = {{-1.1f, 1.15f}, {-1.05f, 1.7f}, {0.45f, 1.5f}, {0.4f, 1.25f}};
        // At x 0.86 and 4 cm thick, the plate covers the wing's edge at 0.85.
        kit.Plate(plate, 0.04f, side * 0.86f, Finish::Accent);
        // The strut starts at the height of the cage top and ends close under the wing, so the
        // wing does not seem to float.
        kit.Bar({side * 0.45f, 0.95f, 0.2f}, {side * 0.5f, 1.3f, 0.0f}, 0.05f, Finish::Dark);
    }
    Exhausts(kit, {0.3f, 0.25f, -1.75f}, true);
    HeadLamps(kit, {0.28f, 0.1f, 1.78f}, 0.15f, true);
    return Finished(kit, Guarded({.headLamp = {0.28f, 0.1f, 1.85f},
                                  .tailLamp = {0.45f, 0.12f, -1.61f},
                                  .tailLampSize = {0.14f, 0.08f},
                                  .exhaust = {0.3f, 0.25f, -1.95f},
                                  .rim = {0.98f, 0.35f, 0.1f},
                                  .knobbly = true},
                                 0.5f));
}

// A round fish of a car: bubble canopy, a dorsal fin and a tail.
CarShape Nemo() {
    CarKit kit("nemo");
    const Section sections[] = {
        {-1.7f, 0.35f, 0.15f, 0.4f},
        {-1.3f, 0.65f, 0.0f, 0.55f},
        {-0.7f, 0.78f, -0.05f, 0.6f, 0.0f, 0.0f, true},
        {-0.3f, 0.8f, -0.05f, 0.6f, 1.05f, 0.5f},
        {0.3f, 0.8f, -0.05f, 0.58f, 1.05f, 0.5f, true},
        {0.9f, 0.75f, -0.02f, 0.52f},
        {1.5f, 0.6f, 0.05f, 0.38f},
        {1.85f, 0.35f, 0.12f, 0.25f},
    };
    kit.Hull(sections);
    // The fin stands on the centre line and peaks at 1.2, 15 cm above the canopy roof.
    const Vector2 dorsal[] = {{-1.2f, 0.58f}, {-0.75f, 1.2f}, {-0.45f, 0.6f}};
    kit.Plate(dorsal, 0.06f, 0.0f, Finish::Accent);
    for (const float side : {1.0f, -1.0f}) {
        // Yaw and roll are multiplied by side, so the two tail fins are mirror images; with the
        // same sign on both they would lean the same way. Their front edges reach into the hull's
        // end at -1.7.
        kit.Box({0.05f, 0.55f, 0.4f}, {side * 0.25f, 0.55f, -1.85f}, Finish::Accent,
                {0.0f, side * 20.0f, side * 25.0f});
        // The eye's axis points outward, a little up and forward.
        kit.Drum(0.17f, 0.1f, {side * 0.55f, 0.45f, 1.2f}, {side * 1.0f, 0.3f, 0.8f}, Finish::Lamp,
                 10);
        // The pupil shares the eye's axis but is moved about 4 cm along it, so its dark face
        // stands out in front of the eye and is not buried inside it.
        kit.Drum(0.08f, 0.11f, {side * 0.57f, 0.46f, 1.24f}, {side * 1.0f, 0.3f, 0.8f},
                 Finish::Dark, 8);
    }
    return Finished(kit, Guarded({.headLamp = {0.55f, 0.45f, 1.35f},
                                  .tailLamp = {0.3f, 0.25f, -1.7f},
                                  .tailLampSize = {0.12f, 0.08f},
                                  .exhaust = {0.0f, 0.2f, -1.85f},
                                  .rim = {1.0f, 0.55f, 0.1f}},
                                 0.45f));
}

// A stubby pickup buggy with a cage over its bed.
CarShape BuggyTruck() {
    CarKit kit("buggytruck");
    Pickup(kit, -1.7f, 1.8f, 0.72f, 0.0f, 0.45f, -0.35f, 0.3f, 1.05f, 0.62f);
    // Starts at the belt height of 0.45 given to Pickup and stays behind the cab's back at -0.35.
    Cage(kit, -1.55f, -0.45f, 0.45f, 1.05f, 0.66f, Finish::Accent);
    SpareWheel(kit, {0.0f, 0.62f, -1.1f}, {0.0f, 1.0f, 0.0f}, 0.3f);
    // The bar's underside comes to 1.16 - 0.08 - 0.03 = 1.05, exactly the roof height.
    LightBar(kit, 1.16f, 0.1f, 0.45f, 4);
    kit.Bar({-0.6f, 0.3f, 1.95f}, {0.6f, 0.3f, 1.95f}, 0.08f, Finish::Dark);  // nudge bar
    HeadLamps(kit, {0.48f, 0.34f, 1.8f}, 0.17f, true);
    return Finished(kit, Guarded({.headLamp = {0.48f, 0.34f, 1.86f},
                                  .tailLamp = {0.6f, 0.32f, -1.71f},
                                  .tailLampSize = {0.12f, 0.16f},
                                  .exhaust = {0.45f, 0.0f, -1.85f},
                                  .rim = {0.75f, 0.76f, 0.78f},
                                  .knobbly = true},
                                 0.5f));
}

// A square-shouldered four-by-four: upright screen, open top, spare on the tailgate.
CarShape Wrangler() {
    CarKit kit("wrangler");
    // No section has a roof, so the hull ends at its belt; the screen, the header bar and the cage
    // make up everything above it.
    const Section sections[] = {
        {-1.75f, 0.82f, 0.02f, 0.62f}, {-0.1f, 0.82f, 0.02f, 0.62f}, {0.3f, 0.8f, 0.02f, 0.58f},
        {1.6f, 0.8f, 0.02f, 0.52f},    {1.78f, 0.75f, 0.06f, 0.48f},
    };
    kit.Hull(sections);
    // This is the screen's side profile, 5 cm thick and leaning back 10 cm over its 50 cm height.
    // Plate's thickness then serves as the width, 1.5 m across the car.
    const Vector2 screen[] = {{0.25f, 0.62f}, {0.15f, 1.12f}, {0.2f, 1.12f}, {0.3f, 0.62f}};
    kit.Plate(screen, 1.5f, 0.0f, Finish::Glass);
    kit.Box({1.55f, 0.06f, 0.08f}, {0.0f, 1.14f, 0.17f}, Finish::Paint);
    Cage(kit, -1.55f, -0.2f, 0.62f, 1.15f, 0.72f, Finish::Dark);
    kit.Box({1.2f, 0.26f, 0.04f}, {0.0f, 0.3f, 1.79f}, Finish::Dark);  // grille
    // The slats stand at x -0.5, -0.3 and so on to 0.5, inside the 1.2 m grille, and come 1 cm out
    // of its face.
    for (int i = 0; i < 6; ++i)
        kit.Box({0.06f, 0.2f, 0.02f}, {-0.5f + 0.2f * i, 0.3f, 1.81f}, Finish::Chrome);
    // The axis points along the car, so this spare stands upright behind the tail at -1.75.
    SpareWheel(kit, {0.0f, 0.5f, -1.9f}, {0.0f, 0.0f, 1.0f}, 0.36f);
    Arches(kit, kTrack - 0.02f, kRearAxle, kFrontAxle, 0.38f, kWheel, Finish::Dark);
    Bumpers(kit, -1.78f, 1.84f, 0.02f, 0.85f, Finish::Dark);
    HeadLamps(kit, {0.62f, 0.32f, 1.8f}, 0.2f, true);
    return Finished(kit, Guarded({.headLamp = {0.62f, 0.32f, 1.86f},
                                  .tailLamp = {0.74f, 0.35f, -1.76f},
                                  .tailLampSize = {0.1f, 0.16f},
                                  .exhaust = {0.5f, 0.0f, -1.85f},
                                  .rim = {0.22f, 0.23f, 0.25f},
                                  .knobbly = true},
                                 0.52f));
}

// A pickup lifted high over its wheels on a ladder of struts.
CarShape Monster() {
    CarKit kit("monster");
    // The lift is for the eye alone: the body floor is at 0.45, while the collider and wheel
    // mounts come from the class and are the same as for the low buggies.
    Pickup(kit, -1.7f, 1.75f, 0.8f, 0.45f, 0.85f, -0.4f, 0.3f, 1.38f, 0.98f);
    // The tops meet the body floor at 0.45 and the lower ends come near the wheel centres at
    // -0.16. A change to the lift needs a matching change here.
    Shocks(kit, 0.45f, -0.12f);
    // The rails' top is at 0.41, 4 cm under the body floor, and they run past the upper ends of
    // the shocks.
    kit.MirroredBox({0.12f, 0.12f, 3.0f}, {0.4f, 0.35f, 0.05f}, Finish::Dark);  // frame rails
    Arches(kit, kTrack + 0.05f, kRearAxle, kFrontAxle, 0.52f, kWheel, Finish::Accent);
    LightBar(kit, 1.5f, 0.05f, 0.5f, 4);
    HeadLamps(kit, {0.52f, 0.72f, 1.75f}, 0.18f, false);
    return Finished(kit, Guarded({.headLamp = {0.52f, 0.72f, 1.82f},
                                  .tailLamp = {0.7f, 0.7f, -1.71f},
                                  .tailLampSize = {0.12f, 0.18f},
                                  .exhaust = {0.5f, 0.45f, -1.8f},
                                  .rim = {0.95f, 0.15f, 0.15f},
                                  .knobbly = true},
                                 0.6f));
}

// A pod from the future: a glass bubble between glowing side pods.
CarShape NuxCar() {
    CarKit kit("nuxcar");
    const Section sections[] = {
        {-1.7f, 0.55f, 0.0f, 0.3f},
        {-1.3f, 0.7f, -0.05f, 0.38f, 0.0f, 0.0f, true},
        {-0.6f, 0.72f, -0.05f, 0.4f, 1.0f, 0.45f, true},
        {0.2f, 0.72f, -0.05f, 0.38f, 1.0f, 0.45f, true},
        {1.0f, 0.7f, -0.05f, 0.3f},
        {1.75f, 0.5f, 0.0f, 0.15f},
    };
    kit.Hull(sections);
    for (const float side : {1.0f, -1.0f}) {
        // The pod's inner side at x 0.71 just enters the hull, which is 0.72 wide at its middle.
        kit.Box({0.22f, 0.22f, 3.0f}, {side * 0.82f, 0.1f, 0.0f}, Finish::Accent);
        // The strip stands 3.5 cm out from the pod's face at 0.93 and stops 20 cm short of each of
        // its ends.
        kit.Box({0.05f, 0.05f, 2.6f}, {side * 0.94f, 0.12f, 0.0f}, Finish::Lamp);
    }
    kit.Box({0.9f, 0.04f, 0.04f}, {0.0f, 0.14f, 1.76f}, Finish::Lamp);
    kit.Box({1.2f, 0.05f, 0.3f}, {0.0f, 0.5f, -1.55f}, Finish::Accent, {-12.0f, 0.0f, 0.0f});
    return Finished(kit, Guarded({.headLamp = {0.4f, 0.14f, 1.82f},
                                  .tailLamp = {0.45f, 0.28f, -1.71f},
                                  .tailLampSize = {0.3f, 0.05f},
                                  .exhaust = {0.0f, 0.1f, -1.8f},
                                  .rim = {0.2f, 0.9f, 0.95f}},
                                 0.42f));
}

// The biggest monster: taller, a bull bar, twin stacks behind the cab.
CarShape BigMonster() {
    CarKit kit("bigmonster");
    // The floor at 0.6 is 15 cm higher than the other monster's; the shocks' top below repeats
    // that number.
    Pickup(kit, -1.75f, 1.8f, 0.85f, 0.6f, 1.0f, -0.35f, 0.35f, 1.55f, 1.12f);
    Shocks(kit, 0.6f, -0.12f);
    kit.MirroredBox({0.14f, 0.14f, 3.2f}, {0.42f, 0.45f, 0.05f}, Finish::Dark);
    Arches(kit, kTrack + 0.08f, kRearAxle, kFrontAxle, 0.6f, kWheel, Finish::Dark);
    for (const float side : {1.0f, -1.0f}) {
        // Each stack is 0.9 m long around 1.45, so it rises from the belt at 1.0 to 1.9, well over
        // the roof at 1.55. It stands 10 cm behind the cab's back.
        kit.Drum(0.08f, 0.9f, {side * 0.55f, 1.45f, -0.45f}, {0.0f, 1.0f, 0.0f}, Finish::Chrome);
        kit.Bar({side * 0.5f, 0.55f, 1.95f}, {side * 0.45f, 1.0f, 1.85f}, 0.08f, Finish::Chrome);
    }
    // The two cross bars lie 2 to 3 cm ahead of the leaning uprights, which at 8 cm thick is close
    // enough for them to touch.
    kit.Bar({-0.55f, 0.9f, 1.9f}, {0.55f, 0.9f, 1.9f}, 0.08f, Finish::Chrome);
    kit.Bar({-0.55f, 0.6f, 1.96f}, {0.55f, 0.6f, 1.96f}, 0.08f, Finish::Chrome);
    LightBar(kit, 1.68f, 0.15f, 0.6f, 6);
    HeadLamps(kit, {0.55f, 0.85f, 1.8f}, 0.18f, true);
    // The exhaust point is the top of the stack on the positive x side, so the boost flame comes
    // out there and not at the tail.
    return Finished(kit, Guarded({.headLamp = {0.55f, 0.85f, 1.86f},
                                  .tailLamp = {0.74f, 0.85f, -1.76f},
                                  .tailLampSize = {0.12f, 0.2f},
                                  .exhaust = {0.55f, 1.9f, -0.45f},
                                  .rim = {0.95f, 0.85f, 0.2f},
                                  .knobbly = true},
                                 0.65f));
}

// A little truck cab hauling its own camper box.
CarShape Trailer() {
    CarKit kit("trailer");
    // The hull starts at z -0.3 because it is the cab alone; the box below forms the rest of the
    // car.
    const Section sections[] = {
        {-0.3f, 0.78f, 0.0f, 0.45f}, {0.3f, 0.8f, 0.0f, 0.45f, 1.1f, 0.7f, true},
        {0.75f, 0.8f, 0.0f, 0.45f},  {1.6f, 0.78f, 0.0f, 0.38f},
        {1.8f, 0.7f, 0.05f, 0.32f},
    };
    kit.Hull(sections);
    // The box reaches forward to -0.125, so it overlaps the cab's back by 17.5 cm and hides the
    // join.
    kit.Box({1.6f, 0.95f, 1.65f}, {0.0f, 0.55f, -0.95f}, Finish::Paint);  // camper box
    kit.Box({1.5f, 0.08f, 0.5f}, {0.0f, 1.08f, -0.05f}, Finish::Paint, {6.0f, 0.0f, 0.0f});
    // Centred 1 cm outside the box's side at 0.8, so the pane shows on the surface.
    kit.MirroredBox({0.04f, 0.3f, 0.6f}, {0.81f, 0.68f, -0.9f}, Finish::Glass);
    kit.Box({0.5f, 0.3f, 0.04f}, {0.0f, 0.7f, -1.79f}, Finish::Glass);
    // The roof slab overhangs the box by 2.5 cm on every side and sinks slightly into its top at
    // 1.025.
    kit.Box({1.65f, 0.08f, 1.7f}, {0.0f, 1.06f, -0.95f}, Finish::Accent);
    // The rungs are at heights 0.2, 0.4, 0.6 and 0.8, and start at x 0.4, clear of the rear window
    // that ends at 0.25.
    for (int i = 0; i < 4; ++i)  // ladder up the back
        kit.Box({0.3f, 0.03f, 0.03f}, {0.55f, 0.2f + 0.2f * i, -1.8f}, Finish::Chrome);
    HeadLamps(kit, {0.52f, 0.28f, 1.8f}, 0.18f, true);
    return Finished(kit, Guarded({.headLamp = {0.52f, 0.28f, 1.86f},
                                  .tailLamp = {0.65f, 0.25f, -1.79f},
                                  .tailLampSize = {0.14f, 0.14f},
                                  .exhaust = {0.5f, 0.05f, -1.85f},
                                  .rim = {0.95f, 0.95f, 0.95f}},
                                 0.48f));
}

}  // namespace content::designs
