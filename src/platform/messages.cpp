// The application's message queue: registered windows, queued messages and calls, the hook, and
// the input filter that empties the queue before any mouse, wheel or key event is handled.
#include "platform/messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <deque>
#include <vector>

namespace kelvo {
namespace {

// One queued entry: a message for a window, or a call.
struct Posted {
  QPointer<QObject> target;
  WindowMessage message;
  std::function<void()> call;  // set for a queued call
};

struct Registered {
  QPointer<QObject> window;
  QString className;
  WindowMessageFn handler;
};

// Lives as a child of the application object, so the queue ends with the application.
class MessageQueue : public QObject {
 public:
  explicit MessageQueue(QObject* app) : QObject(app) {
    setObjectName(QStringLiteral("kelvo_message_queue"));
    app->installEventFilter(this);
  }

  static MessageQueue* Get() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    if (auto* q = app->findChild<MessageQueue*>(QStringLiteral("kelvo_message_queue"),
                                                Qt::FindDirectChildrenOnly))
      return q;
    return new MessageQueue(app);
  }

  void Push(Posted p) {
    queue_.push_back(std::move(p));
    if (scheduled_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(this, [this] {
      scheduled_ = false;
      Deliver();
    }, Qt::QueuedConnection);
  }

  void Deliver() {
    // One entry at a time: a reaction may post more, which then follow in order.
    while (!queue_.empty()) {
      Posted p = std::move(queue_.front());
      queue_.pop_front();
      if (!p.target) continue;
      if (p.call) {
        p.call();
        continue;
      }
      bool handled = false;
      if (hook_) {
        // A copy: the hook may replace itself while it runs.
        const MessageHookFn hook = hook_;
        hook(p.message, handled);
      }
      if (handled || !p.target) continue;
      // A copy: the handler may register or look up windows, which moves the entries.
      WindowMessageFn handler;
      for (const Registered& r : windows_)
        if (r.window == p.target && r.handler) {
          handler = r.handler;
          break;
        }
      if (handler) handler(p.message);
    }
  }

  QObject* FindWindow(const QString& className) {
    std::erase_if(windows_, [](const Registered& r) { return !r.window; });
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
      if (it->className == className) return it->window;
    return nullptr;
  }

  std::vector<Registered> windows_;
  MessageHookFn hook_;
  uint64_t hookId_ = 0;
  uint64_t nextHookId_ = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        if (!queue_.empty()) Deliver();
        break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::deque<Posted> queue_;
  bool scheduled_ = false;
};

}  // namespace

void RegisterMessageWindow(QObject* window, const QString& className, WindowMessageFn handler) {
  MessageQueue* q = MessageQueue::Get();
  if (!q || !window) return;
  q->windows_.push_back(Registered{window, className, std::move(handler)});
}

bool PostWindowMessage(const QString& className, int code, intptr_t wParam, intptr_t lParam) {
  MessageQueue* q = MessageQueue::Get();
  if (!q) return false;
  QObject* target = q->FindWindow(className);
  if (!target) return false;
  q->Push(Posted{target, WindowMessage{code, wParam, lParam}, {}});
  return true;
}

void PostQueuedCall(QObject* context, std::function<void()> call) {
  MessageQueue* q = MessageQueue::Get();
  if (!q || !context || !call) return;
  q->Push(Posted{context, {}, std::move(call)});
}

void DeliverPostedMessages() {
  if (MessageQueue* q = MessageQueue::Get()) q->Deliver();
}

ScopedMessageHook::ScopedMessageHook(MessageHookFn hook) : id_(0) {
  MessageQueue* q = MessageQueue::Get();
  if (!q) return;
  id_ = ++q->nextHookId_;
  q->hookId_ = id_;
  q->hook_ = std::move(hook);
}

ScopedMessageHook::~ScopedMessageHook() {
  MessageQueue* q = MessageQueue::Get();
  if (!q || id_ == 0 || q->hookId_ != id_) return;
  q->hook_ = nullptr;
  q->hookId_ = 0;
}

bool MessageHookInstalled() {
  MessageQueue* q = MessageQueue::Get();
  return q && q->hook_;
}

}  // namespace kelvo
