// This file's EM_JS blocks hold JavaScript, which the C++ layout would break.
// clang-format off

#include "engine/platform/web/BrowserVibrator.h"

#include <emscripten/emscripten.h>

namespace zr
{
namespace
{
// navigator.vibrate may be missing, or refuse before the first user gesture; both are quiet.
EM_JS(void, zr_web_vibrate, (int milliseconds), {
    try
    {
        if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function")
            navigator.vibrate(milliseconds);
    }
    catch (error)
    {
    }
});
} // namespace

void BrowserVibrator::Vibrate(int milliseconds) { zr_web_vibrate(milliseconds); }
} // namespace zr
