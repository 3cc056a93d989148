// Message boxes and prompts: scripted answers for tests, and a box nobody can answer never blocks.
#include "platform/gui/dialogs.h"

#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <thread>

namespace kelvo {
namespace {

TEST(Dialogs, ScriptedAnswersInOrderThenDefaultsAndRecordsEverything) {
  ScopedScriptedDialogs scripted;
  scripted->answers = {MsgAnswer::No, MsgAnswer::Cancel};
  scripted->replies = {QString("A-1")};
  EXPECT_FALSE(Confirm("上書きしますか?"));
  EXPECT_EQ(dialogs().message("続けますか", MsgKind::Question, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
  // The queue is empty: the first button of each set.
  EXPECT_TRUE(Confirm("もう一度?"));
  EXPECT_EQ(dialogs().message("x", MsgKind::Warning, MsgButtons::OkCancel), MsgAnswer::Ok);
  ShowMessage("保存しました");
  EXPECT_EQ(dialogs().prompt("名前", "図面名", "初期"), std::optional<QString>("A-1"));
  EXPECT_EQ(dialogs().prompt("名前", "レイヤ名", ""), std::nullopt);
  EXPECT_EQ(scripted->shown,
            QStringList({"上書きしますか?", "続けますか", "もう一度?", "x", "保存しました", "図面名", "レイヤ名"}));
}

TEST(Dialogs, GuardRestoresTheQtImplementation) {
  Dialogs* before = &dialogs();
  {
    ScopedScriptedDialogs scripted;
    EXPECT_EQ(&dialogs(), &scripted.get());
  }
  EXPECT_EQ(&dialogs(), before);
}

TEST(Dialogs, QtBoxesWithoutADisplayAreReportedOnStderrAndConfirmNothing) {
  // The tests run offscreen: a real box would wait forever for a click. A question nobody could
  // answer is not agreed to: it gets the answer of a box closed without a button.
  testing::internal::CaptureStderr();
  EXPECT_EQ(dialogs().message("図面を保存できません", MsgKind::Error, MsgButtons::Ok), MsgAnswer::Ok);
  EXPECT_FALSE(Confirm("削除しますか?"));
  EXPECT_EQ(dialogs().message("上書き", MsgKind::Question, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
  EXPECT_EQ(dialogs().message("続行", MsgKind::Warning, MsgButtons::OkCancel), MsgAnswer::Cancel);
  EXPECT_EQ(dialogs().prompt("c", "名前を入力", "x"), std::nullopt);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("図面を保存できません"), std::string::npos) << err;
  EXPECT_NE(err.find("名前を入力"), std::string::npos) << err;
}

TEST(Dialogs, QtBoxesFromAWorkerThreadDoNotBlock) {
  MsgAnswer answer = MsgAnswer::Cancel;
  testing::internal::CaptureStderr();
  std::thread worker([&] { answer = dialogs().message("from a slice", MsgKind::Warning, MsgButtons::OkCancel); });
  worker.join();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, MsgAnswer::Cancel);
}

}  // namespace
}  // namespace kelvo
