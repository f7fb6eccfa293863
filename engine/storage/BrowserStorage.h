// BrowserStorage: the page origin's localStorage, as texts by key. A write is durable
// once it returns: localStorage writes are synchronous and survive reloads and a closed
// tab. Every call catches what the browser throws (private mode, a full quota, storage
// switched off) and answers it as a refusal with the browser's reason.
#pragma once

#include "engine/core/Result.h"
#include "engine/storage/BrowserKeyValueStore.h"

#include <optional>
#include <string>

namespace zr
{
class BrowserStorage
{
public:
    // nullopt when the key is absent or storage cannot be read.
    static std::optional<std::string> Read(const std::string& key);
    // Fails with the browser's reason when it refuses the write.
    static Status Write(const std::string& key, const std::string& value);
    static void Remove(const std::string& key);
    // The three above, for the progress store.
    static BrowserKeyValueStore::Items Items();
};
} // namespace zr
