#pragma once

#include <functional>

#include "engine/core/object.hpp"
#include "engine/ui/label.hpp"
#include "ui/popup_base.hpp"

/// "DummyAdsPopup": a stand-in for a rewarded video. It counts five seconds down, then offers the
/// reward; cancelling at any time runs the cancel callback instead.
class DummyAdsPopup final : public PopupBase {
  public:
    static constexpr float kAdSeconds = 5.0f;

    std::function<void()> onWatchEnd;
    std::function<void()> onWatchCancel;
    engine::Ref<engine::Node> watchingObject;
    engine::Ref<engine::Node> watchEndObject;
    engine::Ref<engine::ui::Label> adTimeLabel;
    float adTime = 0.0f;

    using PopupBase::Show;
    void Show(std::function<void()> watchEnd, std::function<void()> watchCancel = {});
    void OnClickWatchEnd();
    void OnClickWatchCancel();

  protected:
    void Update() override;

  private:
    static void Run(const std::function<void()>& callback);
};
