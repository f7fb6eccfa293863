// MemberProperty: one animatable value of one engine object, reached through a weak
// reference. `Get` and `Set` are a getter and a setter of `Owner` (or one public field
// used for both). Exists() tells whether the owner still exists; Read and Write
// dereference the reference, so using a destroyed owner fails loudly (RefError), which is
// the contract of the routines that do not test their target.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace game
{
template <class Owner, auto Get, auto Set = Get>
class MemberProperty
{
public:
    using Value = std::remove_cvref_t<std::invoke_result_t<decltype(Get), const Owner&>>;

    explicit MemberProperty(zr::Ref<Owner> owner) : owner_(std::move(owner)) {}

    bool Exists() const { return owner_.alive(); }
    Value Read() const { return std::invoke(Get, *owner_); }
    void Write(const Value& value) const
    {
        if constexpr (std::is_member_object_pointer_v<decltype(Set)>)
            (*owner_).*Set = value;
        else
            std::invoke(Set, *owner_, value);
    }

private:
    zr::Ref<Owner> owner_;
};

using PositionProperty = MemberProperty<zr::Transform, &zr::Transform::Position, &zr::Transform::SetPosition>;
using LocalPositionProperty =
    MemberProperty<zr::Transform, &zr::Transform::LocalPosition, &zr::Transform::SetLocalPosition>;
using LocalScaleProperty = MemberProperty<zr::Transform, &zr::Transform::LocalScale, &zr::Transform::SetLocalScale>;
using EulerAnglesProperty = MemberProperty<zr::Transform, &zr::Transform::EulerAngles, &zr::Transform::SetEulerAngles>;
using LocalEulerAnglesProperty =
    MemberProperty<zr::Transform, &zr::Transform::LocalEulerAngles, &zr::Transform::SetLocalEulerAngles>;
} // namespace game
