// The steel shape chooser "部材選択": the rolled H sections in three tabs or the square tubes in
// one, a row clicked hands back its label and sizes.
#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;
class QTabBar;

namespace kelvo {

// One row of a chooser table: its label and H, B, tw, tf, r in mm.
struct ChooserRow {
  QString label;
  double H = 0, B = 0, tw = 0, tf = 0, r = 0;
};

// `Tsteels1`: the modal chooser of a rolled H section or square tube.
class Tsteels1 : public QDialog {
  Q_OBJECT

 public:
  explicit Tsteels1(QWidget* parent = nullptr);

  bool hyouzi_typ = false;  // set before showing: false H sections (three tabs), true square tubes
  int Tab_NO = 0;           // the tab shown first; on return the tab shown last
  bool SentakuHan = false;  // closed with OK
  QString BuzaMei;          // label of the row clicked last
  double BH = 0, BB = 0, Btw = 0, Btf = 0, Br = 0;  // its H, B, tw, tf, r

  // The row formatters of the four tables (a row outside its table gives an empty row).
  static ChooserRow NarrowHRow(int row);
  static ChooserRow MediumHRow(int row);
  static ChooserRow WideHRow(int row);
  static ChooserRow SquareTubeRow(int row);
  // Rows of the table of tab `tab` in the given mode.
  static int RowCount(bool square, int tab);
  static ChooserRow RowOf(bool square, int tab, int row);

  void FormActivate();       // tabs of the mode, the tab Tab_NO, its list
  void TabControl1Change();  // Tab_NO and the list follow the tab shown
  void ListBox1Click();      // the clicked row becomes the result

  QTabBar* TabControl1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button1 = nullptr;  // "OK"
  QPushButton* Button2 = nullptr;  // "ｷｬﾝｾﾙ"

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool filling_ = false;
};

}  // namespace kelvo
