// The eight rally cars: closed bodies on the rally class's wheels (track 1.6 m, axles at
// +-1.3 m, wheel centres about 0.2 m below the body's origin).
#include "content/cars/car_designs.hpp"

namespace content::designs {
namespace {

using engine::Vector2;
using engine::Vector3;
using namespace parts;

constexpr float kTrack = 0.8f, kAxle = 1.3f, kWheel = 0.36f;

}  // namespace

// A boxy hot hatch: short nose, tall cabin to the tail, roof spoiler, four spot lamps.
CarShape Hatchback() {
    // All parts go into one mesh, which carries this name. Parts are only appended, never cut out
    // of each other, so pieces that overlap the body simply sink into it.
    CarKit kit("hatchback");
    // Fields left out here, such as halfWidth and noseDrop, take the struct's defaults, so
    // changing a default reshapes this car too. The fields that are named must keep the order in
    // which the struct declares them.
    SaloonHull(kit, {.rear = -1.85f,
                     .front = 1.85f,
                     .beltRear = 0.3f,
                     .beltFront = 0.22f,
                     .cabinRear = -1.7f,
                     .cabinFront = 0.2f,
                     .rearScreen = 0.1f,
                     .frontScreen = 0.5f,
                     .roof = 0.9f,
                     .roofHalfWidth = 0.7f});
    Bumpers(kit, -1.88f, 1.88f, -0.12f, 0.86f, Finish::Dark);
    // Finish::Dark bakes the colour into the vertices, so these arches look the same under every
    // livery. SixEyes passes Finish::Paint instead and lets the livery run across its arches.
    Arches(kit, kTrack + 0.1f, -kAxle, kAxle, 0.18f, kWheel, Finish::Dark);
    Wing(kit, -1.62f, 0.95f, 1.3f, 0.3f, 0.08f, Finish::Accent);
    SpotLamps(kit, 4, 0.6f, 0.05f, 1.95f, 0.09f);
    HeadLamps(kit, {0.62f, 0.12f, 1.86f}, 0.2f, false);
    Mirrors(kit, 0.9f, 0.5f, 0.15f);
    Exhausts(kit, {0.5f, -0.15f, -1.95f}, false);
    // These points are separate from the modelled parts and have to be moved by hand with them.
    // The lamp point lies at z 1.9, just ahead of the 1.86 given to HeadLamps, and the exhaust
    // point at -2.1 is 0.15 m behind the pipe's -1.95.
    return Finished(kit, {.headLamp = {0.62f, 0.12f, 1.9f},
                          .tailLamp = {0.66f, 0.3f, -1.86f},
                          .tailLampSize = {0.22f, 0.2f},
                          .exhaust = {0.5f, -0.15f, -2.1f},
                          .rim = {0.95f, 0.95f, 0.97f}});
}

// A round little city car with two feelers on the roof.
CarShape Bee() {
    CarKit kit("bee");
    SaloonHull(kit, {.rear = -1.7f,
                     .front = 1.75f,
                     .halfWidth = 0.84f,
                     .beltRear = 0.28f,
                     .beltFront = 0.2f,
                     .noseDrop = 0.2f,
                     .cabinRear = -1.25f,
                     .cabinFront = 0.05f,
                     .rearScreen = 0.35f,
                     .frontScreen = 0.6f,
                     .roof = 0.95f,
                     .roofHalfWidth = 0.55f});
    Bumpers(kit, -1.72f, 1.77f, -0.12f, 0.8f, Finish::Chrome);
    for (const float side : {1.0f, -1.0f}) {
        // Each feeler starts at the roof height of 0.95 and rises 0.4 m while leaning 0.15 m
        // outward and 0.3 m forward. Multiplying x by side gives the mirrored twin.
        kit.Bar({side * 0.2f, 0.95f, -0.5f}, {side * 0.35f, 1.35f, -0.2f}, 0.04f, Finish::Dark);
        // The knob's centre is 0.01 m further out and forward and 0.03 m above the bar's end, so
        // its 0.07 radius hides the square tip. Move both together.
        kit.Drum(0.07f, 0.14f, {side * 0.36f, 1.38f, -0.19f}, {1.0f, 0.0f, 0.0f}, Finish::Dark, 8);
    }
    HeadLamps(kit, {0.55f, 0.12f, 1.7f}, 0.26f, true);
    Mirrors(kit, 0.86f, 0.45f, 0.0f);
    // An exhaust point is given although no pipe is built here; the two are independent, so
    // effects can use the point on a car without a visible exhaust.
    return Finished(kit, {.headLamp = {0.55f, 0.12f, 1.78f},
                          .tailLamp = {0.6f, 0.22f, -1.71f},
                          .tailLampSize = {0.16f, 0.16f},
                          .exhaust = {0.35f, -0.12f, -1.8f},
                          .rim = {0.12f, 0.12f, 0.14f}});
}

// A wedge from the seventies: wrap-round screen, roof wing, a pod of spot lamps.
CarShape RetroRally() {
    CarKit kit("retrorally");
    SaloonHull(kit, {.rear = -1.85f,
                     .front = 1.95f,
                     .halfWidth = 0.9f,
                     .beltRear = 0.35f,
                     .beltFront = 0.08f,
                     .noseDrop = 0.08f,
                     .cabinRear = -0.75f,
                     .cabinFront = -0.05f,
                     .rearScreen = 0.5f,
                     .frontScreen = 0.7f,
                     .roof = 0.78f,
                     .roofHalfWidth = 0.62f});
    Bumpers(kit, -1.88f, 1.97f, -0.14f, 0.8f, Finish::Dark);
    // The tilt brings one long edge down to the roof. Half the depth drops 0.175 * sin(8 degrees),
    // about 0.024, and half the thickness takes 0.03, so that edge ends near 0.776 against a roof
    // at 0.78. Raising the roof means raising this wing as well.
    kit.Box({1.5f, 0.06f, 0.35f}, {0.0f, 0.83f, -0.55f}, Finish::Accent, {-8.0f, 0.0f, 0.0f});
    SpotLamps(kit, 4, 0.45f, 0.22f, 1.55f, 0.1f);
    // The slats sit at z -1.2, -1.36, -1.52 and -1.68. Each is 0.08 deep on a 0.16 step, which
    // leaves gaps as wide as the slats; a smaller step would close them into a slab.
    for (int i = 0; i < 4; ++i)  // louvres over the engine
        kit.Box({1.2f, 0.04f, 0.08f}, {0.0f, 0.42f, -1.2f - 0.16f * i}, Finish::Dark);
    Mirrors(kit, 0.9f, 0.45f, -0.05f);
    Exhausts(kit, {0.3f, -0.12f, -1.95f}, true);
    return Finished(kit, {.headLamp = {0.45f, 0.22f, 1.62f},
                          .tailLamp = {0.6f, 0.28f, -1.86f},
                          .tailLampSize = {0.3f, 0.12f},
                          .exhaust = {0.3f, -0.12f, -2.1f},
                          .rim = {0.95f, 0.75f, 0.15f}});
}

// A rally saloon with six lamps in front and a tall rear wing.
CarShape SixEyes() {
    CarKit kit("sixeyes");
    SaloonHull(kit, {.rear = -2.0f,
                     .front = 2.0f,
                     .beltRear = 0.32f,
                     .beltFront = 0.22f,
                     .cabinRear = -1.05f,
                     .cabinFront = 0.3f,
                     .rearScreen = 0.45f,
                     .frontScreen = 0.6f,
                     .roof = 0.86f});
    Bumpers(kit, -2.02f, 2.02f, -0.1f, 0.88f, Finish::Dark);
    Arches(kit, kTrack + 0.1f, -kAxle, kAxle, 0.2f, kWheel, Finish::Paint);
    SpotLamps(kit, 4, 0.5f, 0.02f, 2.1f, 0.11f);
    // This bar spans z 2.02 to 2.10, bridging the bumper's 2.02 and the spot lamps' 2.1 at the
    // lamps' own height of 0.02, so the lamps don't appear to float.
    kit.Box({1.2f, 0.05f, 0.08f}, {0.0f, 0.02f, 2.06f}, Finish::Dark);
    HeadLamps(kit, {0.66f, 0.14f, 2.0f}, 0.18f, false);
    Wing(kit, -1.78f, 0.78f, 1.6f, 0.38f, 0.42f, Finish::Accent);
    // The scoop's underside is at 0.93 - 0.05 = 0.88. That is the roof's 0.86 plus the 0.02 by
    // which Profile raises a roof's centre line.
    kit.Box({0.5f, 0.1f, 0.4f}, {0.0f, 0.93f, -0.1f}, Finish::Paint);  // roof scoop
    Mirrors(kit, 0.9f, 0.5f, 0.25f);
    Exhausts(kit, {0.55f, -0.15f, -2.05f}, false);
    // The lamp point uses the 0.5 and 0.02 passed to SpotLamps, not the 0.66 and 0.14 of the
    // headlamps, so the beam starts low at the lamp pod, at z 2.2.
    return Finished(kit, {.headLamp = {0.5f, 0.02f, 2.2f},
                          .tailLamp = {0.62f, 0.25f, -2.01f},
                          .tailLampSize = {0.34f, 0.1f},
                          .exhaust = {0.55f, -0.15f, -2.2f},
                          .rim = {0.98f, 0.98f, 0.98f}});
}

// A low, wide, round car whose lamps bulge up from the front wings.
CarShape Frog() {
    CarKit kit("frog");
    SaloonHull(kit, {.rear = -1.9f,
                     .front = 1.9f,
                     .halfWidth = 0.92f,
                     .beltRear = 0.2f,
                     .beltFront = 0.12f,
                     .noseDrop = 0.18f,
                     .cabinRear = -0.9f,
                     .cabinFront = -0.05f,
                     .rearScreen = 0.6f,
                     .frontScreen = 0.6f,
                     .roof = 0.7f,
                     .roofHalfWidth = 0.6f});
    for (const float side : {1.0f, -1.0f}) {
        // An upright drum forms the bulge. It reaches from y 0.17, sunk in the wing, up to 0.43,
        // and its front is at z 1.25 + 0.2 = 1.45, where the lens is set in.
        kit.Drum(0.2f, 0.26f, {side * 0.55f, 0.3f, 1.25f}, {0.0f, 1.0f, 0.0f}, Finish::Paint, 12);
        // The axis needs no unit length, since only its direction counts. A rise of 0.3 over 1
        // tips the lens up by about 17 degrees.
        kit.Drum(0.13f, 0.08f, {side * 0.55f, 0.38f, 1.43f}, {0.0f, 0.3f, 1.0f}, Finish::Lamp, 10);
        // The pupil shares the lens's axis and must stand proud of it to be seen. Its front face
        // lies about 0.077 from the lens's centre along the axis, the lens's own face only 0.04.
        kit.Drum(0.05f, 0.09f, {side * 0.55f, 0.39f, 1.46f}, {0.0f, 0.3f, 1.0f}, Finish::Dark, 8);
    }
    Bumpers(kit, -1.92f, 1.92f, -0.14f, 0.7f, Finish::Dark);
    kit.Box({0.9f, 0.05f, 0.3f}, {0.0f, 0.26f, -1.8f}, Finish::Accent, {10.0f, 0.0f, 0.0f});
    Exhausts(kit, {0.0f, -0.14f, -1.98f}, false);
    return Finished(kit, {.headLamp = {0.55f, 0.38f, 1.5f},
                          .tailLamp = {0.65f, 0.13f, -1.9f},
                          .tailLampSize = {0.28f, 0.08f},
                          .exhaust = {0.0f, -0.14f, -2.15f},
                          .rim = {0.2f, 0.85f, 0.3f}});
}

// A long fifties cruiser: chrome, a low cabin, tail fins.
CarShape Eldorado() {
    CarKit kit("eldorado");
    SaloonHull(kit, {.rear = -2.15f,
                     .front = 2.15f,
                     .halfWidth = 0.9f,
                     .beltRear = 0.22f,
                     .beltFront = 0.2f,
                     .noseDrop = 0.04f,
                     .cabinRear = -0.75f,
                     .cabinFront = 0.2f,
                     .rearScreen = 0.45f,
                     .frontScreen = 0.45f,
                     .roof = 0.7f,
                     .roofHalfWidth = 0.68f});
    for (const float side : {1.0f, -1.0f}) {
        const float x = side * 0.8f;
        // The points are (z, y) pairs, because Plate lays the outline in the car's side plane. The
        // fin climbs from 0.24 at the tail to its 0.58 tip within 0.1 m, then falls gently to 0.26
        // at z -1.2. Centred on x 0.8 and 0.08 thick, it fills x 0.76 to 0.84.
        const Vector2 fin[] = {{-2.15f, 0.24f}, {-2.05f, 0.58f}, {-1.2f, 0.26f}};
        kit.Plate(fin, 0.08f, x, Finish::Paint);
        // The trim covers x 0.89 to 0.93 around a body half width of 0.9, so its inner face is
        // buried and no gap shows at the widest point.
        kit.Box({0.04f, 0.04f, 3.8f}, {side * 0.91f, 0.05f, 0.0f}, Finish::Chrome);
    }
    Bumpers(kit, -2.18f, 2.18f, -0.1f, 0.92f, Finish::Chrome);
    kit.Box({1.1f, 0.12f, 0.04f}, {0.0f, 0.05f, 2.16f}, Finish::Chrome);  // grille
    HeadLamps(kit, {0.68f, 0.1f, 2.14f}, 0.2f, true);
    Mirrors(kit, 0.9f, 0.35f, 0.25f);
    // The tail lamp point has the fins' x of 0.8 and a height of 0.45, which puts the brake glow
    // on the fins instead of the body. It has to follow if the fins move.
    return Finished(kit, {.headLamp = {0.68f, 0.1f, 2.2f},
                          .tailLamp = {0.8f, 0.45f, -2.1f},
                          .tailLampSize = {0.1f, 0.16f},
                          .exhaust = {0.4f, -0.15f, -2.25f},
                          .rim = {0.92f, 0.93f, 0.96f}});
}

// A patrol saloon with a light bar and a push bar.
CarShape PoliceCar() {
    CarKit kit("policecar");
    SaloonHull(kit, {.rear = -2.05f,
                     .front = 2.05f,
                     .beltRear = 0.3f,
                     .beltFront = 0.24f,
                     .cabinRear = -0.95f,
                     .cabinFront = 0.35f,
                     .rearScreen = 0.45f,
                     .frontScreen = 0.55f,
                     .roof = 0.88f});
    Bumpers(kit, -2.07f, 2.07f, -0.1f, 0.88f, Finish::Dark);
    // The right half bakes its red into the vertices. The left half uses Finish::Accent, which is
    // white here and gets its colour from the livery texture, so a different livery can change
    // that side only.
    kit.Box({0.5f, 0.12f, 0.22f}, {0.32f, 0.97f, -0.3f}, Finish::TailLamp);
    kit.Box({0.5f, 0.12f, 0.22f}, {-0.32f, 0.97f, -0.3f}, Finish::Accent);
    // The two halves end at x 0.07 and -0.07, and this block is 0.14 wide, so it fills the gap
    // exactly. Its extra 0.02 of depth keeps its front and back faces out of their planes.
    kit.Box({0.14f, 0.1f, 0.24f}, {0.0f, 0.96f, -0.3f}, Finish::Chrome);
    for (const float side : {1.0f, -1.0f})  // push bar
        kit.Bar({side * 0.45f, -0.15f, 2.1f}, {side * 0.45f, 0.28f, 2.2f}, 0.07f, Finish::Dark);
    // The cross bar has to meet the leaning uprights. At y 0.2 they have covered 0.35 of their
    // 0.43 rise, so their z is 2.1 + 0.1 * 0.81, about 2.18. Changing either end of the uprights
    // means working this out again.
    kit.Bar({-0.45f, 0.2f, 2.18f}, {0.45f, 0.2f, 2.18f}, 0.07f, Finish::Dark);
    HeadLamps(kit, {0.64f, 0.14f, 2.04f}, 0.18f, false);
    Mirrors(kit, 0.9f, 0.52f, 0.3f);
    return Finished(kit, {.headLamp = {0.64f, 0.14f, 2.1f},
                          .tailLamp = {0.62f, 0.24f, -2.06f},
                          .tailLampSize = {0.32f, 0.12f},
                          .exhaust = {0.5f, -0.15f, -2.2f},
                          .rim = {0.3f, 0.32f, 0.36f}});
}

// A flat steel wedge with louvres over the rear window.
CarShape Delorean() {
    CarKit kit("delorean");
    SaloonHull(kit, {.rear = -2.05f,
                     .front = 2.05f,
                     .halfWidth = 0.9f,
                     .beltRear = 0.28f,
                     .beltFront = 0.12f,
                     .noseDrop = 0.05f,
                     .cabinRear = -0.6f,
                     .cabinFront = 0.05f,
                     .rearScreen = 0.9f,
                     .frontScreen = 0.85f,
                     .roof = 0.72f,
                     .roofHalfWidth = 0.6f});
    // Each slat is 0.13 further back and 0.045 lower than the last, a slope of about 19 degrees.
    // The row runs from y 0.68 at z -0.72 down to 0.455 at -1.37, so a change to the roof or rear
    // screen needs a new start and step.
    for (int i = 0; i < 6; ++i) {
        const float z = -0.72f - 0.13f * i;
        kit.Box({1.1f, 0.03f, 0.05f}, {0.0f, 0.68f - 0.045f * i, z}, Finish::Dark);
    }
    kit.Box({1.7f, 0.05f, 0.05f}, {0.0f, 0.0f, 0.0f}, Finish::Dark);
    // Each strip covers x 0.90 to 0.92 and so rests against the 0.9 half width. At 3.9 m it ends
    // 0.1 m short of the body at both ends.
    kit.MirroredBox({0.02f, 0.05f, 3.9f}, {0.91f, 0.0f, 0.0f}, Finish::Dark);
    Bumpers(kit, -2.06f, 2.06f, -0.12f, 0.86f, Finish::Dark);
    HeadLamps(kit, {0.6f, 0.08f, 2.04f}, 0.22f, false);
    return Finished(kit, {.headLamp = {0.6f, 0.08f, 2.1f},
                          .tailLamp = {0.55f, 0.2f, -2.06f},
                          .tailLampSize = {0.5f, 0.1f},
                          .exhaust = {0.35f, -0.15f, -2.2f},
                          .rim = {0.55f, 0.57f, 0.6f}});
}

}  // namespace content::designs
