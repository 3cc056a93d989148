// Every test of this binary starts with scripted dialogs, so that a message an evaluator shows
// is recorded instead of waiting for a click on a modal box.
#include "platform/dialogs.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

class QuietDialogs : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    dialogs_ = ScriptedDialogs();
    SetDialogs(&dialogs_);
  }
  void OnTestEnd(const testing::TestInfo&) override { SetDialogs(nullptr); }

 private:
  ScriptedDialogs dialogs_;
};

const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new QuietDialogs);
  return true;
}();

}  // namespace
}  // namespace kelvo
