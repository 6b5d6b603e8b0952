#pragma once

#include <string>
#include <string_view>

#include "core/always_on_component.hpp"
#include "ui/popup_base.hpp"
#include "ui/screen_names.hpp"
#include "ui/view_base.hpp"

class CurrencyEffectManager;
class CurrencyNotifier;
class FooterUI;
class HeaderUI;
struct Currency;

/// Switches the views, opens and closes the popups, owns the header and footer bars, the touch
/// cover and the faded scene loads. One current view and at most one current popup at any time.
///
/// The manager survives scene loads, the nodes it refers to do not: every reference below reads
/// empty once its scene is gone, and the roots are looked up again by node name ("ViewRoot",
/// "PopupRoot", "TouchCover", "HeaderUI", "FooterUI", "CurrencyNotifier",
/// "CurrencyEffectManager") when it starts and whenever a show finds one of them gone.
class UIManager final : public AlwaysOnComponent<UIManager> {
  public:
    /// Depth and sorting order of the header's currency panel while a popup with `topHeaderUI`
    /// is current, and while any other popup is.
    static constexpr int kTopHeaderDepth = 600;
    static constexpr int kTopHeaderSortingOrder = 600;
    static constexpr int kHeaderDepth = 60;
    static constexpr int kHeaderSortingOrder = 0;

    engine::Ref<engine::Node> viewRoot;
    engine::Ref<engine::Node> popupRoot;
    engine::Ref<HeaderUI> headerUI;
    engine::Ref<FooterUI> footerUI;
    engine::Ref<CurrencyNotifier> currencyNotifier;
    engine::Ref<CurrencyEffectManager> currencyEffectManager;
    engine::Ref<engine::Node> touchCover;
    engine::Ref<ViewBase> currentView;
    engine::Ref<PopupBase> currentPopup;
    engine::Ref<engine::Node> sceneTransitionFade;

    /// Makes the direct child of "ViewRoot" named `viewName` current: the old view hides, the
    /// new one shows, the header and footer follow its settings and the footer's highlights are
    /// refreshed. Asking for the current view changes nothing. A view the scene lacks changes
    /// nothing and is logged as an error (a debug build stops there: ask `HasView` first where
    /// a scene may lack it). Returns the current view as `T`, or null when it is not a `T`.
    template <class T = ViewBase>
    T* ShowView(ViewName viewName) {
        return dynamic_cast<T*>(ShowViewBase(viewName));
    }
    /// True when the scene has the view, so `ShowView` can show it.
    [[nodiscard]] bool HasView(ViewName viewName);
    [[nodiscard]] ViewBase* GetCurrentView() const { return currentView.get(); }

    /// Opens the direct child of "PopupRoot" named `popupName`, first closing the current popup
    /// (its close sound and `onClose` run before the new popup's Show), even when it is the same
    /// one. Callers that want a close notification set `onClose` on the returned popup. A popup
    /// the scene lacks changes nothing and is logged as an error (a debug build stops there: ask
    /// `HasPopup` first where a scene may lack it). Returns the current popup as `T`, or null.
    template <class T = PopupBase>
    T* ShowPopup(PopupName popupName) {
        return dynamic_cast<T*>(ShowPopupBase(popupName));
    }
    /// True when the scene has the popup, so `ShowPopup` can open it.
    [[nodiscard]] bool HasPopup(PopupName popupName);
    /// Called by a popup as it closes: forgets the current popup, whichever it is.
    void ClosePopup(PopupBase& popup);

    /// Refreshes the header's counters from the profile; counting when `withCounting`.
    void UpdateCurrency(bool withCounting = false);
    /// Reward flows call this before crediting; it has no effect.
    void ShowCurrencyNotifiy(const Currency& currency);
    /// Loads `loadSceneName` behind the "SceneTransitionFade" node's fade; nothing without it.
    void LoadSceneWithTransition(const std::string& loadSceneName);
    /// Shows or hides the full-screen input blocker (the "ObjectRoot" child of "TouchCover").
    void TouchCover(bool show);

    void Start() override;

  private:
    ViewBase* ShowViewBase(ViewName viewName);
    PopupBase* ShowPopupBase(PopupName popupName);
    void FindViewPopupRoot();
    void FindRootsIfGone();
};

/// The first screen of every "Ingame" start: the lobby ("RaceView"), with the footer's race tab
/// selected and the shop and tuning tabs not.
void ShowIngameStartScreen();
