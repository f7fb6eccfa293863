// JsonFieldReader: reads the fields of one settings object at the boundary. A field that
// is left out keeps the value it had; a field of the wrong type is added to the caller's
// ProblemList naming the file and field. By default it marks the whole read as refused, so a caller
// never acts on half-read settings; a reader made with KeepDefault refuses only that
// field, which keeps the value it had, and the rest of the object still counts. Unknown
// fields are ignored.
#pragma once

#include "engine/core/ProblemList.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace services
{
class JsonFieldReader
{
public:
    enum class OnProblem
    {
        RefuseAll,
        KeepDefault
    };

    // `where` names the file (and the object inside it) in each problem. Either way a value
    // that is not an object is refused as a whole.
    JsonFieldReader(const nlohmann::json& object, std::string where, zr::ProblemList& problems,
                    OnProblem onProblem = OnProblem::RefuseAll);

    bool Ok() const { return ok_; }
    const std::string& Where() const { return where_; }
    const nlohmann::json* Find(std::string_view field) const;

    void Text(std::string_view field, std::string& out);
    void Flag(std::string_view field, bool& out);
    void Number(std::string_view field, float& out);
    void Number(std::string_view field, double& out);
    // A number within [min, max].
    void Number(std::string_view field, double& out, double min, double max);
    void Integer(std::string_view field, int& out, int min, int max);
    void Problem(std::string_view field, std::string_view expected);

private:
    const nlohmann::json& object_;
    std::string where_;
    zr::ProblemList& problems_;
    OnProblem onProblem_;
    bool ok_;
};
} // namespace services
