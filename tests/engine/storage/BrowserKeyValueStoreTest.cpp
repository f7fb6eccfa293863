// The browser's progress store over a stand-in for the page's storage: each key is read
// on its own, only an item that is not a JSON object is damage (kept aside without ever
// overwriting an earlier copy), and a storage that refuses writes plays on with what it
// read while the stored item stays as it was.
#include "engine/storage/BrowserKeyValueStore.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace
{
using zr::BrowserKeyValueStore;

// localStorage as a map; `refuseWrites` answers every write as a full quota does.
struct FakeStorage
{
    std::map<std::string, std::string> items;
    bool refuseWrites = false;
    int writes = 0;

    // Hands the store its read, write and remove functions, in that order. All three capture this,
    // so the fake has to outlive the store opened on it; each test declares it first, and locals
    // are destroyed in reverse order.
    BrowserKeyValueStore::Items Items()
    {
        return {[this](const std::string& key) -> std::optional<std::string> {
                    auto found = items.find(key);
                    return found != items.end() ? std::optional(found->second) : std::nullopt;
                },
                [this](const std::string& key, const std::string& value) -> zr::Status {
                    // The refusal comes before the map is touched, so a failed write leaves the
                    // old item whole.
                    if (refuseWrites)
                        return zr::Status::Failure("QuotaExceededError: the quota has been exceeded");
                    ++writes;
                    items[key] = value;
                    return zr::Done{};
                },
                [this](const std::string& key) {
                    // Removal is ignored as well while writes are refused, so with that flag on
                    // nothing the store calls can change the items.
                    if (!refuseWrites)
                        items.erase(key);
                }};
    }
    // A missing item or one that is not JSON throws here, so a test that expects a saved item
    // fails instead of comparing with nothing.
    nlohmann::json Stored() const { return nlohmann::json::parse(items.at(BrowserKeyValueStore::kItem)); }
};

// Counts the lines instead of asking whether there is one, so a test can tell a message said once
// from a repeated one.
size_t LinesWith(const zr::MemoryLogSink& log, const std::string& fragment)
{
    size_t count = 0;
    for (const auto& line : log.lines)
        count += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}
} // namespace

TEST(BrowserKeyValueStoreTest, AStorageThatRefusesWritesPlaysFromWhatItReadAndLeavesTheItemAsItWas)
{
    const std::string saved = R"({"Level":7,"Money":120})";
    FakeStorage storage;
    storage.items[BrowserKeyValueStore::kItem] = saved;
    storage.refuseWrites = true;
    // The sink has to exist before Open, since the lines logged while opening are among those
    // counted below.
    zr::MemoryLogSink log;
    auto store = BrowserKeyValueStore::Open(storage.Items());
    EXPECT_FALSE(store->Persistent());
    EXPECT_EQ(store->Get("Level"), 7);
    EXPECT_EQ(store->Get("Money"), 120);

    store->SetAll({{"Level", 8}, {"Money", 150}}); // a win
    store->SetAll({{"Level", 9}, {"Money", 170}});
    EXPECT_EQ(store->Get("Level"), 9) << "the session plays on from memory";
    EXPECT_EQ(store->Get("Money"), 170);
    // Compared as text, so even a rewrite with equal values but other spacing would show.
    EXPECT_EQ(storage.items.at(BrowserKeyValueStore::kItem), saved);
    EXPECT_EQ(storage.items.size(), 1u);
    EXPECT_EQ(LinesWith(log, "keeps its progress in memory only"), 1u) << "said once";
}

