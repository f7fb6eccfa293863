/*
 * Ties the page's canvas to the game through Emscripten's HTML5 callbacks and a WebGL 2 context.
 * The free callbacks receive the page as their user pointer and forward to its handlers, which
 * collect pointer changes or set flags; Poll then applies a due layout and hands the collected
 * pointer to the frame. Open creates the context, lays out and then listens, so handlers are
 * registered once the sizes they convert with are set.
 */
#include "engine/platform/web/BrowserPage.h"

#include "engine/render/GlApi.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace zr
{
namespace
{
EM_BOOL TouchEvent(int type, const EmscriptenTouchEvent* event, void* page)
{
    static_cast<BrowserPage*>(page)->OnTouch(type, event);
    return EM_TRUE; // no scrolling, zooming or synthetic mouse events
}

EM_BOOL MouseEvent(int type, const EmscriptenMouseEvent* event, void* page)
{
    static_cast<BrowserPage*>(page)->OnMouse(type, event);
    return EM_TRUE;
}

EM_BOOL VisibilityEvent(int, const EmscriptenVisibilityChangeEvent* event, void* page)
{
    static_cast<BrowserPage*>(page)->OnVisibility(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL ResizeEvent(int, const EmscriptenUiEvent*, void* page)
{
    static_cast<BrowserPage*>(page)->OnResize();
    return EM_FALSE;
}

// Tells the page's script (1: lost, 0: restored), which shows it in its status.
EM_JS(void, zr_context_changed, (int lost), {
    if (Module.contextChanged)
        Module.contextChanged(lost);
});

EM_BOOL ContextLostEvent(int, const void*, void* page)
{
    static_cast<BrowserPage*>(page)->OnContextLost();
    return EM_TRUE; // prevents the default, which would never give the context back
}

EM_BOOL ContextRestoredEvent(int, const void*, void* page)
{
    static_cast<BrowserPage*>(page)->OnContextRestored();
    return EM_FALSE;
}

EM_BOOL OrientationEvent(int, const EmscriptenOrientationChangeEvent*, void* page)
{
    static_cast<BrowserPage*>(page)->OnResize();
    return EM_FALSE;
}
} // namespace

Result<std::unique_ptr<BrowserPage>> BrowserPage::Open()
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE; // at phone pixel densities multisampling costs more than it shows
    std::unique_ptr<BrowserPage> page(new BrowserPage());
    page->context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    // Valid handles are positive; zero or a negative error code means failure. The page is
    // destroyed on this return, and its destructor then has no context to release.
    if (page->context_ <= 0)
        return Result<std::unique_ptr<BrowserPage>>::Failure("this browser offers no WebGL 2");
    emscripten_webgl_make_context_current(page->context_);
    page->Layout();
    page->Listen();
    return page;
}

BrowserPage::~BrowserPage()
{
    // Drops all listeners registered through Emscripten's HTML5 API, not just this page's. They
    // hold a raw pointer to the page, so they must go before it does.
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0)
        emscripten_webgl_destroy_context(context_);
}

void BrowserPage::Listen()
{
    // The registrations keep this as a raw pointer; it stays valid because Open puts the page on
    // the heap, and moving the unique_ptr does not move the page.
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, TouchEvent);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, TouchEvent);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, TouchEvent);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, TouchEvent);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, MouseEvent);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, MouseEvent);
    // A release outside the canvas still ends the hold.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, MouseEvent);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, VisibilityEvent);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, ResizeEvent);
    emscripten_set_orientationchange_callback(this, EM_TRUE, OrientationEvent);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, ContextLostEvent);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, ContextRestoredEvent);
    // The event reports changes alone, so a page opened in a background tab has to ask for its
    // starting state.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden_ = visibility.hidden != 0;
}

void BrowserPage::OnContextLost()
{
    contextLost_ = true;
    // A restore not yet taken is withdrawn, or TakeRestored would have the loop rebuild GPU
    // objects on a context that is gone again.
    contextRestored_ = false;
    zr_context_changed(1);
}

void BrowserPage::OnContextRestored()
{
    contextLost_ = false;
    contextRestored_ = true;
    // Made current here, before the loop learns of the restore and makes its GPU objects anew; the
    // layout waits for the next Poll.
    emscripten_webgl_make_context_current(context_);
    layoutDue_ = true;
    zr_context_changed(0);
}

// Derives the buffer size from the CSS size and the pixel ratio: 411.5 × 800.25 at ratio 2.625 is
// 1080.19 × 2100.66, rounded to 1080 × 2101. Both sizes are kept at 1 or more, so a collapsed
// canvas does not give an empty buffer.
void BrowserPage::Layout()
{
    layoutDue_ = false;
    double width = 1.0, height = 1.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    cssSize_ = glm::max(glm::dvec2(width, height), glm::dvec2(1.0));
    double ratio = emscripten_get_device_pixel_ratio();
    drawable_ = glm::max(glm::ivec2(glm::round(cssSize_ * ratio)), glm::ivec2(1));
    // Setting a canvas's size clears its drawing buffer, even when the size is unchanged, so
    // Layout runs when due and not on each frame.
    emscripten_set_canvas_element_size(kCanvas, drawable_.x, drawable_.y);
    pointer_.SetScreen(drawable_);
}

glm::vec2 BrowserPage::ToScreen(double cssX, double cssY) const
{
    return WindowPointer::ToScreen({float(cssX), float(cssY)}, glm::ivec2(glm::round(cssSize_)), drawable_);
}

void BrowserPage::OnTouch(int type, const void* raw)
{
    const auto& event = *static_cast<const EmscriptenTouchEvent*>(raw);
    for (int i = 0; i < event.numTouches; ++i)
    {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The list also holds fingers that merely rest on the screen. Without this test, lifting
        // one finger would send Up for the others too.
        if (!touch.isChanged)
            continue;
        glm::vec2 at = ToScreen(double(touch.clientX), double(touch.clientY));
        auto owner = int64_t(touch.identifier);
        // The last branch takes both touchend and touchcancel: a touch the browser cancels sends
        // no later end, so the hold must finish here.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            pointer_.Down(owner, at);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            pointer_.Move(owner, at);
        else
            pointer_.Up(owner, at);
    }
}

void BrowserPage::OnMouse(int type, const void* raw)
{
    const auto& event = *static_cast<const EmscriptenMouseEvent*>(raw);
    glm::vec2 at = ToScreen(double(event.clientX), double(event.clientY));
    // Moves are handled before the button test, because the button field says nothing useful about
    // a move.
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        pointer_.Move(WindowPointer::kMouse, at);
    else if (event.button != 0)
        return; // only the left button is the pointer
    else if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        pointer_.Down(WindowPointer::kMouse, at);
    else
        pointer_.Up(WindowPointer::kMouse, at);
}

void BrowserPage::Poll(const FrameClock&, PointerState& state)
{
    // Done at the start of a frame's input, so a burst of resize events costs one layout and the
    // frame sees the new size.
    if (layoutDue_)
        Layout();
    pointer_.Apply(state);
}

std::string BrowserPage::Describe() const
{
    // glGetString gives null on an error, and a std::string must not be built from null, so a
    // question mark stands in.
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_RENDERER) + " / " + text(GL_VERSION);
}
} // namespace zr
