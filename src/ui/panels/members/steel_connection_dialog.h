// The steel connection dialog "鉄骨": beam and column sizes (typed or chosen in the shape
// chooser), options, plate thicknesses, pens and layers; "計算" chooses the plates, "出力" hands
// the connection detail to the canvas for placing with one click.
#pragma once

#include "store/element_record.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kelvo {

class TcadBox;
class TComboCalc;
class TCtrlGrid;
class TMColorBox;

// The explanatory picture of a connection: the detail the generator draws for a sample of sizes
// with the chosen panel zone (`taper`), upper column position (`upper`) and base-point line
// (`base`), fitted into `size` pixels, black on white with the inner lines dashed, the base point
// (where the click places the detail) marked red.
QImage SteelConnectionPicture(int taper, int upper, int base, QSize size);

// `TFsigu1`: the modal connection dialog of the member panel's "仕口" mode.
class TFsigu1 : public QDialog {
  Q_OBJECT

 public:
  // `iniFile` is the dialog settings file, written after "出力" only when `writable`.
  TFsigu1(TcadBox& mainCanvas, const QString& iniFile, bool writable, QWidget* parent = nullptr);

  double _Scale = 1;             // the write group's scale at the last generation
  std::vector<Rdata> Copydata;   // the generated elements (empty between runs)
  QStringList MyStrList;         // their strings
  bool B_han = false;            // the inputs were refused
  double PLU = 0, PLD = 0;       // top and bottom plate thickness
  std::array<double, 4> PLd{};   // middle plates at beams 1..4
  int scol1 = 0, sRow1 = 0;      // the cell selected last in the beam grid
  int scol2 = 0, sRow2 = 0;      // and in the column grid

  void ReadInputs(int mode);               // reads everything and generates (0 output, 1 calculate)
  void PlaceInCopyBuffer(uint8_t layerMode);
  void LoadSettings();
  void SaveSettings();
  void Button1Click();  // "出力"
  void Button4Click();  // "計算"
  void Button3Click();  // "部材ｻｲｽﾞ全ｸﾘｱ"
  void Button5Click();  // "参照" of the beam grid
  void Button6Click();  // "参照" of the column grid

  QTabWidget* PageControl1 = nullptr;
  // Page "出力設定".
  TMColorBox* MColorBox1 = nullptr;  // members, outer lines
  TMColorBox* MColorBox4 = nullptr;  // inner lines
  TMColorBox* MColorBox2 = nullptr;  // leaders
  TMColorBox* MColorBox3 = nullptr;  // leader points
  QComboBox* ComboBox7 = nullptr;    // line types: outer, inner, leaders
  QComboBox* ComboBox9 = nullptr;
  QComboBox* ComboBox8 = nullptr;
  QComboBox* ComboBox3 = nullptr;    // layers: members, leaders, texts
  QComboBox* ComboBox4 = nullptr;
  QComboBox* ComboBox6 = nullptr;
  QComboBox* ComboBox2 = nullptr;    // text styles: member labels, plate labels
  QComboBox* ComboBox1 = nullptr;
  // Page "鉄骨仕口".
  QLabel* Image1 = nullptr;             // the picture of the connection as the options stand
  QButtonGroup* RadioGroup2 = nullptr;  // "絞る", "絞らない"
  QButtonGroup* RadioGroup3 = nullptr;  // upper column "左", "中", "右"
  QButtonGroup* RadioGroup1 = nullptr;  // base-point line "左", "中", "右"
  TComboCalc* ComboCalc1 = nullptr;     // back distance
  TComboCalc* ComboCalc2 = nullptr;     // plate projection
  TComboCalc* ComboCalc3 = nullptr;     // weld access holes
  TComboCalc* ComboCalc4 = nullptr;     // least top plate
  std::array<TComboCalc*, 5> Thickness{};  // ComboCalc5..9: top, bottom, middle 1..3
  TCtrlGrid* CtrlGrid1 = nullptr;       // beams
  TCtrlGrid* CtrlGrid2 = nullptr;       // columns
  QPushButton* Button5 = nullptr;       // "参照" cell buttons
  QPushButton* Button6 = nullptr;
  QLineEdit* Edit1 = nullptr;           // plate list
  QCheckBox* PLriyo = nullptr;
  QCheckBox* PLMout = nullptr;
  QCheckBox* BMout = nullptr;
  QPushButton* Button1 = nullptr;  // "出力"
  QPushButton* Button2 = nullptr;  // "ｷｬﾝｾﾙ"
  QPushButton* Button3 = nullptr;  // "部材ｻｲｽﾞ全ｸﾘｱ"
  QPushButton* Button4 = nullptr;  // "計算"

 private:
  void BuildOutputPage(QWidget* page);
  void BuildMembersPage(QWidget* page);
  // Opens the chooser at the cursor; true when it returned with OK.
  bool RunChooser(bool squareTubes, double& H, double& B, double& tw, double& tf);
  bool Generate(int mode);
  // Draws Image1 for the options chosen now.
  void ShowPicture();

  TcadBox& main_;
  QString iniFile_;
  bool writable_;
};

// Opens the connection dialog for the member panel: cancels the canvas's command, places the
// dialog beside the main window's tool strip and frees it when it returns.
void OpenSteelConnectionDialog(TcadBox& mainCanvas, const QString& iniFile, bool writable, QWidget* panel);

}  // namespace kelvo
