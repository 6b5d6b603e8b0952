#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/label.hpp"
#include "ui/popup_base.hpp"

/// The first-time tutorial of the race: the game time stands still while it shows what to do
/// at a corner, a boost gauge or a jump. "TAP TO PLAY" appears after 3 s of real time and only
/// then does a tap close it.
class TutorialPopup final : public PopupBase {
  public:
    enum class TutorialType { CORNER = 0, BOOST = 1, LANDING = 2 };
    /// Seconds of real time before the popup can be closed.
    static constexpr float kMinShowTime = 3.0f;

    float showTime = 0.0f;  ///< real seconds shown, counted up to kMinShowTime
    engine::Ref<engine::ui::Label> tapToPlayLabel;

    using PopupBase::Show;
    /// Shows exactly the page of `type` (the child "CORNER", "BOOST" or "LANDING").
    TutorialPopup& Show(TutorialType type);
    /// Bound to the whole popup: closes it once kMinShowTime has passed.
    void OnClickCloseTutorial();
    [[nodiscard]] bool closable() const { return showTime > kMinShowTime; }

  protected:
    void Update() override;
};

/// The race's three tutorials, each shown once per installation at the first trigger of its
/// kind: the stored int "tutorial_corner", "tutorial_boost" or "tutorial_landing" is 1 once it
/// has shown.
class RaceTutorials {
  public:
    /// Reads the three flags (the race view does this when it shows).
    void Load();
    /// The tutorial of `type` still has to show.
    [[nodiscard]] bool Pending(TutorialPopup::TutorialType type) const;
    /// When still pending: opens "TutorialPopup" on that page, stops the game time until it
    /// closes, and stores the tutorial as shown. Returns whether it opened.
    bool OnTutorialTriggered(TutorialPopup::TutorialType type);
    /// The saved-state key of a tutorial.
    [[nodiscard]] static const char* Key(TutorialPopup::TutorialType type);

    bool tutorial_Corner = false;
    bool tutorial_Boost = false;
    bool tutorial_Landing = false;

  private:
    bool& Flag(TutorialPopup::TutorialType type);
};