TEST(BrowserKeyValueStoreTest, EachKeyIsReadOnItsOwnAndOddValuesAndUnknownKeysStayInTheItem)
{
    struct Case
    {
        const char* name;
        const char* stored;
        // Empty means the key must read as absent: Has is false and Get gives 0.
        std::optional<int32_t> level;
        std::optional<int32_t> money;
        // One line is expected however many entries are odd: the last case has two, a null and a
        // list.
        bool saysOdd;
    };
    // A number counts when it is whole and fits int32_t, so 50.0 reads as 50 while 50.5 is absent.
    // 4294967296 is 2 to the power of 32, whose low 32 bits are all zero; simply cutting it down
    // would give a stored 0. In the case with Skin both known keys are read and the line is logged
    // all the same.
    const Case cases[] = {
        {"integers", R"({"Level":3,"Money":50})", 3, 50, false},
        {"a whole-number float", R"({"Level":3,"Money":50.0})", 3, 50, false},
        {"an extra key", R"({"Level":3,"Money":50,"Skin":"red"})", 3, 50, true},
        {"a fraction", R"({"Level":3,"Money":50.5})", 3, std::nullopt, true},
        {"a text", R"({"Level":"3","Money":50})", std::nullopt, 50, true},
        {"beyond 32 bits", R"({"Level":3,"Money":4294967296})", 3, std::nullopt, true},
        {"null and a list", R"({"Level":null,"Money":[1]})", std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeStorage storage;
        storage.items[BrowserKeyValueStore::kItem] = c.stored;
        zr::MemoryLogSink log;
        auto store = BrowserKeyValueStore::Open(storage.Items());
        EXPECT_TRUE(store->Persistent());
        EXPECT_EQ(store->Has("Level"), c.level.has_value());
        EXPECT_EQ(store->Get("Level"), c.level.value_or(0));
        EXPECT_EQ(store->Has("Money"), c.money.has_value());
        EXPECT_EQ(store->Get("Money"), c.money.value_or(0));
        EXPECT_EQ(LinesWith(log, "read as absent"), c.saysOdd ? 1u : 0u);
        EXPECT_FALSE(storage.items.count(BrowserKeyValueStore::kDamagedItem)) << "no damage";

        const nlohmann::json before = nlohmann::json::parse(c.stored);
        // Saving an unrelated key makes the store write the item again, which is the moment an
        // entry it could not read might get lost.
        ASSERT_TRUE(store->SetAll({{"Vibrate", 1}}));
        nlohmann::json after = storage.Stored();
        EXPECT_EQ(after["Vibrate"], 1);
        after.erase("Vibrate");
        // nlohmann::json compares numbers by value, so 50.0 coming back as 50 would still pass.
        EXPECT_EQ(after, before) << "every other entry stays as it was";
    }
}

TEST(BrowserKeyValueStoreTest, AnItemThatIsNotAnObjectIsDamageKeptAsideWithoutOverwritingAnEarlierCopy)
{
    FakeStorage storage;
    storage.items[BrowserKeyValueStore::kDamagedItem] = "the first damage";
    // The last two parse as JSON but are a list and a text, which is damage too. The storage is
    // shared by all rounds, so each round finds one more name taken: .2, then .3, then .4.
    for (const char* damage : {"not json", R"([1,2])", R"("Level")"})
    {
        SCOPED_TRACE(damage);
        storage.items[BrowserKeyValueStore::kItem] = damage;
        zr::MemoryLogSink log;
        auto store = BrowserKeyValueStore::Open(storage.Items());
        EXPECT_FALSE(store->Has("Level"));
        EXPECT_FALSE(storage.items.count(BrowserKeyValueStore::kItem)) << "replaced";
        EXPECT_EQ(LinesWith(log, "is not a JSON object"), 1u);
    }
    const std::string damaged = BrowserKeyValueStore::kDamagedItem;
    EXPECT_EQ(storage.items.at(damaged), "the first damage");
    EXPECT_EQ(storage.items.at(damaged + ".2"), "not json");
    EXPECT_EQ(storage.items.at(damaged + ".3"), "[1,2]");
    EXPECT_EQ(storage.items.at(damaged + ".4"), "\"Level\"");
}

TEST(BrowserKeyValueStoreTest, DamageInAStorageThatRefusesWritesStaysWhereItIs)
{
    FakeStorage storage;
    storage.items[BrowserKeyValueStore::kItem] = "not json";
    storage.refuseWrites = true;
    zr::MemoryLogSink log;
    auto store = BrowserKeyValueStore::Open(storage.Items());
    EXPECT_FALSE(store->Has("Level"));
    // No copy could be put aside, so this save must not replace the only one there is.
    store->SetAll({{"Level", 1}});
    EXPECT_EQ(storage.items.at(BrowserKeyValueStore::kItem), "not json");
    EXPECT_EQ(storage.items.size(), 1u);
}
