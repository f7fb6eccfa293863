#include "engine/platform/detail/QuietAlsa.h"

#include <dlfcn.h>

namespace zr::detail
{
namespace
{
constexpr const char* kAlsaLibrary = "libasound.so.2";

// libasound's error hook, declared here so no ALSA header is needed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void Silent(const char*, int, const char*, int, const char*, ...) {}
} // namespace

void QuietAlsa()
{
    static void* const library = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL); // kept for the process's life
    static bool quieted = false;
    if (library == nullptr || quieted)
        return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        quieted = set(&Silent) == 0;
}
} // namespace zr::detail
