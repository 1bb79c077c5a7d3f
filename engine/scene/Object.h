#pragma once
// Base of everything a Ref can point at: scene objects and components.
#include <memory>

namespace qm {

class Object {
public:
    Object() : handle_(std::make_shared<Object*>(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *handle_ = nullptr; }

    /// The shared cell that Refs read; it holds nullptr once this object is destroyed.
    const std::shared_ptr<Object*>& Handle() const { return handle_; }

protected:
    /// Makes every Ref to this object read empty from now on.
    void Invalidate() { *handle_ = nullptr; }

private:
    std::shared_ptr<Object*> handle_;
};

} // namespace qm
