// ListRoom: room made ahead in a list that something will join later (a component that
// joins a system's list when it first wakes), so that the join takes nothing from the
// heap. Growth is geometric, so making room one entry at a time through a load costs a
// few allocations, all in that load.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zr
{
template <class T>
void MakeRoom(std::vector<T>& list, size_t entries)
{
    if (entries > list.capacity())
        list.reserve(std::max(entries, 2 * list.capacity()));
}
} // namespace zr
