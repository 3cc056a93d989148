// Scripted dialogs for every test of a binary: a message shown by the code under test is recorded
// instead of waiting for a click on a modal box. A binary opts in with KELVO_QUIET_DIALOGS().
#pragma once

#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

namespace kelvo::test {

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

// Appends one QuietDialogs listener; returns true so that it can initialise a namespace-scope flag.
inline bool InstallQuietDialogs() {
  testing::UnitTest::GetInstance()->listeners().Append(new QuietDialogs);
  return true;
}

}  // namespace kelvo::test

#define KELVO_QUIET_DIALOGS() \
  namespace { [[maybe_unused]] const bool kelvo_quiet_dialogs_installed = kelvo::test::InstallQuietDialogs(); }
