// Private clipboard formats: the system clipboard keeps every other format when one is written,
// and the in-memory clipboard tests install.
#include "platform/gui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Runs the same clipboard() calls against the system clipboard and against an in-memory one. A
// ScopedMemoryClipboard takes over clipboard() while it is in scope, and its failWrites switch
// makes writes report failure. Reads return an optional, so a missing format differs from an empty
// value. Tests that touch the system clipboard clear it afterwards, as its content is shared by
// the whole process.
TEST(Clipboard, SystemClipboardKeepsTheOtherFormats) {
  QClipboard* cb = QGuiApplication::clipboard();
  ASSERT_NE(cb, nullptr);
  cb->setText(QStringLiteral("plain text"));
  ASSERT_TRUE(clipboard().setFormatData("Qzstock01", QByteArray("one")));
  ASSERT_TRUE(clipboard().setFormatData("Qzstock02", QByteArray("two")));
  EXPECT_EQ(clipboard().formatData("Qzstock01"), std::optional<QByteArray>("one"));
  EXPECT_EQ(clipboard().formatData("Qzstock02"), std::optional<QByteArray>("two"));
  EXPECT_EQ(clipboard().formatData("Qzstock00"), std::nullopt);
  EXPECT_EQ(cb->text(), QStringLiteral("plain text"));
  // A private format is stored under a MIME type made from a fixed prefix and its name.
  EXPECT_TRUE(cb->mimeData()->hasFormat("application/x-kelvo-Qzstock01"));
  cb->clear();
}

TEST(Clipboard, PlainTextReplacesEveryFormat) {
  ASSERT_TRUE(clipboard().setFormatData("Qzstock01", QByteArray("one")));
  ASSERT_TRUE(clipboard().setText(QStringLiteral("1\t2\r\n")));
  EXPECT_EQ(clipboard().text(), std::optional<QString>(QStringLiteral("1\t2\r\n")));
  EXPECT_EQ(clipboard().formatData("Qzstock01"), std::nullopt);
  QGuiApplication::clipboard()->clear();

  ScopedMemoryClipboard mem;
  ASSERT_TRUE(clipboard().setFormatData("Qzstock01", QByteArray("one")));
  ASSERT_TRUE(clipboard().setText(QString()));
  // An empty text still counts as present: the optional holds an empty string, not nullopt.
  EXPECT_EQ(clipboard().text(), std::optional<QString>(QString()));
  EXPECT_EQ(clipboard().formatData("Qzstock01"), std::nullopt);
  mem->failWrites = true;
  EXPECT_FALSE(clipboard().setText(QStringLiteral("x")));
}

TEST(Clipboard, MemoryClipboardInstallsAndFails) {
  ScopedMemoryClipboard mem;
  EXPECT_EQ(&clipboard(), &mem.get());
  EXPECT_TRUE(clipboard().setFormatData("Qzstock00", "x"));
  EXPECT_EQ(mem->formats.value(ClipboardMimeType("Qzstock00")), QByteArray("x"));
  mem->failWrites = true;
  EXPECT_FALSE(clipboard().setFormatData("Qzstock00", "y"));
  // The refused write must leave the earlier value in place, so x is read back and not y.
  EXPECT_EQ(clipboard().formatData("Qzstock00"), std::optional<QByteArray>("x"));
}

}  // namespace
}  // namespace kelvo
