#pragma once

#include "engine/core/component.hpp"

/// Base of every full-screen view ("RaceView", "IngameView", "ResultView", "ShopView",
/// "TuningView"). A view is a hidden node under "ViewRoot", made current by node name through
/// `UIManager::ShowView`. The settings below are fixed per view when the scene is built.
/// Subclasses that override Update call `ViewBase::Update()` first (the back key lives there);
/// a view that adds its own `Show(args...)` for its callers keeps `using ViewBase::Show;`.
class ViewBase : public engine::Component {
  public:
    /// Which of the header's shortcut buttons show while this view is current.
    struct HeaderButtonOption {
        bool dailyMission = false;
        bool awards = false;
        bool setting = false;
    };

    bool header = false;  ///< the header bar shows while this view is current
    bool footer = false;  ///< the footer bar shows while this view is current
    HeaderButtonOption headerButtonOption;
    bool useBackKey = false;  ///< this view reacts to the back key

    /// Called by Show after the node is active and the header buttons are set; empty here.
    virtual void Initialize() {}
    /// Activates the node, sets the header's shortcut buttons, then calls Initialize.
    virtual void Show();
    /// Deactivates the node.
    virtual void Hide();

    /// Back key, once per frame while the node is active: closes the current popup, or opens
    /// "QuitPopup" when there is none.
    void Update() override;

  private:
    void OnBackKey();
};
