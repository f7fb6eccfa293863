// ListRoom: room made ahead in a list for entries that will join it later (components that
// join a system's list when they first wake or are enabled), so that the joins take
// nothing from the heap. It counts the entries built and not yet joined since the last
// unload; growth is geometric, so making room one entry at a time through a load costs a
// few allocations, all in that load.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zr
{
class ListRoom
{
public:
    // One more entry was built that will join `list`, which holds `joined` entries now:
    // room for them and every awaited one, `slotsPerEntry` slots each.
    template <class T>
    void Expect(std::vector<T>& list, size_t joined, size_t slotsPerEntry = 1)
    {
        size_t entries = slotsPerEntry * (joined + ++awaited_);
        if (entries > list.capacity())
            list.reserve(std::max(entries, 2 * list.capacity()));
    }
    // An entry joined (an awaited one, or one added after the load).
    void Joined() { awaited_ -= awaited_ > 0 ? 1 : 0; }
    // The scene's objects were released: nothing built is awaited any more.
    void Forget() { awaited_ = 0; }

private:
    size_t awaited_ = 0;
};
} // namespace zr
