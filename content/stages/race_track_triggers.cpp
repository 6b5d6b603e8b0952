/*
 * Translates a stage's trigger description into the race component that reacts to it. The outer
 * switch picks the component by kind, then copies over just the settings which that kind uses; the
 * node itself comes from the caller and is not placed or sized here.
 */
#include "content/stages/race_track_triggers.hpp"

#include "engine/core/node.hpp"
#include "race/race_triggers.hpp"

namespace content {

void AttachRaceTrigger(engine::Node& node, const TrackTrigger& trigger) {
    using Kind = TrackTrigger::Kind;
    // There is no default case: a kind added to the enum gets no component until it has a case
    // here.
    switch (trigger.kind) {
        case Kind::Lap:
            node.AddComponent<LabTrigger>();
            break;
        case Kind::CornerEnter:
        // Entry and exit share one component and differ in the flag alone.
        case Kind::CornerExit: {
            auto& gate = node.AddComponent<CornerTrigger>();
            gate.isCornerEnter = trigger.kind == Kind::CornerEnter;
            gate.cornerType = trigger.cornerType;
            break;
        }
        case Kind::Boost: {
            auto& pad = node.AddComponent<BoostTrigger>();
            pad.boostForce = trigger.boostForce;
            pad.boostReadyTime = trigger.boostReadyTime;
            break;
        }
        case Kind::Jump:
            node.AddComponent<JumpTrigger>();
            break;
        case Kind::Speed:
            node.AddComponent<SpeedTrigger>().areaSpeed = trigger.areaSpeed;
            break;
        case Kind::Retire:
            node.AddComponent<RetireTrigger>().forceRetire = trigger.forceRetire;
            break;
        case Kind::Tutorial: {
            auto& tutorial = node.AddComponent<TutorialTrigger>();
            // The stage description has its own tutorial enum, mapped here by name so that the two
            // enums need not keep the same order or values.
            switch (trigger.tutorial) {
                case TrackTrigger::Tutorial::Corner:
                    tutorial.tutorialTriggerType = TutorialTriggerType::CORNER;
                    break;
                case TrackTrigger::Tutorial::Boost:
                    tutorial.tutorialTriggerType = TutorialTriggerType::BOOST;
                    break;
                case TrackTrigger::Tutorial::Landing:
                    tutorial.tutorialTriggerType = TutorialTriggerType::LANDING;
                    break;
            }
            break;
        }
    }
}

}  // namespace content
