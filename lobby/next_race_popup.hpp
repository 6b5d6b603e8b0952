#pragma once

#include <memory>

#include "engine/core/sequence.hpp"
#include "ui/popup_base.hpp"

class RaceObject;
struct RaceInfo;

/// "NextRacePopup": the hand-over after a won final. The finished grand prix comes in round by
/// round and is stamped cleared, then turns into the next one with its rounds not yet open
/// (8.65 s with four rounds); its OK button reloads the lobby of the new grand prix.
class NextRacePopup final : public PopupBase {
  public:
    engine::Ref<RaceObject> currentRaceObject;  ///< node has a child "TitleLabel"
    engine::Ref<RaceObject> nextRaceObject;     ///< node has a child "TitleLabel" and a tween
    engine::Ref<engine::Node> clearStamp;
    engine::Ref<engine::Node> closeButton;  ///< the OK button, shown once the animation ends

    using PopupBase::Show;
    NextRacePopup& Show(const std::shared_ptr<RaceInfo>& currentRaceInfo,
                        const std::shared_ptr<RaceInfo>& nextRaceInfo);
    void InitNodes();
    void OnClickOk();

  private:
    engine::Sequence PlayChangeRace();
    engine::Sequence GoToRaceView();

    engine::SequenceId changeRaceSequence_ = 0;
};
