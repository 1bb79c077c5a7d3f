#pragma once
// What the back key does when it reaches an open panel.
class IBack {
public:
    virtual ~IBack() = default;
    virtual void OnBack() = 0;
};
