// This file's EM_JS blocks hold JavaScript, which the C++ layout would break.
// clang-format off

#include "engine/storage/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace
{
// Each returns a malloc'd text (or null) that the caller frees.
EM_JS(char*, zr_storage_read, (const char* key), {
    try
    {
        // getItem answers null only for an absent key, so a stored empty text still reaches Take
        // as an allocated string and reads as present.
        var value = window.localStorage.getItem(UTF8ToString(key));
        return value === null ? 0 : allocateUTF8(value);
    }
    catch (e)
    {
        return 0;
    }
});

// The null is the good answer here, the reverse of the read: no text means the item was stored,
// and a text is the reason it was not.
EM_JS(char*, zr_storage_write, (const char* key, const char* value), {
    try
    {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    }
    catch (e)
    {
        // An error object with a name gives "name: message"; anything else thrown is turned into
        // text as it is, so a refusal never comes back as null.
        return allocateUTF8(String(e && e.name ? e.name + ": " + e.message : e));
    }
});

EM_JS(void, zr_storage_remove, (const char* key), {
    try
    {
        window.localStorage.removeItem(UTF8ToString(key));
    }
    catch (e)
    {
    }
});

// Takes ownership of the text: it is copied and then released with free, which matches the malloc
// behind allocateUTF8, so the pointer is dead after this call.
std::optional<std::string> Take(char* text)
{
    if (text == nullptr)
        return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}
} // namespace

namespace zr
{
std::optional<std::string> BrowserStorage::Read(const std::string& key) { return Take(zr_storage_read(key.c_str())); }

Status BrowserStorage::Write(const std::string& key, const std::string& value)
{
    std::optional<std::string> refusal = Take(zr_storage_write(key.c_str(), value.c_str()));
    if (refusal)
        return Status::Failure(*refusal);
    return Done{};
}

void BrowserStorage::Remove(const std::string& key) { zr_storage_remove(key.c_str()); }

BrowserKeyValueStore::Items BrowserStorage::Items()
{
    return {&BrowserStorage::Read, &BrowserStorage::Write, &BrowserStorage::Remove};
}
} // namespace zr
