// Ref<T>: a weak reference to a game object or component.
// A Ref reads empty once its target is destroyed ("does it still exist" is `ref` or
// `ref.alive()`). Dereferencing an empty Ref throws RefError naming the destroyed object's
// path (or saying it was never set): a loud failure, never undefined behaviour.
#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace zr
{
class RefError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowEmptyRef(const ObjectLife* life, const char* typeName);

template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
    {
        if (target != nullptr)
            life_ = static_cast<const Object*>(target)->Life();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.Life())
    {
    }

    bool alive() const { return life_ != nullptr && life_->object != nullptr; }
    explicit operator bool() const { return alive(); }

    // The target, or nullptr when it is empty.
    T* get() const { return alive() ? static_cast<T*>(life_->object) : nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // True when both refer to the same target (or both were never set).
    bool operator==(const Ref& other) const { return life_ == other.life_; }
    bool operator==(const T* other) const { return get() == other; }

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

private:
    T& Checked() const
    {
        if (!alive())
            ThrowEmptyRef(life_.get(), typeid(T).name());
        return *static_cast<T*>(life_->object);
    }

    std::shared_ptr<ObjectLife> life_;
};

// Downcast that keeps the reference weak; empty when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref)
{
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}
} // namespace zr
