// This file's EM_JS blocks hold JavaScript, which the C++ layout would break.
// clang-format off

#include "engine/platform/web/WebAudioOutput.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Assert.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace zr
{
namespace
{
// The output that zr_web_audio_fill serves, not owned: set by Start once the processor exists,
// cleared by Stop.
WebAudioOutput* current = nullptr;

// 0 when the page has no Web Audio; else the processor runs and calls zr_web_audio_fill.
EM_JS(int, zr_web_audio_start, (int sampleRate, int bufferFrames), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    try
    {
        var context = new Context({sampleRate : sampleRate});
        var node = context.createScriptProcessor(bufferFrames, 0, 2);
        // Two channels of 4-byte floats: 2048 frames take 16384 bytes.
        var bytes = bufferFrames * 2 * 4;
        var buffer = _malloc(bytes);
        node.onaudioprocess = function(event)
        {
            var frames = event.outputBuffer.length;
            _zr_web_audio_fill(buffer, frames);
            // Taken afresh after the fill, because a growing heap replaces HEAPF32 and would leave
            // an older view detached. The shift turns the byte address into a float index.
            var samples = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + frames * 2);
            var left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
            for (var i = 0; i < frames; ++i)
            {
                left[i] = samples[2 * i];
                right[i] = samples[2 * i + 1];
            }
        };
        node.connect(context.destination);
        var resume = function() { if (context.state !== "running") context.resume(); };
        ["touchstart", "mousedown", "keydown"].forEach(function(type) {
            document.addEventListener(type, resume, {capture : true});
        });
        // Kept on Module because stopping needs the same node, buffer and listener function again.
        Module.zrAudio = {context : context, node : node, buffer : buffer, resume : resume};
        return 1;
    }
    catch (e)
    {
        return 0;
    }
});

EM_JS(void, zr_web_audio_stop, (), {
    var audio = Module.zrAudio;
    if (!audio)
        return;
    audio.node.onaudioprocess = null;
    audio.node.disconnect();
    audio.context.close();
    ["touchstart", "mousedown", "keydown"].forEach(function(type) {
        // A listener is removed only if type, function and capture flag match those it was added
        // with.
        document.removeEventListener(type, audio.resume, {capture : true});
    });
    _free(audio.buffer);
    Module.zrAudio = null;
});
} // namespace

// Called from JavaScript, which the linker does not see: EMSCRIPTEN_KEEPALIVE holds the function
// in the build, and extern "C" keeps its name unmangled.
extern "C" EMSCRIPTEN_KEEPALIVE void zr_web_audio_fill(float* out, int frames)
{
    // With no output the buffer is still written, with zeros; it comes from malloc and would
    // otherwise play whatever it held.
    if (current != nullptr)
        current->Fill(out, size_t(std::max(frames, 0)));
    else
        std::fill(out, out + 2 * std::max(frames, 0), 0.0f);
}

WebAudioOutput::~WebAudioOutput() { Stop(); }

Status WebAudioOutput::Start(AudioMixer& mixer)
{
    ZR_ASSERT(current == nullptr, "one Web Audio output at a time");
    if (zr_web_audio_start(AudioMixer::kSampleRate, kBufferFrames) == 0)
        return Status::Failure("this browser offers no Web Audio");
    mixer_ = &mixer;
    current = this;
    return Done{};
}

void WebAudioOutput::Stop()
{
    // Lets an output that never started, or has already stopped, be destroyed without silencing
    // the one that is playing.
    if (current != this)
        return;
    zr_web_audio_stop();
    current = nullptr;
    mixer_ = nullptr;
}

void WebAudioOutput::Fill(float* out, size_t frames) { mixer_->Mix(out, frames, 2); }

std::string WebAudioOutput::Describe() const { return "Web Audio, 44100 Hz, 2 channels"; }
} // namespace zr
