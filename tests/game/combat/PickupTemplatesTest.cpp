// The shipped pickup and level-object templates: each loads, carries the tag by which the
// rig or a bullet recognises it, has a trigger volume as the first collider of its root
// (the collider the rig switches off on contact), and the component that is read there.
#include "PickupTestScene.h"

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/MoneyBag.h"
#include "game/combat/Obstacle.h"
#include "game/combat/WeaponBox.h"
#include "game/player/JumpElement.h"
#include "game/player/SlidingTackleElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game
{
using namespace pickup_test;

namespace
{
// A row's name is both the template LevelWith asks for and the label in a failure message. The tag
// need not be unique: the four weapon boxes share one, so telling them apart is left to kBoxKinds.
struct TemplateCase
{
    const char* name;
    const char* tag;
    // The component read on contact, if any.
    std::function<bool(const zr::GameObject&)> carries;
};

template <class T>
bool Has(const zr::GameObject& object)
{
    return object.GetComponent<T>() != nullptr;
}

// Fills the column for templates where the tag alone is checked. An empty std::function would
// throw std::bad_function_call when the loop calls it, so such a row still needs a callable.
bool Nothing(const zr::GameObject&) { return true; }

const TemplateCase kTemplates[] = {
    {"WeaponBox", "WeaponBox", Has<WeaponBox>},
    {"WeaponBoxShotgun", "WeaponBox", Has<WeaponBox>},
    {"WeaponBoxUZI", "WeaponBox", Has<WeaponBox>},
    {"WeaponBoxAuto", "WeaponBox", Has<WeaponBox>},
    {"DoubleShotBonus", "DoubleShotBonus", Nothing},
    {"TripleBulletBonus", "TripleBulletBonus", Nothing},
    {"DoubleDamageBonus", "DoubleDamageBonus", Nothing},
    {"Money", "Money", Nothing},
    {"JumpTrigger", "JumpElement", Has<JumpElement>},
    {"SlideTrigger", "SlidingTackle", Has<SlidingTackleElement>},
    {"DeathHazard", "Death", Nothing},
    {"Obstacle", "Untagged", Has<Obstacle>},
};

// kTemplates only asks that a WeaponBox is present, which a box of the wrong kind would also pass;
// this table pins the kind each template gives.
const std::pair<const char*, WeaponState> kBoxKinds[] = {{"WeaponBox", WeaponState::Pistol},
                                                         {"WeaponBoxShotgun", WeaponState::Shotgun},
                                                         {"WeaponBoxUZI", WeaponState::UZI},
                                                         {"WeaponBoxAuto", WeaponState::Auto}};

// Splices the name in after the @, so "Money" gives {"objects": [{"template": "@Money", "name":
// "Thing"}]}. The root is called Thing whatever the template, which lets the tests find it by one
// fixed path.
std::string LevelWith(const std::string& name)
{
    return R"({"objects": [{"template": "@)" + name + R"(", "name": "Thing"}]})";
}
} // namespace

TEST(PickupTemplates, CarryTheirTagATriggerFirstAndTheComponentReadOnContact)
{
    for (const TemplateCase& c : kTemplates)
    {
        SCOPED_TRACE(c.name);
        // A new scene for each row, so that Thing can only be the object of this row's template.
        PickupTestScene scene;
        ASSERT_TRUE(scene.Build(LevelWith(c.name)));
        scene.Steps(1);
        zr::GameObject& root = scene.Find("Thing");
        EXPECT_EQ(root.Tag(), c.tag);
        zr::Collider* first = root.GetComponent<zr::Collider>();
        // Fatal because the pointer is dereferenced next; a template without a collider therefore
        // ends the test and the rows after it are not run.
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->IsTrigger());
        EXPECT_TRUE(first->IsEnabled());
        EXPECT_TRUE(c.carries(root));
    }
}

TEST(PickupTemplates, EachWeaponBoxVariantGivesItsOwnKind)
{
    for (const auto& [name, kind] : kBoxKinds)
    {
        SCOPED_TRACE(name);
        PickupTestScene scene;
        ASSERT_TRUE(scene.Build(LevelWith(name)));
        // Read straight after Build with no frame stepped, so the kind has to come from the
        // template's data.
        EXPECT_EQ(scene.Get<WeaponBox>("Thing").Type, kind);
    }
}

// The component, the mesh trigger and the body are looked up on the child Bag, not on the root, so
// this template does not fit the root checks of kTemplates.
TEST(PickupTemplates, TheMoneyBagHangsKinematicInATriggerWithItsRope)
{
    PickupTestScene scene;
    ASSERT_TRUE(scene.Build(LevelWith("MoneyBag")));
    zr::GameObject& bag = scene.Find("Thing/Bag");
    EXPECT_NE(bag.GetComponent<MoneyBag>(), nullptr);
    EXPECT_FALSE(bag.CompareTag("Props"));
    EXPECT_TRUE(bag.GetComponent<zr::MeshCollider>()->IsTrigger());
    EXPECT_TRUE(bag.GetComponent<zr::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(bag.GetComponent<zr::Rigidbody>()->UseGravity());
    EXPECT_TRUE(scene.Find("Thing/Rope").ActiveSelf());
}
} // namespace game
