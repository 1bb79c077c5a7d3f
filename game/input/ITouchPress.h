#pragma once
// A touch-driven level part that a TouchListener on one of its child colliders
// may pass presses to (the side pin takes taps on its whole frame this way, the
// pad its drags).
class ITouchPress {
public:
    virtual ~ITouchPress() = default;
    /// A press began on a collider that stands for this part.
    virtual void OnTouchPress() = 0;
    /// That press was let go (wherever the finger is now).
    virtual void OnTouchRelease() {}
};
