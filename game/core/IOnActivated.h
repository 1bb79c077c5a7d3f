#pragma once
// An object that a switch in the level fires (doors, spike traps).
class IOnActivated {
public:
    virtual ~IOnActivated() = default;
    virtual void OnActive() = 0;
};
