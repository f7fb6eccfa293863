// FarToNearOrder: sorts a frame's blended items by distance from the eye, farthest
// first, exactly as a stable sort would (items at the same distance keep their list
// order), but with storage it keeps: each distance is computed once, the keys (distance,
// then place in the list) are sorted in one kept buffer and the order is applied in
// place, so a steady frame allocates nothing. A NaN distance counts as the farthest, so
// the keys always have an order.
#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace zr
{
class FarToNearOrder
{
public:
    // `centre(item)` is the point whose distance from `eye` orders the item.
    template <class T, class Centre>
    void Sort(std::vector<T>& items, const glm::vec3& eye, Centre centre)
    {
        keys_.clear();
        if (keys_.capacity() < items.capacity())
            keys_.reserve(items.capacity()); // grows only when the items' list did
        for (size_t i = 0; i < items.size(); ++i)
        {
            glm::vec3 d = centre(items[i]) - eye;
            float distance2 = glm::dot(d, d);
            keys_.push_back({std::isnan(distance2) ? INFINITY : distance2, uint32_t(i)});
        }
        SortKeys();
        Permute(items);
    }

private:
    struct Key
    {
        float distance2;
        uint32_t index; // the item's place before sorting
    };
    void SortKeys();

    // Place i receives the item keys_[i] names; each cycle of moves is followed once.
    template <class T>
    void Permute(std::vector<T>& items)
    {
        for (uint32_t i = 0; i < uint32_t(keys_.size()); ++i)
        {
            if (keys_[i].index == i)
                continue;
            T held = std::move(items[i]);
            uint32_t at = i;
            for (uint32_t from = keys_[at].index; from != i; from = keys_[at].index)
            {
                items[at] = std::move(items[from]);
                keys_[at].index = at;
                at = from;
            }
            items[at] = std::move(held);
            keys_[at].index = at;
        }
    }

    std::vector<Key> keys_;
};
} // namespace zr
