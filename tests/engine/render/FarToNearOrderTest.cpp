// FarToNearOrder puts blended items in exactly the order a stable sort by distance
// (farthest first) gives, ties kept in list order, for lists of every shape.
#include "engine/render/FarToNearOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zr
{
namespace
{
struct Item
{
    glm::vec3 position;
    int id;
};

std::vector<int> Ids(const std::vector<Item>& items)
{
    std::vector<int> ids;
    for (const Item& item : items)
        ids.push_back(item.id);
    return ids;
}

std::vector<Item> Items(const std::vector<glm::vec3>& positions)
{
    std::vector<Item> items;
    for (const glm::vec3& p : positions)
        items.push_back({p, int(items.size())});
    return items;
}

TEST(FarToNearOrderTest, GivesTheStableSortsOrder)
{
    const glm::vec3 eye{1, 2, -3};
    std::vector<glm::vec3> scattered; // 97 points on 13 shells: many ties, in mixed order
    for (int i = 0; i < 97; ++i)
        scattered.push_back(eye + glm::vec3(float((i * 7) % 13), 0, 0) * (i % 2 == 0 ? 1.0f : -1.0f));
    std::vector<glm::vec3> nearToFar, farToNear;
    for (int i = 0; i < 20; ++i)
    {
        nearToFar.push_back(eye + glm::vec3(0, 0, float(i)));
        farToNear.push_back(eye + glm::vec3(0, 0, float(20 - i)));
    }
    const std::vector<std::vector<glm::vec3>> cases = {
        {}, {eye}, {eye + glm::vec3(1), eye - glm::vec3(1), eye + glm::vec3(-1, 1, 1)}, scattered, nearToFar, farToNear,
    };
    FarToNearOrder order; // one order for every case, as the renderer keeps it between frames
    for (const std::vector<glm::vec3>& positions : cases)
    {
        SCOPED_TRACE(positions.size());
        std::vector<Item> expected = Items(positions);
        std::stable_sort(expected.begin(), expected.end(), [&](const Item& a, const Item& b) {
            glm::vec3 da = a.position - eye, db = b.position - eye;
            return glm::dot(da, da) > glm::dot(db, db);
        });
        std::vector<Item> sorted = Items(positions);
        order.Sort(sorted, eye, [](const Item& item) { return item.position; });
        EXPECT_EQ(Ids(sorted), Ids(expected));
    }
}
} // namespace
} // namespace zr
