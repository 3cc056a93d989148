// The area panel "求積" (TFrame22): nine modes for site and floor areas, wall quantity, totals and
// table calculation. Every mode is wired; each mode's button is enabled once its canvas command is
// bound, and a remembered mode that names a disabled one opens "壁量".
#pragma once

#include "canvas/canvas_types.h"
#include "ui/panels/common/command_panel.h"

#include <array>

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboCalc;

class TFrame22 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame22(PanelHost& host, QWidget* parent = nullptr);

  // Mode numbers kept in the panel's byte of the remembered modes.
  enum Mode : uint8_t {
    kSansya = 0, kFloor = 1, kWall = 2, kTotals = 3, kTable = 4, kImport = 5, kHeron = 6, kSection = 7,
    kCoordinate = 8,
  };
  static constexpr int kModeEntry = 15;

  // Mode buttons.
  QToolButton* SpeedButton1 = nullptr;   // "三斜"
  QToolButton* SpeedButton2 = nullptr;   // "□△面積"
  QToolButton* SpeedButton10 = nullptr;  // "壁量"
  QToolButton* SpeedButton14 = nullptr;  // "表取込"
  QToolButton* SpeedButton19 = nullptr;  // "集計"
  QToolButton* SpeedButton24 = nullptr;  // "表計算"
  QToolButton* SpeedButton27 = nullptr;  // "ﾍﾛﾝ"
  QToolButton* SpeedButton28 = nullptr;  // "断面性能"
  QToolButton* SpeedButton31 = nullptr;  // "座標"
  // Site row: output, back, settings; input method "要素毎", "自動", "半自動"; line filter.
  QToolButton* SpeedButton4 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolButton* SpeedButton6 = nullptr;
  QToolButton* SpeedButton34 = nullptr;
  QToolButton* SpeedButton35 = nullptr;
  QToolButton* SpeedButton36 = nullptr;
  QToolButton* SpeedButton37 = nullptr;
  // Floor row: output, back, "四角形", "三角形", "円･円弧", settings.
  QToolButton* SpeedButton12 = nullptr;
  QToolButton* SpeedButton13 = nullptr;
  QToolButton* SpeedButton7 = nullptr;
  QToolButton* SpeedButton8 = nullptr;
  QToolButton* SpeedButton11 = nullptr;
  QToolButton* SpeedButton15 = nullptr;
  // Wall row: "壁量計算", "設定".
  QToolButton* SpeedButton9 = nullptr;
  QToolButton* SpeedButton5 = nullptr;
  // Import row: "確定", "1列目ﾃﾞ-ﾀ-", "2列目ﾃﾞ-ﾀ-".
  QToolButton* SpeedButton16 = nullptr;
  QToolButton* SpeedButton17 = nullptr;
  QToolButton* SpeedButton18 = nullptr;
  // Totals row: "計算", "数値", "線長", "円周長", "線円長ﾘｽﾄ", "数式", "▼".
  QToolButton* SpeedButton20 = nullptr;
  QToolButton* SpeedButton21 = nullptr;
  QToolButton* SpeedButton22 = nullptr;
  QToolButton* SpeedButton23 = nullptr;
  QToolButton* SpeedButton30 = nullptr;
  QToolButton* SpeedButton32 = nullptr;
  QToolButton* SpeedButton29 = nullptr;
  QToolButton* SpeedButton26 = nullptr;  // "荷重重心": never shown; a remembered sub-mode presses it
  QToolButton* SpeedButton33 = nullptr;  // "入力": the table calculation
  QLabel* Label1 = nullptr;              // "符号"
  TComboCalc* ComboCalc1 = nullptr;      // first number of the area symbols
  QLabel* Label2 = nullptr;              // "字NO"
  QComboBox* ComboBox3 = nullptr;        // text style of new texts and of the tables

  QString PanelKey() const override { return QStringLiteral("keisan_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;

  // One line per text style 1..60 into ComboBox3.
  void FillTextStyleList();
  // Shows the controls of mode `layout` and hides the others.
  void ShowModeControls(uint8_t layout);

  void SpeedButton1Click();   // "三斜"
  void SpeedButton27Click();  // "ﾍﾛﾝ"
  void SpeedButton31Click();  // "座標"
  void SpeedButton28Click();  // "断面性能"
  void SpeedButton2Click();   // "□△面積"
  void SpeedButton34Click();  // "要素毎"
  void SpeedButton35Click();  // "自動" (and "半自動", by the button that is down)
  void SpeedButton37Click();  // "線個別": the line colour and type filter
  void SpeedButton4Click();   // "結果出力" of the site
  void SpeedButton3Click();   // "BACK" of the site
  void SpeedButton6Click();   // "設定" of the site: the area settings, site page
  void SpeedButton12Click();  // "結果出力" of the floor
  void SpeedButton13Click();  // "BACK" of the floor
  void SpeedButton15Click();  // "設定" of the floor: the area settings, floor page
  void SpeedButton10Click();  // "壁量"
  void SpeedButton9Click();   // "壁量計算"
  void SpeedButton5Click();   // "設定" of the wall row: the wall quantity settings
  void SpeedButton19Click();  // "集計": range selection, then the remembered sub-mode
  void SpeedButton20Click();  // "計算": the totals of the sub-mode that is down
  // Sub-modes of "集計": "数値", "線長", "円周長", "荷重重心", "線円長ﾘｽﾄ", "数式" (0..5), each
  // with its selection filter.
  void TotalsSubMode(uint8_t kind);
  void SpeedButton29Click();  // "▼": the formula result settings
  void SpeedButton24Click();  // "表計算"
  void SpeedButton33Click();  // "入力": the table calculation dialog, then the table to place
  void SpeedButton14Click();  // "表取込"
  void SpeedButton18Click();  // "2列目ﾃﾞ-ﾀ-": the selected texts as the first column
  void SpeedButton16Click();  // "確定": the second column, the dialog, then the table to place
  void ComboCalc1Click();     // the symbol number into the settings
  void ComboBox3Change();

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  bool ListDroppedDown() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The mode button of a remembered mode number (null for none).
  QToolButton* ModeButton(uint8_t mode) const;
  // The mode that is down (0xFF none).
  uint8_t DownMode() const;
  // The steps every mode button takes first: mode remembered, command cancelled, placing
  // option cleared, undo available, the mode's controls shown.
  void BeginMode(uint8_t mode);
  // The click of the input method that is down.
  void RunInputMethod();
  // The site modes' common start: outputs disabled, settings enabled, the canvas state set.
  void BeginSiteMode(uint8_t mode, Sbuttontype state);
  // The site row and the style list after an output or a placed table.
  void SiteRowIdle();
  // Opens the area settings dialog on the site (0) or floor (1) page.
  void OpenAreaSettings(int page);
  // The sub-mode button of "集計" for a TotalsKind value (0..5; any other is "数値").
  QToolButton* TotalsButton(uint8_t kind) const;
  // The table calculation dialog over the main window's column list, placed like the area
  // settings; true when it was confirmed.
  bool RunTableDialog();
};

}  // namespace kelvo
