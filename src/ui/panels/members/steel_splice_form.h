// The steel splice list form "鉄骨継手リスト": named bolted H-beam splices edited, filled from the
// shape chooser, kept in the dialog settings file and in text files, previewed at 1:5; OK hands
// the chosen splice to the canvas for placing with one click.
#pragma once

#include "calc_objects/figures/steel_splice_figure.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kelvo {

class CanvasWidget;
class TcadBox;
class TComboCalc;
class TCtrlGrid;
class TLineBox;
class TMColorBox;

// `TFtugite1`: the modal splice list form of the member panel's "継手" mode.
class TFtugite1 : public QDialog {
  Q_OBJECT

 public:
  // `iniFile` is the dialog settings file, written only when `writable`.
  TFtugite1(TcadBox& mainCanvas, const QString& iniFile, bool writable, QWidget* parent = nullptr);
  ~TFtugite1() override;

  Rtugutedata Tugitedata;     // the splice last read from the drawing grid
  bool sakuga_han = false;    // it has a depth: there is something to draw
  uint8_t out_typ = 0;        // 0 side view, 1 top view, 2 cross-section, 3 labels
  uint8_t out_kiten = 0;      // base point 0 bottom, 1 centre, 2 top
  uint8_t bozai_col = 1, bozai_typ = 1, bozaiu_typ = 2;     // members' pen
  uint8_t tugite_col = 1, tugite_typ = 1, tugiteu_typ = 2;  // plates' and bolts' pen
  uint8_t bmozi_no = 3;       // text style of the labels
  uint8_t bzukei_lay = 0, bmozi_lay = 0;  // layers of lines and texts
  double bozai_aki = 10;      // gap between the member ends
  int buzaiTab_NO = 0;        // chooser tab to show next
  double _Scale = 1;          // the write group's scale taken at OK

  void ReadDrawGrid();
  QString MakeListLine(bool fromDataTab) const;
  void RefillNames();
  void LoadSettings();
  void SaveSettings();
  QStringList ListLines() const;

  // Handlers, named as the buttons they serve.
  void Button3Click();   // "再作画"
  void Button1Click();   // "OK"
  void Button4Click();   // "追加"
  void Button5Click();   // "削除"
  void Button6Click();   // "挿入"
  void Button7Click();   // "読込"
  void Button8Click();   // "差替" of the data tab
  void Button9Click();   // "全ｸﾘｱ"
  void ComboBox1Change();     // a name chosen on the drawing tab
  void SpeedButton8Click();   // "差替" of the drawing tab
  void SpeedButton5Click();   // "鋼材データー読み込み"
  void SpeedButton3Click();   // open a list file
  void SpeedButton4Click();   // save the list to a file
  void SpeedButton6Click(int tag);  // drawing type buttons 1..4

  QTabWidget* PageControl1 = nullptr;
  // "作図".
  QComboBox* ComboBox1 = nullptr;
  TCtrlGrid* CtrlGrid2 = nullptr;
  QToolButton* SpeedButton8 = nullptr;
  QButtonGroup* TypeButtons = nullptr;  // SpeedButton6, 7, 2, 1 as ids 1..4
  QCheckBox* CheckBox1 = nullptr;       // "母材を作図"
  QButtonGroup* RadioGroup1 = nullptr;  // "作図基準点"
  QPushButton* Button3 = nullptr;
  CanvasWidget* tugibox1 = nullptr;     // the preview
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  // "ﾃﾞｰﾀｰ作成".
  QComboBox* ComboBox5 = nullptr;
  TCtrlGrid* CtrlGrid1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QToolButton* SpeedButton5 = nullptr;
  QToolButton* SpeedButton9 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button6 = nullptr;
  QPushButton* Button7 = nullptr;
  QPushButton* Button8 = nullptr;
  QPushButton* Button9 = nullptr;
  // "出力設定".
  TMColorBox* MColorBox1 = nullptr;
  TLineBox* LineBox1 = nullptr;
  TLineBox* LineBox4 = nullptr;
  TMColorBox* MColorBox2 = nullptr;
  TLineBox* LineBox2 = nullptr;
  TLineBox* LineBox3 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QComboBox* ComboBox4 = nullptr;
  TComboCalc* ComboCalc1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWidget* BuildDrawPage();
  QWidget* BuildDataPage();
  QWidget* BuildOutputPage();
  TCtrlGrid* NewSpecGrid(QWidget* parent);
  SplicePens Pens() const;
  void ShowOutputSettings();
  // The built figure to the main canvas's copy buffer, placed at the clicks that follow;
  // `layerMode` 2 keeps each element's layer, 1 puts them all on the write layer.
  void HandOverToCanvas(const std::vector<Rdata>& elements, const QStringList& strings, uint8_t layerMode);

  TcadBox& main_;
  QString iniFile_;
  bool writable_;
};

// Opens the splice form for the member panel: cancels the canvas's command, places the form a
// sixth of the main window's width from its left and 76 pixels below its top, frees it after.
void OpenSteelSpliceForm(TcadBox& mainCanvas, const QString& iniFile, bool writable, QWidget* panel);

}  // namespace kelvo
