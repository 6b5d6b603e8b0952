/*
 * Finds the interface's root nodes by name and switches views and popups beneath them. A show
 * request refreshes the roots if needed, finds the screen among the root's direct children, puts
 * away the current one, records the new one and then shows it, adjusting the header and footer
 * last. The references empty when a scene goes, which is what triggers the next lookup.
 */
#include "ui/ui_manager.hpp"

#include <cassert>

#include "core/scene_transition_fade.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "ui/currency_effect_manager.hpp"
#include "ui/currency_notifier.hpp"
#include "ui/footer_ui.hpp"
#include "ui/header_ui.hpp"
#include "ui/scene_lookup.hpp"

namespace {

/// The screen component of type T on the direct child `name` of `root`, or null.
template <class T>
T* FindScreen(const engine::Ref<engine::Node>& root, std::string_view name) {
    if (!root)
        return nullptr;
    for (const auto& child : root->children()) {
        // A node awaiting destruction is passed over, so it cannot hide a replacement of the same
        // name. The first live match decides: without a T on it the result is null.
        if (child->name() == name && !child->destroyPending())
            return child->GetComponent<T>();
    }
    return nullptr;
}

/// A screen asked for that the scene does not have is a layout or flow fault: loud in a debug
/// build, a logged error (and nothing shown) in a release.
void ReportMissing(std::string_view kind, std::string_view name) {
    engine::Log::Error(engine::Format("no {0} \"{1}\" in the scene", kind, name));
    // The negated string literal is always false, so the assert fires and shows its text; the
    // error is logged first because the assert ends the program.
    assert(!"a view or popup the scene does not have was asked for");
}

}  // namespace

void UIManager::Start() {
    FindViewPopupRoot();
}

void UIManager::FindViewPopupRoot() {
    viewRoot = FindNodeInScenes(runtime(), "ViewRoot");
    popupRoot = FindNodeInScenes(runtime(), "PopupRoot");
    touchCover = FindNodeInScenes(runtime(), "TouchCover");
    headerUI = FindComponentOnNode<HeaderUI>("HeaderUI");
    footerUI = FindComponentOnNode<FooterUI>("FooterUI");
    currencyNotifier = FindComponentOnNode<CurrencyNotifier>("CurrencyNotifier");
    currencyEffectManager = FindComponentOnNode<CurrencyEffectManager>("CurrencyEffectManager");
}

void UIManager::FindRootsIfGone() {
    // The touch cover and the currency references are not tested here; they are refreshed only
    // along with these four.
    if (!viewRoot || !popupRoot || !headerUI || !footerUI)
        FindViewPopupRoot();
}

bool UIManager::HasView(ViewName viewName) {
    FindRootsIfGone();
    return FindScreen<ViewBase>(viewRoot, viewName.value()) != nullptr;
}

bool UIManager::HasPopup(PopupName popupName) {
    FindRootsIfGone();
    return FindScreen<PopupBase>(popupRoot, popupName.value()) != nullptr;
}

ViewBase* UIManager::ShowViewBase(ViewName viewName) {
    // After a scene load the reference is empty, so the same name passes this test and is shown
    // afresh.
    if (currentView && currentView->node().name() == viewName.value())
        return currentView.get();
    FindRootsIfGone();
    ViewBase* view = FindScreen<ViewBase>(viewRoot, viewName.value());
    if (!view) {
        ReportMissing("view", viewName.value());
        return currentView.get();
    }

    if (currentView)
        currentView->Hide();
    // Set before Show, so code run by the view's Initialize already sees it as current.
    currentView = view;
    view->Show();
    if (headerUI)
        headerUI->node().SetActive(view->header);
    if (footerUI) {
        footerUI->node().SetActive(view->footer);
        footerUI->UpdateHighLight();
    }
    return currentView.get();
}

PopupBase* UIManager::ShowPopupBase(PopupName popupName) {
    FindRootsIfGone();
    PopupBase* popup = FindScreen<PopupBase>(popupRoot, popupName.value());
    if (!popup) {
        ReportMissing("popup", popupName.value());
        return currentPopup.get();
    }

    // Must come before the assignment below: a closing popup calls ClosePopup, which clears
    // `currentPopup` whichever popup it holds, and would otherwise forget the new one.
    if (currentPopup)
        currentPopup->OnClickClose();
    currentPopup = popup;
    popup->Show();
    // ClosePopup does not restore the order, so the values set here last until another popup
    // opens.
    if (headerUI) {
        if (popup->topHeaderUI) {
            headerUI->SetCurrencyPanelOrder(kTopHeaderDepth, kTopHeaderSortingOrder);
        } else {
            headerUI->SetCurrencyPanelOrder(kHeaderDepth, kHeaderSortingOrder);
        }
    }
    return currentPopup.get();
}

void UIManager::ClosePopup(PopupBase& /*popup*/) {
    currentPopup.reset();
}

void UIManager::UpdateCurrency(bool withCounting) {
    if (headerUI)
        headerUI->UpdateCurrency(withCounting);
}

void UIManager::ShowCurrencyNotifiy(const Currency& /*currency*/) {}

void UIManager::LoadSceneWithTransition(const std::string& loadSceneName) {
    sceneTransitionFade = FindNodeInScenes(runtime(), "SceneTransitionFade");
    if (!sceneTransitionFade)
        return;
    if (auto* fade = sceneTransitionFade->GetComponent<SceneTransitionFade>())
        fade->LoadScene(loadSceneName);
}

// Calls are not counted: one `false` takes the cover down however many times it was shown. The
// cover is looked up again here because a scene load empties the reference.
void UIManager::TouchCover(bool show) {
    if (!touchCover)
        touchCover = FindNodeInScenes(runtime(), "TouchCover");
    if (!touchCover)
        return;
    if (engine::Node* cover = touchCover->Find("ObjectRoot"))
        cover->SetActive(show);
}

void ShowIngameStartScreen() {
    UIManager* manager = UIManager::instance();
    // Returns early when the lobby is already current, so the tabs are set explicitly below in
    // either case.
    manager->ShowView(Views::Race);
    FooterUI* footer = manager->footerUI.get();
    if (!footer)
        return;
    if (footer->raceButton)
        footer->raceButton->On();
    if (footer->shopButton)
        footer->shopButton->Off();
    if (footer->tuningButton)
        footer->tuningButton->Off();
}
