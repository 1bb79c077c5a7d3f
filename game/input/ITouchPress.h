#pragma once
// A touch-driven level part that a TouchListener on one of its child colliders
// may pass presses to (the side pin takes taps on its whole frame this way).
class ITouchPress {
public:
    virtual ~ITouchPress() = default;
    /// A press began on a collider that stands for this part.
    virtual void OnTouchPress() = 0;
};
