// Every reader of outside JSON reports a text that is not usable JSON (a number out of
// range, nesting past the limit) as its usual problem with file, line and column, and
// never throws or runs out of stack.
#include "TestComponents.h"

#include "engine/animation/detail/AnimatorControllerLoader.h"
#include "engine/core/Log.h"
#include "engine/input/PointerScript.h"
#include "engine/scene/AssetLinter.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/detail/ObjectParser.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace zr::test
{
namespace
{
namespace fs = std::filesystem;

// An assets folder of its own, with resources read from it for the test's length.
class ScratchAssets
{
public:
    // The asset root is static state shared with other tests, so the one in force is saved before
    // it is replaced. The folders are made up front because the linter reports a root that has
    // neither scenes/ nor templates/.
    ScratchAssets() : previousRoot_(Resources::AssetRoot())
    {
        for (const char* folder : {"scenes", "templates", "resources"})
            fs::create_directories(folder_.Path() / folder);
        Resources::SetAssetRoot(folder_.Path());
    }
    // Runs before the members are destroyed, so Resources has stopped pointing at the scratch
    // folder by the time folder_ goes.
    ~ScratchAssets() { Resources::SetAssetRoot(previousRoot_); }
    void Write(const std::string& file, const std::string& text) const { folder_.Write(file, text); }
    const fs::path& Root() const { return folder_.Path(); }

private:
    fs::path previousRoot_;
    ScratchFolder folder_;
};

// Each reader given `text`: every problem it reports, one a line.
using Reader = std::function<std::string(const ScratchAssets&, const std::string& text)>;

// The file text is searched for in the reported problems together with the expected place, so it
// must match the reader's wording exactly; the name only labels a failure.
struct NamedReader
{
    const char* name;
    const char* file; // how its problems name the file
    Reader read;
};

// Wraps readers with different interfaces into one signature, so the test can loop over them. The
// lint, template and resource entries write the text to disk first, the others pass it in memory.
// Each one except lint also expects its reader to refuse the text.
std::vector<NamedReader> Readers()
{
    return {
        {"scene", "scenes/Bad.json",
         [](const ScratchAssets& assets, const std::string& text) {
             ProblemList problems;
             EXPECT_FALSE(
                 SceneFile::FromText(text, "scenes/Bad.json", TemplateLibrary::Create(assets.Root()), problems));
             return problems.Text();
         }},
        {"lint", "scenes/Bad.json",
         [](const ScratchAssets& assets, const std::string& text) {
             assets.Write("scenes/Bad.json", text);
             return AssetLinter::LintDirectory(assets.Root()).problems.Text();
         }},
        {"template", "templates/Bad.json",
         [](const ScratchAssets& assets, const std::string& text) {
             assets.Write("templates/Bad.json", text);
             ProblemList problems;
             EXPECT_FALSE(TemplateLibrary::Create(assets.Root())->Load("Bad", problems));
             return problems.Text();
         }},
        {"resource", "resources/Bad.json",
         [](const ScratchAssets& assets, const std::string& text) {
             assets.Write("resources/Bad.json", text);
             // Resources reports to the log and not to a ProblemList, so the sink has to exist
             // before the load.
             MemoryLogSink log;
             EXPECT_FALSE(Resources::LoadJson("Bad"));
             std::string lines;
             for (const auto& line : log.lines)
                 lines += line.text + "\n";
             return lines;
         }},
        {"pointer script", "script.json",
         [](const ScratchAssets&, const std::string& text) {
             ProblemList problems;
             EXPECT_FALSE(PointerScript::ParseText(text, "script.json", problems));
             return problems.Text();
         }},
        {"animation controller", "controller.json",
         [](const ScratchAssets&, const std::string& text) {
             ProblemList problems;
             EXPECT_FALSE(AnimatorControllerLoader::ParseText(text, "controller.json", problems));
             return problems.Text();
         }},
    };
}

// Each step opens an object and a list, so the text is 2 * depth + 3 levels deep, counting the
// outer object, its list and the leaf. It is put together in loops, so the depth costs no stack
// here.
std::string NestedChildren(int depth)
{
    std::string text = "{\"objects\": [";
    for (int i = 0; i < depth; ++i)
        text += "{\"name\": \"N\", \"children\": [";
    text += "{\"name\": \"Leaf\"}";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

class OutsideJson : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestComponents(); }
};
} // namespace

TEST_F(OutsideJson, EveryReaderReportsItWithFileLineAndColumn)
{
    struct Case
    {
        std::string text;
        std::string problem;  // after the file's name
        bool settings = true; // settings (resources) read it too; else they judge it by field
    };
    for (const Case& c :
         {Case{"{\"objects\": [],\n \"speed\": 1e400}", ":2:11: invalid JSON: a number is out of range", false},
          Case{NestedChildren(10000), ":1:1715: nested deeper than 128 levels of lists and objects"},
          Case{std::string("{\"objects\": []}\0garbage", 23), ":1:16: invalid JSON: a NUL byte after the value"}})
        for (const NamedReader& reader : Readers())
        {
            if (!c.settings && std::string_view(reader.name) == "resource")
                continue;
            ScratchAssets assets;
            std::string problems = reader.read(assets, c.text);
            EXPECT_NE(problems.find(reader.file + c.problem), std::string::npos) << reader.name << ": " << problems;
        }
}

// A value quoted in a problem is cut short without walking all of it.
TEST(ShortJson, QuotesAHugeOrDeepValueBriefly)
{
    nlohmann::json deep = nlohmann::json::array();
    // Wraps the value from the inside out, moving it each time. After the loop it is 100001 arrays
    // deep, the innermost one empty.
    for (int i = 0; i < 100000; ++i)
    {
        nlohmann::json outer = nlohmann::json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    // 37 brackets and three dots make 40 characters.
    EXPECT_EQ(ShortJson(deep), std::string(37, '[') + "..."); // never copied: a copy recurses
    struct Case
    {
        nlohmann::json value;
        std::string quoted;
    };
    // The long string is cut to the same 40 characters: the opening quote, 36 letters and the
    // dots, with no closing quote. The second value takes 26 characters and so appears whole.
    for (const Case& c : {Case{nlohmann::json(std::string(1000000, 'a')), "\"" + std::string(36, 'a') + "..."},
                          Case{nlohmann::json{{"a", {1, 2.5, "x"}}, {"b", nullptr}}, R"({"a":[1,2.5,"x"],"b":null})"},
                          Case{nlohmann::json::object(), "{}"}})
        EXPECT_EQ(ShortJson(c.value), c.quoted);
}
} // namespace zr::test
