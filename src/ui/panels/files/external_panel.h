// TFrame31, the external transform's panel "外変": six pages in one row (start, range, option,
// picks, menu, button row) over the step machine, the batch picker and the run.
#pragma once

#include "canvas/cad_box.h"
#include "files/external_batch.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/files/external_run.h"
#include "ui/panels/files/external_steps.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TFrame31 : public CommandPanel {
  Q_OBJECT

 public:
  // The panel holds its batch file object (TGaibuhen); both go when the panel is closed.
  explicit TFrame31(PanelHost& host, QWidget* parent = nullptr);

  bool CadMessage(int code) override;

  // The buttons' work, callable by tests.
  void SpeedButton1Click();             // "外部変形ﾌｧｲﾙを開く"
  void SpeedButton13Click();            // "再実行"
  void Stop();                          // "中止" of any page
  void RangeConfirm();                  // "範囲確定"
  void MenuClick(int tag);              // menu buttons, Tags 11..18
  void RowClick(int tag);               // row buttons, Tags 1..9
  void SpeedButton32Click();            // "点指示終了"
  void LineFilterClick();               // "線個別選択"
  // Opens `path` as the batch file and starts a run at its first question (what the picker's
  // "OK" leads to).
  void OpenBatch(const QString& path);
  // Shows page 0..5 and hides the others' controls.
  void ShowPage(int page);
  // The captions on the buttons, the page shown, and the buttons after the first shown only with
  // a caption.
  template <size_t N>
  void ShowCaptioned(const std::array<QToolButton*, N>& buttons, const ExternalStepView& v, int page);
  int Page() const { return page_; }

  ExternalSteps& Steps() { return steps_; }
  TGaibuhen& Batch() { return batch_; }
  ExternalRun& Runner() { return run_; }
  const QString& BatchFile() const { return FF_name; }
  ExternalRunResult LastResult() const { return lastResult_; }

  QString FF_name;  // full path of the current batch file; empty when none

  QToolButton *SpeedButton1, *SpeedButton13;  // page 0
  QToolButton *SpeedButton11, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6, *SpeedButton7,
      *SpeedButton8;                          // page 1
  QLabel* Label2;
  QToolButton* SpeedButton2;                  // page 2
  QLabel* Label1;
  QComboBox* ComboBox1;
  QToolButton *SpeedButton12, *SpeedButton32; // page 3
  QLabel* Label3;
  QToolButton* SpeedButton19;                 // page 4
  std::array<QToolButton*, 8> MenuButtons{};  // Tags 11..18
  QToolButton* SpeedButton20;                 // page 5
  std::array<QToolButton*, 9> RowButtons{};   // Tags 1..9

 protected:
  void SetUpState() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Apply(const ExternalStepView& v);
  void KindToggled(int member, bool down);
  void ResetRun();
  void RunBatch();
  Tpointdbl Picked() const { return box_.SunPo.Enc_za; }

  TcadBox& box_;
  TGaibuhen batch_;
  ExternalSteps steps_;
  ExternalRun run_;
  std::array<QList<QWidget*>, 6> pages_;
  int page_ = 0;
  bool running_ = false;
  ExternalRunResult lastResult_ = ExternalRunResult::NotStarted;
};

}  // namespace kelvo
