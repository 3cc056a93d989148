// TFyoheki1 ("T型L型の擁壁計算"): the inputs of a T- or L-shaped retaining wall, its materials,
// covers, safety factors and bars, the calculation's text report and its three result labels.
// The input is kept in section "yohekikei".
#pragma once

#include "evaluators/retaining_wall.h"
#include "ui/panels/calculators/calculator_forms.h"

#include <QDialog>
#include <QFont>
#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kelvo {

class TForm_Zai;
class TSaEdit;

// One symbol of the wall picture on the "入力" page: its text and the rectangle the text covers.
struct WallPictureLabel {
  QString text;
  QRectF box;
};
// The symbols of the wall picture drawn at `size` in the picture's face taken from `font`; no two
// of them meet and every one lies inside the picture.
std::vector<WallPictureLabel> WallPictureLabels(const QSizeF& size, const QFont& font);
// One line of the wall picture: the outline, a dimension line or tick, a load or check line.
struct WallPictureStroke {
  QLineF line;
  QColor colour;
  double width;
};
// Every line the wall picture draws at `size`; no symbol lies on one.
std::vector<WallPictureStroke> WallPictureStrokes(const QSizeF& size);

class TFyoheki1 : public QDialog {
  Q_OBJECT

 public:
  TFyoheki1(const CalculatorSettingsFile& settingsFile, QWidget* parent = nullptr);
  ~TFyoheki1() override;

  QTabWidget* PageControl1;
  // editex[1] .. editex[16]: the mark, unit weights, soil data, dimensions and surcharges
  // (editex[0] is unused so that the numbers read as the boxes' own).
  std::array<QLineEdit*, 17> editex{};
  QLabel *Label12, *Label13, *Label44;  // results: bearing, sliding, overturning
  QPlainTextEdit* Memo1;                // the report (read-only, fixed pitch)
  QLabel *Label5, *Label6;              // concrete and main-bar grade names
  std::array<TSaEdit*, 5> SaEdit{};     // [1] stem cover, [2] base cover, [3] sliding, [4] overturning factor
  std::array<QComboBox*, 5> ComboBox{}; // [1] .. [4]: stem upper, stem lower, toe, heel bar sizes
  QPushButton* Button1;  // "材料変更"
  QPushButton* Button2;  // "閉じる"
  QPushButton* Button3;  // "計算"
  QPushButton* Button4;  // "初期値"
  QPushButton* Button5;  // "結果コピｰ"

  TForm_Zai& Zai() { return *zai_; }
  const RetainingWall& Calc() const { return calc_; }

  void LoadSettings();
  void SaveSettings();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  // Leaving the "H1" box: warns when H1 is not above H_t2.
  void editex13Exit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Every input read and checked; throws CalcError on a box that holds no number.
  Theki ReadInputs() const;
  void ShowMaterialNames();

  CalculatorSettingsFile settingsFile_;
  std::unique_ptr<TForm_Zai> zai_;
  RetainingWall calc_;
};

}  // namespace kelvo
