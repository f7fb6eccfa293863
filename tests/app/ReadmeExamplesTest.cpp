// Every `ziprun ...` line in the README's shell examples runs as written from the project
// folder: the files it names exist and it exits as its comment promises (the example
// that shows lint's problems exits 1, every other 0). The run happens in a scratch folder
// that sees the project's docs/, with /tmp/try and the default data folder inside it.
#include "ZiprunProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using apptest::Quoted;
using apptest::Scratch;

const std::filesystem::path kProject = std::filesystem::path(ZIPRUN_ASSET_DIR).parent_path();

// The example lines of the README's ```sh blocks that call ziprun, comments cut off.
std::vector<std::string> ReadmeExamples()
{
    std::ifstream readme(kProject / "README.md");
    std::vector<std::string> examples;
    bool inShell = false;
    for (std::string line; std::getline(readme, line);)
    {
        if (line.starts_with("```"))
            inShell = line == "```sh";
        else if (inShell && line.starts_with("ziprun "))
            examples.push_back(line.substr(0, line.find(" #")));
    }
    return examples;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

TEST(ReadmeExamplesTest, EveryExampleRunsAsWritten)
{
    Scratch scratch;
    std::filesystem::create_directory_symlink(kProject / "docs", scratch / "docs");
    std::vector<std::string> examples = ReadmeExamples();
    ASSERT_FALSE(examples.empty()) << "the README shows how ziprun is called";
    std::string environment =
        "cd " + Quoted(scratch.Root().string()) +
        " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ZIPRUN_ADVERTISING_ID HOME=" +
        Quoted((scratch / "home").string()) + " XDG_DATA_HOME=" + Quoted((scratch / "xdg").string());
    for (const std::string& example : examples)
    {
        SCOPED_TRACE(example);
        std::string arguments = example.substr(std::string("ziprun ").size());
        ReplaceAll(arguments, "/tmp/try", (scratch / "try").string());
        apptest::ProcessResult result = apptest::RunZiprun(scratch, arguments, environment);
        bool showsProblems = example.starts_with("ziprun lint") && example.find("broken") != std::string::npos;
        EXPECT_EQ(result.exitCode, showsProblems ? 1 : 0) << result.out << result.err;
        EXPECT_EQ(result.err.find("cannot"), std::string::npos) << result.err;
    }
}
} // namespace
