#pragma once

#include "ui/popup_base.hpp"

/// "QuitPopup": the back key's question from a screen without a popup; quit ends the game, the
/// close button only closes the question.
class QuitPopup final : public PopupBase {
  public:
    void OnClickQuit();
};
