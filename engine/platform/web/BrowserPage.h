// BrowserPage: the game's page in a browser, the web counterpart of Window. It owns the
// WebGL 2 context of the page's canvas and is the World's PointerSource: the first touch
// and the left mouse button are the one primary pointer (WindowPointer), in drawing-buffer
// pixels with the origin bottom-left, y up. The canvas fills the page and its drawing
// buffer is its CSS size times devicePixelRatio, re-applied after a resize or an
// orientation change. It notes when the page is hidden, so the loop can pause, and when
// the browser takes the WebGL context away (phones do, in the background): the loss is
// accepted so the browser may give it back, and the restore is handed to the loop once.
//
// The canvas sits at the page's top-left corner, so client coordinates are canvas ones.
// Events arrive from the browser between frames; Poll hands the frame what they left.
#pragma once

#include "engine/core/Input.h"
#include "engine/core/Result.h"
#include "engine/platform/WindowPointer.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <utility>

namespace zr
{
class BrowserPage final : public PointerSource
{
public:
    static constexpr const char* kCanvas = "#canvas";

    // Fails with the reason when the browser gives no WebGL 2 context.
    static Result<std::unique_ptr<BrowserPage>> Open();
    ~BrowserPage() override;
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    void Poll(const FrameClock& clock, PointerState& state) override;
    glm::ivec2 DrawableSize() const { return drawable_; }
    bool Hidden() const { return hidden_; }
    bool ContextLost() const { return contextLost_; }
    // True once after the context came back: every GPU object must be made anew.
    bool TakeRestored() { return std::exchange(contextRestored_, false); }
    // The GL renderer and version, for logs.
    std::string Describe() const;

    // Event handlers, called from the browser's callbacks (BrowserPage.cpp).
    void OnTouch(int eventType, const void* event);
    void OnMouse(int eventType, const void* event);
    void OnVisibility(bool hidden) { hidden_ = hidden; }
    void OnResize() { layoutDue_ = true; }
    void OnContextLost();
    void OnContextRestored();

private:
    BrowserPage() = default;
    void Layout();
    void Listen();
    glm::vec2 ToScreen(double cssX, double cssY) const;

    intptr_t context_ = 0;
    WindowPointer pointer_;
    glm::dvec2 cssSize_{1.0};
    glm::ivec2 drawable_{1};
    bool hidden_ = false;
    bool layoutDue_ = true;
    bool contextLost_ = false;
    bool contextRestored_ = false;
};
} // namespace zr
