// QuietAlsa: keeps the ALSA library's own error lines off stderr. SDL's ALSA driver probes
// the default device even where there is no sound card, and libasound prints every failed
// step of that probe itself; the audio output already says in one line why there is no
// sound. The library is loaded here (never linked: a machine without it has nothing to
// quiet) and stays loaded, so SDL's own load of it finds the same copy and its handler.
#pragma once

namespace zr::detail
{
// Idempotent; does nothing where libasound is not installed.
void QuietAlsa();
} // namespace zr::detail
