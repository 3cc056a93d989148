// The RC beam form "ＲＣ梁の断面算定": section and forces in, the bar counts, stirrup spacings and a
// text report out, with the explanatory figure under the input grid; inputs kept in the settings.
#pragma once

#include "evaluators/rc_beam_design.h"
#include "ui/controls/beam_figure_view.h"

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <memory>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kelvo {

class DeviceContext;
class TCtrlGrid;

// Opens the RC beam form modally (through dialogs()) for the calculator panel: `programFolder`
// holds the dialog settings file, written on "閉じる" only when `writable`.
int OpenRcBeamForm(QWidget* owner, const QString& programFolder, bool writable);

class TFrchari1 : public QDialog {
 public:
  TFrchari1(const QString& programFolder, bool writable, QWidget* parent = nullptr);
  ~TFrchari1() override;

  void Button1Click();  // 計算
  void Button2Click();  // 閉じる: saves, then closes
  void Button3Click();  // 結果コピー
  void CtrlGrid1SelectCell(int ACol, int ARow);
  void PaintBox1Paint();
  void CtrlGrid3Enter();
  void ComboBox1Enter();

  TCtrlGrid* CtrlGrid1 = nullptr;  // input: 12 rows of title and value
  TCtrlGrid* CtrlGrid2 = nullptr;  // bar counts and spacings
  TCtrlGrid* CtrlGrid3 = nullptr;  // materials
  QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr;
  QWidget* PaintBox1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
  QTabWidget* PageControl1 = nullptr;

  Rgdan haridata;      // the beam record, kept from one calculation to the next
  uint8_t _eno = 0;    // figure layer shown: 0 section, 1 signs
  int32_t _fc = 2, _fcsyu = 1, _syutetu = 1, _sttetu = 1;  // material list codes
  float _Qwari = 2;    // shear increase factor
  int paintCount = 0;  // figure drawings so far (the tests count redraws)
  QImage figureImage;  // what the paint box shows

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadSettings();
  void SaveSettings();
  void WriteReport();
  QStringList Column1(TCtrlGrid* grid, int rows) const;

  QString settingsFile_;
  bool writable_ = false;
  std::unique_ptr<DeviceContext> figureDc_;
  Ttextveiw Myveiw;
};

}  // namespace kelvo
