// ParabolaFly: builds the marker list once and keeps the arcs in step with it; each arc
// i takes markers 2i, 2i + 1 and 2i + 2, so neighbours share their end marker.
#include "game/tween/detail/ParabolaFly.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <locale>
#include <stdexcept>
#include <string>

namespace game
{
namespace
{
// Text order in the device's locale (the user's LANG / LC_COLLATE), read once.
const std::collate<char>& DeviceCollation()
{
    static const std::locale device = [] {
        try
        {
            return std::locale("");
        }
        catch (const std::exception&)
        {
            return std::locale::classic(); // an unknown locale name sorts as plain bytes
        }
    }();
    return std::use_facet<std::collate<char>>(device);
}

bool NameBefore(const zr::Ref<zr::Transform>& a, const zr::Ref<zr::Transform>& b)
{
    const std::string& x = a->GetGameObject().Name();
    const std::string& y = b->GetGameObject().Name();
    return DeviceCollation().compare(x.data(), x.data() + x.size(), y.data(), y.data() + y.size()) < 0;
}

void CollectActiveDescendants(const zr::Transform& parent, std::vector<zr::Ref<zr::Transform>>& out)
{
    for (zr::Transform* child : parent.Children())
    {
        if (!child->GetGameObject().ActiveInHierarchy())
            continue;
        out.emplace_back(child);
        CollectActiveDescendants(*child, out);
    }
}
} // namespace

ParabolaController::ParabolaFly::ParabolaFly(const zr::Transform& root)
{
    CollectActiveDescendants(root, Points);
    std::stable_sort(Points.begin(), Points.end(), NameBefore);
    if (Points.size() % 2 == 0)
        throw std::runtime_error("ParabolaRoot needs odd number of points");
    parabolas.resize((Points.size() - 1) / 2);
    partDuration.resize(parabolas.size());
}

void ParabolaController::ParabolaFly::RefreshTransforms(float speed)
{
    const float s = speed > 0.0f ? speed : kFallbackSpeed;
    completeDuration = 0.0f;
    for (size_t i = 0; i < parabolas.size(); ++i)
    {
        parabolas[i].Set(Points[2 * i]->Position(), Points[2 * i + 1]->Position(), Points[2 * i + 2]->Position());
        partDuration[i] = parabolas[i].Length / s;
        completeDuration += partDuration[i];
    }
}

void ParabolaController::ParabolaFly::GetParabolaIndexAtTime(float time, int& parabolaIndex,
                                                             float& timeInParabola) const
{
    size_t i = 0;
    float rest = time;
    while (i + 1 < parabolas.size() && partDuration[i] < rest)
    {
        rest -= partDuration[i];
        ++i;
    }
    parabolaIndex = int(i);
    timeInParabola = rest;
}

void ParabolaController::ParabolaFly::GetParabolaIndexAtTime(float time, int& parabolaIndex) const
{
    float timeInParabola = 0.0f;
    GetParabolaIndexAtTime(time, parabolaIndex, timeInParabola);
}

glm::vec3 ParabolaController::ParabolaFly::GetPositionAtTime(float time) const
{
    ZR_ASSERT(!parabolas.empty(), "a chain of one marker has no position in time");
    int i = 0;
    float rest = 0.0f;
    GetParabolaIndexAtTime(time, i, rest);
    const Parabola3D& arc = parabolas[size_t(i)];
    // An arc timed at 0 seconds has no length to cover: it is its start point.
    const float u = partDuration[size_t(i)] > 0.0f ? rest / partDuration[size_t(i)] : 0.0f;
    return arc.GetPositionAtLength(u * arc.Length);
}

glm::vec3 ParabolaController::ParabolaFly::getHighestPoint(int parabolaIndex) const
{
    ZR_ASSERT(parabolaIndex >= 0 && size_t(parabolaIndex) < parabolas.size(), "no arc at that index");
    return parabolas[size_t(parabolaIndex)].getHighestPoint();
}
} // namespace game
