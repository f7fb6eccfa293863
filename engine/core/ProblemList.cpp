/*
 * Gives each problem a one-line text and uses that text as its identity, so a problem that prints
 * like an earlier one is dropped and the rest keep the order they came in.
 */
#include "engine/core/ProblemList.h"

#include "engine/core/Log.h"

namespace zr
{
std::string Problem::Text() const
{
    std::string text = file;
    if (line > 0)
        text += ":" + std::to_string(line) + ":" + std::to_string(column);
    for (const std::string* part : {&object, &field, &message})
        if (!part->empty())
            text += (text.empty() ? "" : ": ") + *part;
    return text;
}

void ProblemList::Add(Problem problem)
{
    if (seen_.insert(problem.Text()).second)
        problems_.push_back(std::move(problem));
}

void ProblemList::Add(const ProblemList& other)
{
    for (const Problem& problem : other.problems_)
        Add(problem);
}

std::vector<std::string> ProblemList::Texts() const
{
    std::vector<std::string> texts;
    for (const Problem& problem : problems_)
        texts.push_back(problem.Text());
    return texts;
}

void ProblemList::LogErrors(std::string_view prefix) const
{
    for (const Problem& problem : problems_)
        Log::Error(std::string(prefix) + problem.Text());
}

std::string ProblemList::Text() const
{
    std::string text;
    for (const Problem& problem : problems_)
        text += problem.Text() + "\n";
    return text;
}
} // namespace zr
