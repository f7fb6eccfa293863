// ComponentRegistry: every component class a scene file may name, with its fields and
// its callable methods listed once, by their exact names. The scene loader checks and
// builds through it; Invoke, buttons and pointer areas call methods through it.
//
// A class describes itself in `static void Describe(ComponentType<T>& type)`:
//     type.Field("_followSpeed", &Player::_followSpeed);
//     type.Field("_takingFx", &Player::_takingFx).Optional();
//     type.Method<&GameUI::ShowWinPanel>("ShowWinPanel");
// A class derived from another registered class starts with `type.Inherit<Base>()`.
// References are required unless marked Optional; value fields keep their constructor
// default when a file leaves them out. Every rule a component asserts about a value at
// start is stated here too, so that the loader and `ziprun lint` refuse the file first:
//     type.Field("_health", &Enemy::_health).AtLeast(1);
//     type.Field("_cellsRb", &DestroyableObject::_cellsRb).AsLongAs("_cells");
//     type.Field("_startWeapon", &Player::_startWeapon).Carrying("Weapon");
//     type.Field("_weaponCollection", &Player::_weaponCollection).MinItems(4).Carrying("Weapon");
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
struct MethodInfo
{
    std::string name;
    void (*invoke)(Component&);
};

struct FieldInfo
{
    std::string name;
    std::string expected;
    bool isReference = false;
    bool required = false;
    std::function<bool(const Json&, const FieldCheckContext&)> check;
    std::function<void(Component&, const Json&, const FieldBuildContext&)> build;

    FieldInfo& Optional()
    {
        required = false;
        return *this;
    }
    FieldInfo& Required()
    {
        required = true;
        return *this;
    }
    // A number of at least `min`.
    FieldInfo& AtLeast(double min);
    // A list of at least `count` items, none of them empty; a file may not leave it out.
    FieldInfo& MinItems(size_t count);
    // References (alone or in a list) only to objects that carry a `typeName` component.
    FieldInfo& Carrying(std::string typeName);
    // A list with at least as many items as the list field `other` of the same component.
    FieldInfo& AsLongAs(std::string other);

    size_t minItems = 0;
    std::string asLongAs; // empty: no such rule
};

template <class M>
constexpr bool kIsReferenceField = false;
template <class C>
constexpr bool kIsReferenceField<Ref<C>> = true;
template <>
inline constexpr bool kIsReferenceField<TemplateRef> = true;

class ComponentTypeInfo
{
public:
    virtual ~ComponentTypeInfo() = default;

    const std::string& Name() const { return name_; }
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    bool IsA(std::string_view typeName) const;
    std::unique_ptr<Component> Create() const { return create_(); }
    // False for abstract bases, which files may name in references but not add.
    bool CanCreate() const { return bool(create_); }

    // Every component can start disabled from a file: "enabled": false. Added after the
    // class's own fields, so that listings show those first.
    void AddEnabledField();

protected:
    std::string name_;
    std::vector<std::string> bases_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::function<std::unique_ptr<Component>()> create_;
};

template <class T>
class ComponentType final : public ComponentTypeInfo
{
public:
    ComponentType()
    {
        name_ = std::string(T::kTypeName);
        if constexpr (!std::is_abstract_v<T>)
            create_ = [] { return std::unique_ptr<Component>(new T()); };
    }

    template <class Base>
    void Inherit()
    {
        static_assert(std::is_base_of_v<Base, T>);
        bases_.emplace_back(Base::kTypeName);
        Base::Describe(*this);
    }

    template <class C, class M>
    FieldInfo& Field(std::string name, M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo& field = fields_.emplace_back();
        field.name = std::move(name);
        field.expected = FieldCodec<M>::Expected();
        field.isReference = kIsReferenceField<M>;
        field.required = field.isReference;
        field.check = [](const Json& v, const FieldCheckContext& c) { return FieldCodec<M>::Check(v, c); };
        field.build = [member](Component& component, const Json& v, const FieldBuildContext& c) {
            FieldCodec<M>::Build(v, static_cast<T&>(component).*member, c);
        };
        return field;
    }

    template <auto M>
    void Method(std::string name)
    {
        methods_.push_back({std::move(name), [](Component& c) { (static_cast<T&>(c).*M)(); }});
    }
};

class ComponentRegistry
{
public:
    // The process-wide registry; modules register their classes at start-up.
    static ComponentRegistry& Instance();

    template <class T>
    void Register()
    {
        if (Find(T::kTypeName) != nullptr)
            return;
        auto type = std::make_unique<ComponentType<T>>();
        T::Describe(*type);
        type->AddEnabledField();
        types_.emplace(std::string(T::kTypeName), std::move(type));
    }

    const ComponentTypeInfo* Find(std::string_view name) const;
    // True if `typeName` is `baseName` or derives from it.
    bool IsA(std::string_view typeName, std::string_view baseName) const;
    std::vector<std::string> TypeNames() const;

private:
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> types_;
};
} // namespace zr
