// Numbered messages posted to a window found by its class name: one first-in first-out queue per
// application, one application message hook that sees each message before its window does.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace kelvo {

// A posted message: its number and two parameters.
struct WindowMessage {
  int code = 0;
  intptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Handles a message; sets `Handled` when the message must go no further.
using MessageHookFn = std::function<void(const WindowMessage&, bool& Handled)>;
// A registered window's own handling of the messages no hook handled.
using WindowMessageFn = std::function<void(const WindowMessage&)>;

// Registers `window` as a top-level window of `className` for as long as it lives (the entry goes
// with the object). `handler` receives what the hook leaves; none means the window ignores it.
void RegisterMessageWindow(QObject* window, const QString& className, WindowMessageFn handler = {});

// Queues a message for the newest live window of `className`. False (nothing queued) when no such
// window exists. Delivery: from the event loop, or at the latest before the next mouse, wheel or
// key event of the application, in posting order.
bool PostWindowMessage(const QString& className, int code, intptr_t wParam = 0, intptr_t lParam = 0);

// Queues a call in the same order as the messages; dropped when `context` is gone by then.
void PostQueuedCall(QObject* context, std::function<void()> call);

// Delivers everything queued now (what the event loop and the input filter call).
void DeliverPostedMessages();

// The application's message hook while this object lives. Installing replaces the hook in force;
// destroying removes it when it is still the one in force, so a hook never outlives its owner.
class ScopedMessageHook {
 public:
  explicit ScopedMessageHook(MessageHookFn hook);
  ~ScopedMessageHook();
  ScopedMessageHook(const ScopedMessageHook&) = delete;
  ScopedMessageHook& operator=(const ScopedMessageHook&) = delete;

 private:
  uint64_t id_;
};

// Whether a hook is in force (for tests and diagnostics).
bool MessageHookInstalled();

}  // namespace kelvo
