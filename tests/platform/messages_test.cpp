// The message queue: posting order, the hook before the window, messages for a class with no
// window, a hook that went with its owner, and queued calls in the same order as messages.
#include "platform/messages.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelvo {
namespace {

struct Window {
  QObject object;
  std::vector<int> received;
  explicit Window(const QString& className) {
    RegisterMessageWindow(&object, className, [this](const WindowMessage& m) { received.push_back(m.code); });
  }
};

TEST(Messages, HookSeesEachMessageInPostingOrderAndWhatItLeavesReachesTheWindow) {
  Window w(QStringLiteral("TFKelvo1"));
  std::vector<int> hooked;
  ScopedMessageHook hook([&](const WindowMessage& m, bool& handled) {
    hooked.push_back(m.code);
    handled = m.code != 2007;
  });
  for (int code : {2001, 2007, 2002}) EXPECT_TRUE(PostWindowMessage(QStringLiteral("TFKelvo1"), code));
  EXPECT_TRUE(hooked.empty());  // posted, not sent
  DeliverPostedMessages();
  EXPECT_EQ(hooked, (std::vector<int>{2001, 2007, 2002}));
  EXPECT_EQ(w.received, (std::vector<int>{2007}));
}

TEST(Messages, NoWindowOfTheClassDropsTheMessage) {
  std::vector<int> hooked;
  ScopedMessageHook hook([&](const WindowMessage& m, bool&) { hooked.push_back(m.code); });
  EXPECT_FALSE(PostWindowMessage(QStringLiteral("FNO"), 2001));
  {
    Window gone(QStringLiteral("Gone"));
  }
  EXPECT_FALSE(PostWindowMessage(QStringLiteral("Gone"), 2001));
  // A window that goes after the post takes its message with it.
  auto w = std::make_unique<Window>(QStringLiteral("Leaving"));
  EXPECT_TRUE(PostWindowMessage(QStringLiteral("Leaving"), 2003));
  w.reset();
  DeliverPostedMessages();
  EXPECT_TRUE(hooked.empty());
}

TEST(Messages, HookEndsWithItsOwnerAndANewerHookReplacesIt) {
  Window w(QStringLiteral("TFKelvo1"));
  std::vector<int> first, second;
  auto a = std::make_unique<ScopedMessageHook>([&](const WindowMessage& m, bool& h) { first.push_back(m.code); h = true; });
  auto b = std::make_unique<ScopedMessageHook>([&](const WindowMessage& m, bool& h) { second.push_back(m.code); h = true; });
  // The older hook going does not remove the newer one.
  a.reset();
  PostWindowMessage(QStringLiteral("TFKelvo1"), 2001);
  DeliverPostedMessages();
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<int>{2001}));
  b.reset();
  EXPECT_FALSE(MessageHookInstalled());
  PostWindowMessage(QStringLiteral("TFKelvo1"), 2002);
  DeliverPostedMessages();
  EXPECT_EQ(second, (std::vector<int>{2001}));
  EXPECT_EQ(w.received, (std::vector<int>{2002}));
}

TEST(Messages, QueuedCallsKeepTheirPlaceAmongMessagesAndTheEventLoopDelivers) {
  Window w(QStringLiteral("TFKelvo1"));
  std::vector<int> order;
  ScopedMessageHook hook([&](const WindowMessage& m, bool& h) { order.push_back(m.code); h = true; });
  QObject context;
  PostWindowMessage(QStringLiteral("TFKelvo1"), 2001);
  PostQueuedCall(&context, [&] {
    order.push_back(1);
    // Posted from inside a delivery: it follows what was already queued.
    PostWindowMessage(QStringLiteral("TFKelvo1"), 2004);
  });
  PostWindowMessage(QStringLiteral("TFKelvo1"), 2002);
  auto gone = std::make_unique<QObject>();
  PostQueuedCall(gone.get(), [&] { order.push_back(2); });
  gone.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(order, (std::vector<int>{2001, 1, 2002, 2004}));
}

}  // namespace
}  // namespace kelvo
