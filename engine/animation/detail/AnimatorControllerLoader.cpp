/*
 * Turns a JSON document into an AnimatorController, or into a null reference plus a list of what
 * is wrong with it. The text and file entry points only obtain the document and hand it to Parse,
 * which runs one Reader over it: parameters and states first, then the entry and the transitions,
 * which look names up in those two lists. Reader methods report through Problem, which also sets
 * the flag that makes Parse refuse the result, then carry on with a fallback or drop the broken
 * part. An empty optional from a reader method means its problem is already reported, so callers
 * add none of their own.
 */
#include "engine/animation/detail/AnimatorControllerLoader.h"

#include "engine/core/JsonFile.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string_view>

namespace zr
{
namespace
{
using Json = nlohmann::json;

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Stream output drops trailing zeros, so a message shows 0.5 where std::to_string would show
// 0.500000.
std::string NumberText(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The text at `key`, or "" when it is missing or not a text (callers then report it).
std::string TextAt(const Json& v, const char* key)
{
    // Indexing a const Json with a key it lacks is undefined, so contains() comes first, here and
    // in the other readers. contains() is also false when v is not an object.
    return v.contains(key) && v[key].is_string() ? v[key].get<std::string>() : std::string();
}

// Whole numbers count as numbers too: [0, 1, 0] passes, while [0, 1] and [0, 1, "0"] do not.
bool IsVector3(const Json& v)
{
    return v.is_array() && v.size() == 3 &&
           std::all_of(v.begin(), v.end(), [](const Json& x) { return x.is_number(); });
}

// Collects problems while reading one document; every reader returns what it could read
// so that later checks (transitions naming states) still run and report.
class Reader
{
public:
    Reader(std::string source, ProblemList& problems) : source_(std::move(source)), problems_(problems) {}

    // True once any problem was reported: the controller is then refused.
    bool Refused() const { return refused_; }

    // `where` is the place inside the document, or empty for the document as a whole.
    void Problem(const std::string& where, const std::string& what)
    {
        problems_.Add({source_, where, {}, what});
        // Refusal is tracked here and not by looking at problems_, because the caller's list may
        // already hold entries from elsewhere that say nothing about this document.
        refused_ = true;
    }

    // False only when v is not an object, which leaves nothing to read. An unknown key is reported
    // but still gives true, so the caller goes on to check the known keys. A "comment" key is
    // accepted in every object read through here.
    bool Object(const Json& v, const std::string& where, std::initializer_list<std::string_view> known)
    {
        if (!v.is_object())
        {
            Problem(where, "expected an object");
            return false;
        }
        for (const auto& [key, value] : v.items())
            if (key != "comment" && std::find(known.begin(), known.end(), key) == known.end())
                Problem(where, "unknown key " + Quote(key));
        return true;
    }

    std::optional<std::string> Name(const Json& v, const std::string& where)
    {
        if (!v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty())
        {
            Problem(where, "\"name\" expected a non-empty text");
            return std::nullopt;
        }
        return v["name"].get<std::string>();
    }

    std::vector<AnimatorParameter> Parameters(const Json& document);
    std::vector<AnimatorState> States(const Json& document);
    int Entry(const Json& document, const std::vector<AnimatorState>& states);
    std::vector<AnimatorTransition> Transitions(const Json& document, const std::vector<AnimatorState>& states,
                                                const std::vector<AnimatorParameter>& parameters);

private:
    std::optional<AnimatorParameter> Parameter(const Json& v, const std::string& where);
    std::optional<AnimatorState> State(const Json& v, const std::string& where);
    std::optional<Interpolation> InterpolationOf(const Json& v, const std::string& where, Interpolation fallback);
    std::optional<AnimationTrack> Track(const Json& v, const std::string& where, Interpolation fallback);
    std::optional<AnimatedProperty> Property(const Json& v, const std::string& where);
    bool Keys(const Json& v, const std::string& where, AnimationTrack& track);
    std::optional<AnimationKey> Key(const Json& k, const std::string& where, const AnimationTrack& track);
    float Length(const Json& v, const std::string& where, const std::vector<AnimationTrack>& tracks);
    std::optional<AnimatorTransition> Transition(const Json& v, const std::string& where,
                                                 const std::vector<AnimatorState>& states,
                                                 const std::vector<AnimatorParameter>& parameters);
    std::optional<int> StateIndex(const Json& v, const char* key, const std::string& where,
                                  const std::vector<AnimatorState>& states, bool allowAny);
    bool Conditions(const Json& v, const std::string& where, const std::vector<AnimatorParameter>& parameters,
                    std::vector<AnimatorCondition>& out);
    std::optional<AnimatorCondition> Condition(const Json& v, const std::string& where,
                                               const std::vector<AnimatorParameter>& parameters);
    std::optional<ConditionOp> Op(const std::string& op, const AnimatorParameter& parameter, const std::string& where);

    std::string source_;
    // Borrowed from the caller, so the list must outlive the Reader.
    ProblemList& problems_;
    bool refused_ = false;
};

// A missing list is fine and means no parameters. Conditions store a position in the returned
// vector; dropping an element shifts the later ones, but each drop comes with a problem, so a
// controller that gets built has the same numbering as its file.
std::vector<AnimatorParameter> Reader::Parameters(const Json& document)
{
    std::vector<AnimatorParameter> parameters;
    if (!document.contains("parameters"))
        return parameters;
    const Json& list = document["parameters"];
    if (!list.is_array())
    {
        Problem("\"parameters\"", "expected a list of parameters");
        return parameters;
    }
    for (size_t i = 0; i < list.size(); ++i)
    {
        std::string where = "parameter " + std::to_string(i);
        auto parameter = Parameter(list[i], where);
        if (!parameter)
            continue;
        // Conditions find a parameter by name, so names have to be unique. The first one is kept
        // and the later one reported.
        bool duplicate = std::any_of(parameters.begin(), parameters.end(),
                                     [&](const AnimatorParameter& p) { return p.name == parameter->name; });
        if (duplicate)
            Problem(where, "a second parameter named " + Quote(parameter->name));
        else
            parameters.push_back(*parameter);
    }
    return parameters;
}

std::optional<AnimatorParameter> Reader::Parameter(const Json& v, const std::string& where)
{
    if (!Object(v, where, {"name", "type", "default"}))
        return std::nullopt;
    auto name = Name(v, where);
    // Adds the name to the place once it is known, as in: parameter 2 ("Grip"). Without a name the
    // number alone has to do.
    std::string here = name ? where + " (" + Quote(*name) + ")" : where;
    std::string type = TextAt(v, "type");
    if (type != "int" && type != "bool")
    {
        Problem(here, "\"type\" expected \"int\" or \"bool\"");
        return std::nullopt;
    }
    // A missing name is replaced by "" for now so that the default below is still checked; the
    // parameter is dropped at the end.
    AnimatorParameter parameter{name.value_or(""), type == "int" ? ParameterType::Int : ParameterType::Bool, 0};
    if (v.contains("default"))
    {
        const Json& d = v["default"];
        // The JSON type must match exactly: for an int, 3 fits but 3.0 does not, and for a bool, 1
        // does not stand for true. A bool default is stored as 0 or 1 in the same integer field,
        // and a parameter without a default starts from 0.
        bool fits = parameter.type == ParameterType::Int ? d.is_number_integer() : d.is_boolean();
        if (!fits)
            Problem(here, std::string("\"default\" expected ") +
                              (parameter.type == ParameterType::Int ? "a whole number" : "true or false"));
        else
            parameter.defaultValue = parameter.type == ParameterType::Int ? d.get<int32_t>() : int32_t(d.get<bool>());
    }
    if (!name)
        return std::nullopt;
    return parameter;
}

// Unlike parameters, states are required: the entry index has to point at one. The returned
// positions are the indices that Entry and StateIndex hand out.
std::vector<AnimatorState> Reader::States(const Json& document)
{
    std::vector<AnimatorState> states;
    if (!document.contains("states") || !document["states"].is_array() || document["states"].empty())
    {
        Problem("\"states\"", "expected a list of at least one state");
        return states;
    }
    const Json& list = document["states"];
    for (size_t i = 0; i < list.size(); ++i)
    {
        auto state = State(list[i], "state " + std::to_string(i));
        if (!state)
            continue;
        // Transitions and the entry name their states, so a second state of the same name could
        // not be told from the first.
        bool duplicate =
            std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == state->name; });
        if (duplicate)
            Problem("state " + Quote(state->name), "a second state of that name");
        else
            states.push_back(std::move(*state));
    }
    return states;
}

std::optional<AnimatorState> Reader::State(const Json& v, const std::string& where)
{
    if (!Object(v, where, {"name", "loop", "interpolation", "length", "tracks"}))
        return std::nullopt;
    auto name = Name(v, where);
    std::string here = name ? "state " + Quote(*name) : where;
    // StateIndex tests for "any" before it looks at state names, so a "from" could not reach a
    // state called that.
    if (name && *name == "any")
        Problem(here, "\"any\" is reserved for transitions from any state");
    bool loop = false;
    // Json::value() throws when the key holds another type, so the type is checked first and
    // value() only runs on a boolean or a missing key.
    if (v.contains("loop") && !v["loop"].is_boolean())
        Problem(here, "\"loop\" expected true or false");
    else
        loop = v.value("loop", false);
    // The state's setting is the fallback for its tracks: with "smooth" here, a track that says
    // nothing is smooth and one that says "linear" is linear. After a bad setting the tracks are
    // still read, with linear as the fallback.
    auto interpolation = InterpolationOf(v, here, Interpolation::Linear);
    std::vector<AnimationTrack> tracks;
    if (v.contains("tracks") && !v["tracks"].is_array())
        Problem(here, "\"tracks\" expected a list of tracks");
    else if (v.contains("tracks"))
        for (size_t i = 0; i < v["tracks"].size(); ++i)
            if (auto track = Track(v["tracks"][i], here + ", track " + std::to_string(i),
                                   interpolation.value_or(Interpolation::Linear)))
                tracks.push_back(std::move(*track));
    // Has to follow the track loop, since the length is measured against the last key of the
    // tracks that were kept.
    float length = Length(v, here, tracks);
    // A named state is kept even with problems, so that transitions naming it are
    // checked as usual rather than reported again as dangling.
    if (!name)
        return std::nullopt;
    return AnimatorState{*name, AnimationClip(std::move(tracks), length, loop)};
}

// A missing key gives the fallback without a problem; an unknown value gives an empty result with
// one.
std::optional<Interpolation> Reader::InterpolationOf(const Json& v, const std::string& where, Interpolation fallback)
{
    if (!v.contains("interpolation"))
        return fallback;
    const Json& i = v["interpolation"];
    // Comparing a Json with a text is simply false when it holds a number or another type, so such
    // values fall through to the problem below.
    if (i == "linear")
        return Interpolation::Linear;
    if (i == "smooth")
        return Interpolation::Smooth;
    Problem(where, "\"interpolation\" expected \"linear\" or \"smooth\"");
    return std::nullopt;
}

// Checks path, property, interpolation and keys in turn and gives up early only where the next
// step cannot work, so one pass can report several faults of a track. A track with a fault is
// dropped whole.
std::optional<AnimationTrack> Reader::Track(const Json& v, const std::string& where, Interpolation fallback)
{
    if (!Object(v, where, {"path", "property", "interpolation", "keys"}))
        return std::nullopt;
    AnimationTrack track;
    bool ok = true;
    if (v.contains("path") && !v["path"].is_string())
    {
        Problem(where, "\"path\" expected a text (a child path such as \"Arms/Left\", or \"\" for the object itself)");
        ok = false;
    }
    else
        track.path = TextAt(v, "path");
    auto property = Property(v, where);
    auto interpolation = InterpolationOf(v, where, fallback);
    if (!property) // the keys' value type depends on the property
        return std::nullopt;
    // Must be set before Keys runs, because Key reads it to decide whether a value is a boolean or
    // three numbers.
    track.property = *property;
    track.interpolation = interpolation.value_or(fallback);
    ok = ok && interpolation.has_value();
    // Keys is called before ok is tested, so that the key problems are reported even when the path
    // or interpolation already failed.
    if (!Keys(v, where, track) || !ok)
        return std::nullopt;
    return track;
}

// Names must match exactly, including case: "position" is found, "Position" is reported.
std::optional<AnimatedProperty> Reader::Property(const Json& v, const std::string& where)
{
    static constexpr std::pair<std::string_view, AnimatedProperty> kNames[] = {{"position", AnimatedProperty::Position},
                                                                               {"rotation", AnimatedProperty::Rotation},
                                                                               {"scale", AnimatedProperty::Scale},
                                                                               {"active", AnimatedProperty::Active}};
    if (v.contains("property") && v["property"].is_string())
        for (const auto& [name, property] : kNames)
            if (v["property"].get<std::string>() == name)
                return property;
    Problem(where, "\"property\" expected \"position\", \"rotation\", \"scale\" or \"active\"");
    return std::nullopt;
}

// True only if there is at least one key and every key was good. Track drops the track otherwise,
// which is why Length may call back() on a track's keys without testing for an empty list.
bool Reader::Keys(const Json& v, const std::string& where, AnimationTrack& track)
{
    if (!v.contains("keys") || !v["keys"].is_array() || v["keys"].empty())
    {
        Problem(where, "\"keys\" expected a list of at least one key");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < v["keys"].size(); ++i)
    {
        auto key = Key(v["keys"][i], where + ", key " + std::to_string(i), track);
        if (key)
            track.keys.push_back(*key);
        ok = ok && key.has_value();
    }
    return ok;
}

// Keys must come in strictly rising time order, the first at 0 or later. Time and value are
// checked separately, so a key wrong in both gets two problems.
std::optional<AnimationKey> Reader::Key(const Json& k, const std::string& where, const AnimationTrack& track)
{
    if (!Object(k, where, {"t", "value"}))
        return std::nullopt;
    const bool flag = track.property == AnimatedProperty::Active;
    // The last accepted key's time. For the first key it is -1, so that a time of 0 passes the
    // test for being later. A refused key is not stored: with times 0, 2, 1, 1.5 the key at 1 is
    // refused, and 1.5 is then compared with 2 and refused as well.
    const float previous = track.keys.empty() ? -1.0f : track.keys.back().time;
    bool timeOk =
        k.contains("t") && k["t"].is_number() && k["t"].get<float>() >= 0.0f && k["t"].get<float>() > previous;
    if (!timeOk)
        Problem(where, track.keys.empty()
                           ? std::string("\"t\" expected a time in seconds, 0 or more")
                           : "\"t\" expected a time after the previous key's (" + NumberText(previous) + ")");
    bool valueOk = k.contains("value") && (flag ? k["value"].is_boolean() : IsVector3(k["value"]));
    if (!valueOk)
        Problem(where, flag ? "\"value\" expected true or false" : "\"value\" expected a list of 3 numbers");
    if (!timeOk || !valueOk)
        return std::nullopt;
    // Only the member that suits the property is filled in below; the other keeps the neutral
    // value given here.
    AnimationKey key{k["t"].get<float>(), glm::vec3(0.0f), false};
    if (flag)
        key.active = k["value"].get<bool>();
    else
        key.value = {k["value"][0].get<float>(), k["value"][1].get<float>(), k["value"][2].get<float>()};
    return key;
}

// Without a "length" the clip ends at its latest key: tracks ending at 0.5 and 1.25 give 1.25, and
// no tracks give 0. A given length may be longer but not shorter, so 1 would be reported for those
// tracks. Times rise within a track, so back() is its latest.
float Reader::Length(const Json& v, const std::string& where, const std::vector<AnimationTrack>& tracks)
{
    float lastKey = 0.0f;
    for (const AnimationTrack& track : tracks)
        lastKey = std::max(lastKey, track.keys.back().time);
    if (!v.contains("length"))
        return lastKey;
    const Json& l = v["length"];
    if (!l.is_number() || l.get<float>() < lastKey)
    {
        Problem(where,
                "\"length\" expected a number of seconds, at least the last key's time (" + NumberText(lastKey) + ")");
        return lastKey;
    }
    return l.get<float>();
}

// With no "entry" the first state is the entry. The 0 returned after a problem is only a filler,
// as Parse then refuses the controller before using it.
int Reader::Entry(const Json& document, const std::vector<AnimatorState>& states)
{
    if (!document.contains("entry"))
        return 0;
    const Json& e = document["entry"];
    for (size_t i = 0; i < states.size(); ++i)
        if (e.is_string() && states[i].name == e.get<std::string>())
            return int(i);
    Problem("\"entry\"", "expected the name of a state");
    return 0;
}

std::vector<AnimatorTransition> Reader::Transitions(const Json& document, const std::vector<AnimatorState>& states,
                                                    const std::vector<AnimatorParameter>& parameters)
{
    std::vector<AnimatorTransition> transitions;
    if (!document.contains("transitions"))
        return transitions;
    const Json& list = document["transitions"];
    if (!list.is_array())
    {
        Problem("\"transitions\"", "expected a list of transitions");
        return transitions;
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (auto t = Transition(list[i], "transition " + std::to_string(i), states, parameters))
            transitions.push_back(std::move(*t));
    return transitions;
}

// Both ends, "atEnd" and the conditions are checked before giving up, so a misspelled state does
// not hide a bad condition.
std::optional<AnimatorTransition> Reader::Transition(const Json& v, const std::string& where,
                                                     const std::vector<AnimatorState>& states,
                                                     const std::vector<AnimatorParameter>& parameters)
{
    if (!Object(v, where, {"from", "to", "atEnd", "conditions"}))
        return std::nullopt;
    auto from = StateIndex(v, "from", where, states, true);
    auto to = StateIndex(v, "to", where, states, false);
    AnimatorTransition transition;
    bool ok = from && to;
    if (v.contains("atEnd") && !v["atEnd"].is_boolean())
    {
        Problem(where, "\"atEnd\" expected true or false");
        ok = false;
    }
    transition.atEnd = v.contains("atEnd") && v["atEnd"] == true;
    // An empty "from" compares unequal to kAnyState, so a start state that was already reported
    // does not bring a second problem here. This check leaves ok alone: the problem itself is
    // enough to refuse the controller.
    if (transition.atEnd && from == AnimatorTransition::kAnyState)
        Problem(where, "\"atEnd\" needs a named \"from\" state");
    // Conditions stands on the left of && so that it runs, and reports, even when ok is already
    // false.
    ok = Conditions(v, where, parameters, transition.conditions) && ok;
    if (!transition.atEnd && !v.contains("conditions"))
        Problem(where, "expected \"conditions\" or \"atEnd\": true (it would fire at once)");
    if (!ok)
        return std::nullopt;
    // ok implies that both optionals hold a value, so they may be dereferenced from here on.
    transition.from = *from;
    transition.to = *to;
    return transition;
}

// Turns a state name into its index in states. Only a caller passing allowAny, as is done for
// "from", gets kAnyState for "any".
std::optional<int> Reader::StateIndex(const Json& v, const char* key, const std::string& where,
                                      const std::vector<AnimatorState>& states, bool allowAny)
{
    // A null pointer stands for a missing key, so a missing, wrongly typed or unknown name all
    // reach the one problem below. Its text quotes the name only if there was one, as in: "to"
    // expected the name of a state, not "Gripp".
    const Json* name = v.contains(key) ? &v[key] : nullptr;
    if (name != nullptr && allowAny && *name == "any")
        return AnimatorTransition::kAnyState;
    for (size_t i = 0; name != nullptr && i < states.size(); ++i)
        if (name->is_string() && states[i].name == name->get<std::string>())
            return int(i);
    Problem(where, Quote(key) + " expected the name of a state" + (allowAny ? " or \"any\"" : "") +
                       (name != nullptr && name->is_string() ? ", not " + Quote(name->get<std::string>()) : ""));
    return std::nullopt;
}

// A missing list is a success that leaves out empty, which a transition with only "atEnd" relies
// on. Good conditions are appended even when others fail; the false result then makes the caller
// drop the transition.
bool Reader::Conditions(const Json& v, const std::string& where, const std::vector<AnimatorParameter>& parameters,
                        std::vector<AnimatorCondition>& out)
{
    if (!v.contains("conditions"))
        return true;
    if (!v["conditions"].is_array())
    {
        Problem(where, "\"conditions\" expected a list of conditions");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < v["conditions"].size(); ++i)
    {
        auto condition = Condition(v["conditions"][i], where + ", condition " + std::to_string(i), parameters);
        if (condition)
            out.push_back(*condition);
        ok = ok && condition.has_value();
    }
    return ok;
}

// The result refers to its parameter by index, not by name, so the parameters must reach the
// controller in the order they have here; Parse moves the vector on unchanged.
std::optional<AnimatorCondition> Reader::Condition(const Json& v, const std::string& where,
                                                   const std::vector<AnimatorParameter>& parameters)
{
    if (!Object(v, where, {"parameter", "op", "value"}))
        return std::nullopt;
    int index = -1;
    for (size_t i = 0; v.contains("parameter") && i < parameters.size(); ++i)
        if (v["parameter"] == parameters[i].name)
            index = int(i);
    if (index < 0)
    {
        Problem(where, "\"parameter\" expected the name of a declared parameter");
        return std::nullopt;
    }
    const AnimatorParameter& parameter = parameters[size_t(index)];
    // A missing or non-text "op" arrives as "", which matches no operator, so Op reports it like a
    // misspelled one.
    auto op = Op(TextAt(v, "op"), parameter, where);
    if (!op)
        return std::nullopt;
    const bool isInt = parameter.type == ParameterType::Int;
    if (isInt && (!v.contains("value") || !v["value"].is_number_integer()))
    {
        Problem(where, "\"value\" expected a whole number");
        return std::nullopt;
    }
    // For a bool the operator already says which value is wanted, so a "value" beside it is
    // reported. An int needs one, and it must be whole: 2 passes, 2.0 does not.
    if (!isInt && v.contains("value"))
        Problem(where, "\"value\" is not used with \"true\" or \"false\"");
    return AnimatorCondition{index, *op, isInt ? v["value"].get<int32_t>() : 0};
}

// The parameter's type decides which operators are allowed: "greater" on a bool is refused, and so
// is "true" on an int.
std::optional<ConditionOp> Reader::Op(const std::string& op, const AnimatorParameter& parameter,
                                      const std::string& where)
{
    if (parameter.type == ParameterType::Int)
    {
        if (op == "equals" || op == "greater" || op == "less")
            return op == "equals" ? ConditionOp::Equals : op == "greater" ? ConditionOp::Greater : ConditionOp::Less;
        Problem(where,
                "\"op\" expected \"equals\", \"greater\" or \"less\" for the int parameter " + Quote(parameter.name));
        return std::nullopt;
    }
    if (op == "true" || op == "false")
        return op == "true" ? ConditionOp::True : ConditionOp::False;
    Problem(where, "\"op\" expected \"true\" or \"false\" for the bool parameter " + Quote(parameter.name));
    return std::nullopt;
}
} // namespace

AnimatorControllerRef AnimatorControllerLoader::Parse(const Json& document, const std::string& source,
                                                      ProblemList& problems)
{
    Reader reader(source, problems);
    if (!reader.Object(document, "", {"parameters", "entry", "states", "transitions"}))
        return nullptr;
    // Parameters and states come first because the two calls after them resolve names against
    // these lists. All four run even after a problem, so that one load reports faults from every
    // section.
    auto parameters = reader.Parameters(document);
    auto states = reader.States(document);
    int entry = reader.Entry(document, states);
    auto transitions = reader.Transitions(document, states, parameters);
    // Nothing is built before this point. Past it, the entry and every state and parameter index
    // were found in the very vectors that are moved into the controller.
    if (reader.Refused())
        return nullptr;
    return std::make_shared<const AnimatorController>(source, std::move(parameters), std::move(states),
                                                      std::move(transitions), entry);
}

AnimatorControllerRef AnimatorControllerLoader::ParseText(const std::string& text, const std::string& source,
                                                          ProblemList& problems)
{
    std::optional<Json> document = JsonFile::Parse(text, source, problems);
    return document ? Parse(*document, source, problems) : nullptr;
}

AnimatorControllerRef AnimatorControllerLoader::LoadFile(const std::string& path, const std::string& shown,
                                                         ProblemList& problems)
{
    std::optional<Json> document = JsonFile::Read(path, shown, kMaxFileBytes, problems);
    return document ? Parse(*document, shown, problems) : nullptr;
}
} // namespace zr
