// BrowserAdvertisingId: the advertising id of the game in this browser: made once
// (DesktopAdvertisingId::Generate's layout) and kept in the browser's storage under
// "ziprun.advertising-id", so it survives reloads. A stored text that is not well formed
// is replaced. When the browser refuses its storage the id lives for this session only,
// said in one log line. The id itself is never logged.
#pragma once

#include <string>

namespace zr
{
class BrowserAdvertisingId
{
public:
    static constexpr const char* kKey = "ziprun.advertising-id";

    static std::string LoadOrCreate();
};
} // namespace zr
