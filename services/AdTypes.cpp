/*
 * Translates banner positions to names and size names to dimensions by exact, case-sensitive
 * matches.
 */
#include "services/AdTypes.h"

namespace services
{
std::string_view AdBannerPositionName(AdBannerPosition position)
{
    switch (position)
    {
    case AdBannerPosition::TOP: return "TOP";
    case AdBannerPosition::BOTTOM: return "BOTTOM";
    }
    return "";
}

// An unknown name leaves `out` untouched, so a value the caller put there beforehand remains.
bool AdBannerSize::FromName(std::string_view name, AdBannerSize& out)
{
    if (name == "BANNER")
        out = {"BANNER", 320, 50};
    else if (name == "LARGE")
        out = {"LARGE", 320, 90};
    else if (name == "RECTANGLE")
        out = {"RECTANGLE", 300, 250};
    else
        return false;
    return true;
}
} // namespace services
