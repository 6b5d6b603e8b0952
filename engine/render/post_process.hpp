#pragma once

namespace engine {

/// Blurs the picture along the camera's own motion between two frames (the boost effect).
struct MotionBlurSettings {
    bool enabled = false;
    /// Fraction of the frame interval the virtual shutter stays open, in degrees of a 360 turn.
    float shutterAngle = 270.0f;
    int sampleCount = 8;  ///< texture taps along the blur, 2 to 16
    /// Metres from the camera within which nothing blurs or smears into the blur: what travels
    /// with the camera (a followed car). 0 blurs everything.
    float sharpDistance = 0.0f;
};

/// A camera's post effects; shared, so switching a flag here changes every camera using it.
struct PostProcessProfile {
    MotionBlurSettings motionBlur;
};

}  // namespace engine
