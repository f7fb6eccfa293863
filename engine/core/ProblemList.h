// ProblemList: everything wrong with a set of files read from outside (assets, settings
// resources, input scripts), collected before anything is built so that a designer sees
// every problem at once. Each problem names its file as shown to the user (an asset
// relative to the assets folder), the place inside the file, the field, and what was
// expected. The same problem is kept once, in the order found.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zr
{
struct Problem
{
    std::string file;   // empty when a name is refused before it names any file
    std::string object; // "Root/Child", or empty for the file as a whole
    std::string field;  // "Enemy._health", "position", or empty
    std::string message;
    int line = 0; // 1-based, only for JSON syntax errors
    int column = 0;

    // "file[:line:column]: object: field: message", leaving out the empty parts.
    std::string Text() const;
};

class ProblemList
{
public:
    void Add(Problem problem);
    void Add(const ProblemList& other);
    bool Empty() const { return problems_.empty(); }
    size_t Size() const { return problems_.size(); }
    const std::vector<Problem>& All() const { return problems_; }
    // One problem per line.
    std::string Text() const;
    // Each problem's text, in order.
    std::vector<std::string> Texts() const;
    // Each problem as one error line of the log, `prefix` before its text.
    void LogErrors(std::string_view prefix = {}) const;

private:
    std::vector<Problem> problems_;
    std::unordered_set<std::string> seen_;
};
} // namespace zr
