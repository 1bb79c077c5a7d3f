#pragma once
// Ref<T>: a handle to a scene object or component that reads as empty once its
// target is destroyed. Game code keeps Refs, never raw pointers, across frames.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace qm {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT
    Ref(T* target) { Reset(target); } // NOLINT: a raw pointer becomes a handle
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) // NOLINT
    {
        Reset(other.Get());
    }

    /// The target, or nullptr once it has been destroyed (or was never set).
    T* Get() const
    {
        if (!cell_ || !*cell_) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(*cell_);
        } else {
            return dynamic_cast<T*>(*cell_); // an interface the target implements
        }
    }
    T* operator->() const
    {
        T* p = Get();
        assert(p && "dereferenced an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    operator T*() const { return Get(); } // NOLINT: `if (ref)` and comparisons with pointers
    void Reset(T* target = nullptr)
    {
        if (!target) {
            cell_.reset();
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            cell_ = target->Handle();
        } else {
            auto* obj = dynamic_cast<Object*>(target);
            assert(obj && "Ref to an interface of something that is not a scene Object");
            cell_ = obj ? obj->Handle() : nullptr;
        }
    }

private:
    std::shared_ptr<Object*> cell_;
};

template <class T, class U> bool operator==(const Ref<T>& a, const Ref<U>& b) { return a.Get() == b.Get(); }

} // namespace qm
