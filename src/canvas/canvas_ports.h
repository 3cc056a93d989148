// The small interfaces through which the canvas core reaches the window system: repaint requests,
// the live mouse state, panel notifications, prompts and hints, the cursor, deferred work and the
// screen resolution. The widget implements them; tests build a canvas with their own.
#pragma once

#include "render/render_context.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

namespace kelvo {

// Repaint requests for the canvas's window; the core draws into its own retained image.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  // The device rectangle should be painted again from the retained image (with background erase).
  virtual void InvalidateRect(const QRect& rect) = 0;
  // The whole retained image changed.
  virtual void Repaint() = 0;
};

// The live state of the pointer, read while previews are drawn.
class PointerProbe : public InputProbe {
 public:
  // The mouse buttons held now, as shift-code bits (8 left, 16 right, 32 middle).
  virtual uint16_t ButtonsDown() const = 0;
  // The pointer's position on the screen.
  virtual QPoint CursorScreenPos() const = 0;
  // A key held now; none by default.
  virtual bool KeyDown(InputKey) const { return false; }
  // The same state as the redraw's early-stop test reads it, so that one source serves both.
  bool Down(InputKey key) const override {
    const uint16_t held = ButtonsDown();
    switch (key) {
      case InputKey::LButton: return (held & 8) != 0;
      case InputKey::RButton: return (held & 16) != 0;
      case InputKey::MButton: return (held & 32) != 0;
      default: return KeyDown(key);
    }
  }
};

// Delivers a panel notification (`panel_note::Code`) to the top-level window of the class name.
class NotificationPoster {
 public:
  virtual ~NotificationPoster() = default;
  virtual void Post(const QString& className, int code) = 0;
};

// The step prompt and the pop-up hint next to the pointer.
class PromptSink {
 public:
  virtual ~PromptSink() = default;
  // The canvas's hint text changed (the main window shows its long part as its title).
  virtual void SetHint(const QString& hint) = 0;
  // Shows the pop-up hint over the screen rectangle; background 0x00BBGGRR, or -1 for the default.
  virtual void ShowPopupHint(const QRect& screenRect, const QString& text, int64_t background) = 0;
  virtual void HidePopupHint() = 0;
};

// The canvas's cursor: a cursor number of the program's cursor table, 0 the standard arrow.
class CursorSink {
 public:
  virtual ~CursorSink() = default;
  virtual void SetCursorShape(int number) = 0;
};

// Runs work after the current event has returned, in the order it was handed over.
class TaskRunner {
 public:
  virtual ~TaskRunner() = default;
  virtual void Defer(std::function<void()> task) = 0;
  // Whether PostFromWorker reaches the canvas's thread; without it the canvas draws every pass on
  // its own thread.
  virtual bool PostsFromWorkers() const { return false; }
  // Called on a thread of the canvas's own: `task` runs on the canvas's thread once the events
  // queued before it are done, unless the canvas's window is gone by then.
  virtual void PostFromWorker(std::function<void()> task) { (void)task; }
};

// The screen the canvas shows on.
class ScreenResolution {
 public:
  virtual ~ScreenResolution() = default;
  virtual double PixelsPerInch() const = 0;         // device pixels per inch
  virtual double LogicalPixelsPerInchX() const = 0;  // for the magnification against 96
};

// The set of ports a canvas is built with; any left null is replaced by one that does nothing
// (and, for the screen, by 96 pixels per inch; deferred tasks then run at once).
struct CanvasPorts {
  DrawingSurface* surface = nullptr;
  PointerProbe* input = nullptr;
  NotificationPoster* poster = nullptr;
  PromptSink* prompt = nullptr;
  CursorSink* cursor = nullptr;
  TaskRunner* tasks = nullptr;
  ScreenResolution* screen = nullptr;
};

}  // namespace kelvo
