// Runs the built ziprun executable as a user would, for the tests of its command line:
// arguments and environment as given, stdout and stderr captured, the exit code kept.
// Each test works in a scratch folder of its own (per process), removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace apptest
{
struct ProcessResult
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

inline std::string Fixture(const std::string& name) { return std::string(ZIPRUN_TEST_FIXTURES) + "/" + name; }

class Scratch
{
public:
    Scratch()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name)
            if (c == '/')
                c = '-';
        // The process id keeps two test runs at once (two checkouts on one machine) apart.
        root_ = std::filesystem::path(::testing::TempDir()) / ("ziprun-app-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~Scratch() { std::filesystem::remove_all(root_); }

    std::filesystem::path operator/(const std::string& name) const { return root_ / name; }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

// `environment` is a prefix such as "env -u DISPLAY HOME=/tmp/x"; arguments are shell words.
// A run that may open a window keeps a sanitizer build's leak check off: Mesa's driver
// unloads at SDL_Quit and takes its allocations' records with it, so they cannot be named.
inline ProcessResult RunProgram(const Scratch& scratch, const std::string& program, const std::string& arguments,
                                const std::string& environment = "")
{
    std::filesystem::path errFile = scratch / "stderr.txt";
    std::string leaks = arguments.find("--window") != std::string::npos ? "ASAN_OPTIONS=detect_leaks=0 " : "";
    std::string command =
        leaks + environment + " " + Quoted(program) + " " + arguments + " 2>" + Quoted(errFile.string());
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        result.out.append(buffer, n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadFile(errFile);
    return result;
}

inline ProcessResult RunZiprun(const Scratch& scratch, const std::string& arguments,
                               const std::string& environment = "")
{
    return RunProgram(scratch, ZIPRUN_EXE, arguments, environment);
}
} // namespace apptest
