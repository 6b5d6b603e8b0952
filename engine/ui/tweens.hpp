#pragma once

#include "engine/math/math.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/tween.hpp"

namespace engine {
class Node;
}

namespace engine::ui {

// The concrete tweens. Each acts on its own node; each has a Begin helper that adds (or
// reuses) the tween on a node, sets `from` to the current value and `to` to the target, and
// plays it once forward over `duration` seconds:
//     TweenScale::Begin(car, 0.2f, car.localScale() * 1.1f).curve = popCurve;

/// Moves the node's local (or world) position.
class TweenPosition : public Tweener {
  public:
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    bool worldSpace = false;

    static TweenPosition& Begin(Node& node, float duration, const Vector3& to,
                                bool worldSpace = false);
    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

  protected:
    void OnUpdate(float value, bool finished) override;

  private:
    [[nodiscard]] Vector3 current() const;
};

/// Scales the node.
class TweenScale : public Tweener {
  public:
    Vector3 from{1.0f};
    Vector3 to{1.0f};

    static TweenScale& Begin(Node& node, float duration, const Vector3& to);
    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

  protected:
    void OnUpdate(float value, bool finished) override;
};

/// Turns the node between two sets of Euler angles (degrees), blending the angles themselves
/// so a turn of more than 180 degrees goes the long way as written.
class TweenRotation : public Tweener {
  public:
    Vector3 from{0.0f};
    Vector3 to{0.0f};

    static TweenRotation& Begin(Node& node, float duration, const Vector3& to);
    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

  protected:
    void OnUpdate(float value, bool finished) override;
};

/// Fades the widget on the node, or the panel when the node has no widget.
class TweenAlpha : public Tweener {
  public:
    float from = 1.0f;
    float to = 1.0f;

    static TweenAlpha& Begin(Node& node, float duration, float to);
    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

  protected:
    void OnUpdate(float value, bool finished) override;

  private:
    [[nodiscard]] float current() const;
};

/// Changes the colour of the widget on the node.
class TweenColor : public Tweener {
  public:
    Color from = kWhite;
    Color to = kWhite;

    static TweenColor& Begin(Node& node, float duration, const Color& to);
    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

  protected:
    void OnUpdate(float value, bool finished) override;
};

/// Changes the width of the widget on the node (whole UI units).
class TweenWidth : public Tweener {
  public:
    int from = 100;
    int to = 100;

    static TweenWidth& Begin(Node& node, float duration, int to);
    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

  protected:
    void OnUpdate(float value, bool finished) override;
};

}  // namespace engine::ui
