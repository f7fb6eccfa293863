/*
 * Checks and copies single fields of a JSON object into variables that already hold their
 * defaults. Each reading method looks its field up with Find, leaves the variable alone when the
 * field is absent, and sends a bad value to Problem. Problem alone decides whether that value also
 * turns Ok false, so callers read all fields first and ask Ok once at the end.
 */
#include "services/JsonFieldReader.h"

#include <cmath>

namespace services
{
// The JSON object and the problem list are held by reference and must outlive the reader.
JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string where, zr::ProblemList& problems,
                                 OnProblem onProblem)
    : object_(object), where_(std::move(where)), problems_(problems), onProblem_(onProblem), ok_(object.is_object())
{
    if (!ok_)
        problems_.Add({where_, {}, {}, "must be an object"});
}

const nlohmann::json* JsonFieldReader::Find(std::string_view field) const
{
    if (!object_.is_object())
        return nullptr;
    auto it = object_.find(field);
    // A field that is present with the value null is still found, so the typed readers report it
    // as a wrong type instead of treating it as left out.
    return it != object_.end() ? &*it : nullptr;
}

void JsonFieldReader::Problem(std::string_view field, std::string_view expected)
{
    std::string message = "field \"" + std::string(field) + "\" must be " + std::string(expected);
    if (onProblem_ == OnProblem::KeepDefault)
    {
        problems_.Add({where_, {}, {}, message + "; it keeps its default"});
        return;
    }
    problems_.Add({where_, {}, {}, std::move(message)});
    ok_ = false;
}

void JsonFieldReader::Text(std::string_view field, std::string& out)
{
    if (const nlohmann::json* value = Find(field))
        value->is_string() ? void(out = value->get<std::string>()) : Problem(field, "a text");
}

void JsonFieldReader::Flag(std::string_view field, bool& out)
{
    if (const nlohmann::json* value = Find(field))
        value->is_boolean() ? void(out = value->get<bool>()) : Problem(field, "true or false");
}

void JsonFieldReader::Number(std::string_view field, double& out)
{
    const nlohmann::json* value = Find(field);
    if (value == nullptr)
        return;
    if (!value->is_number())
        Problem(field, "a number");
    else if (!std::isfinite(value->get<double>())) // beyond double range in the file
        Problem(field, "a number within the range of a double");
    else
        out = value->get<double>();
}

void JsonFieldReader::Number(std::string_view field, float& out)
{
    // Starting from the current value means that an absent or refused field converts back to
    // exactly the same float.
    double wide = out;
    Number(field, wide);
    out = float(wide);
}

void JsonFieldReader::Number(std::string_view field, double& out, double min, double max)
{
    const nlohmann::json* value = Find(field);
    if (value == nullptr)
        return;
    // Both bounds are inclusive, and whole numbers count as numbers here.
    if (value->is_number() && value->get<double>() >= min && value->get<double>() <= max)
        out = value->get<double>();
    else
        Problem(field, "a number from " + std::to_string(min) + " to " + std::to_string(max));
}

void JsonFieldReader::Integer(std::string_view field, int& out, int min, int max)
{
    const nlohmann::json* value = Find(field);
    if (value == nullptr)
        return;
    // Compared as 64-bit before narrowing, so 4294967297 is refused instead of possibly wrapping
    // to 1. A value written as 3.0 is a floating-point number in JSON and is refused too.
    if (value->is_number_integer() && value->get<int64_t>() >= min && value->get<int64_t>() <= max)
        out = value->get<int>();
    else
        Problem(field, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
}
} // namespace services
