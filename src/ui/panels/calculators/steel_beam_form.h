// The steel beam calculator TFtetu1 "鉄骨小梁の断面算定" with its deflection limit dialog TFtetu2,
// and what it shares with the steel stud calculator: radio groups, the load grid and its
// settings rows, the load diagram and the limits dialog's reading of its boxes.
#pragma once

#include "evaluators/steel_member_report.h"
#include "settings/global_records.h"
#include "ui/panels/calculators/calculator_forms.h"

#include <QDialog>
#include <QGroupBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>
#include <tuple>
#include <utility>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kelvo {

class DeviceContext;
class MemIniFile;
class TCtrlGrid;

// A group of radio buttons with an item index. Setting the index from code runs the click
// handler when the choice changes, as a click by the user does.
class SteelRadioGroup : public QGroupBox {
 public:
  SteelRadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int columns);
  QButtonGroup* group = nullptr;
  std::function<void()> onClick;
  int ItemIndex() const;
  void SetItemIndex(int index);
};

// The load diagram: a box that paints through `paint` on a device context of its size.
class SteelLoadDiagram : public QWidget {
 public:
  explicit SteelLoadDiagram(QWidget* parent = nullptr) : QWidget(parent) {}
  std::function<void(DeviceContext&)> paint;
  int paintCount = 0;  // repaints so far (tests count them)

 protected:
  void paintEvent(QPaintEvent*) override;
};

// The limits dialogs' common part: boxes read in order into their values on the button.
class SteelLimitsDialog : public QDialog {
 public:
  explicit SteelLimitsDialog(QWidget* parent = nullptr);
  RhanteiTW mytw;  // the limits given and taken back
  QPushButton* OkButton = nullptr;
  // Reads every box in order with CellToFloat into its value and closes; a box that is no number
  // or not above 0 shows its message, keeps what was read before it and leaves the dialog open.
  void ReadBoxes();

 protected:
  void showEvent(QShowEvent* e) override;
  // The boxes with the values they edit.
  std::vector<std::pair<QLineEdit*, double RhanteiTW::*>> boxes_;
  QLineEdit* AddBox(QWidget* parent, const QString& text, QRect place, double RhanteiTW::*value);
};

// "たわみ制限値の変更" of the steel beam: simple beam and cantilever ratio and deflection.
class TFtetu2 : public SteelLimitsDialog {
 public:
  explicit TFtetu2(QWidget* parent = nullptr);
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr;  // tw1, tw2, kw1, kw2
};

// The widgets both steel forms place at fixed positions, as their layouts give them.
namespace steel_form {
QLabel* MakeLabel(QWidget* parent, const QString& caption, int x, int y);
QLineEdit* MakeBox(QWidget* parent, QRect place, int maxLength = 32767);
QPushButton* MakeButton(QWidget* parent, const QString& caption, int x, int y, int width = 90);
// A label of the results in the fixed-pitch face.
QLabel* MakeResultLabel(QWidget* parent, QRect place);
// The read-only report page: fixed-pitch, unwrapped.
QPlainTextEdit* MakeReportMemo(QWidget* parent, QRect place);
// A label text shows "\n\r" as one line break.
QString LabelText(const QString& text);
// The load grid: four columns ("-----", "TYPE", "DATA1", "DATA2") of the given widths, a title row
// and five load rows titled `rowTitles`, no scroll bars, rows 20 pixels high, sized to fit.
void SetupLoadGrid(TCtrlGrid* g, int firstWidth, int dataWidth, const QStringList& rowTitles);
}  // namespace steel_form

// The load grid's settings rows "kazyu1".."kazyu5" of `section`: read into rows 1..5 (cells
// beyond the grid are left out) and written as comma text of the row's four cells.
void LoadSteelGridRows(const MemIniFile& ini, const QString& section, TCtrlGrid* grid);
void SaveSteelGridRows(MemIniFile& ini, const QString& section, const TCtrlGrid* grid);
// A stored list position: the item at `position`, the first item when it is outside the list.
int SteelListPosition(int position, int count);
// A stored limit: the key's value, the default when it is missing or not above 0 (a limit of 0
// or less would make the allowed deflection or slenderness infinite or negative).
double StoredSteelLimit(const MemIniFile& ini, const QString& section, const QString& key, double def);

// What a steel form keeps under its section, in the order it is read and written: text boxes,
// radio groups (with their item counts), the grade list, the load grid and the deflection or
// slenderness limits (with their defaults).
struct SteelFormFields {
  std::vector<std::pair<QLineEdit*, QString>> edits;
  std::vector<std::tuple<SteelRadioGroup*, QString, int>> radios;
  QComboBox* grade = nullptr;
  TCtrlGrid* grid = nullptr;
  std::vector<std::tuple<double*, QString, double>> limits;
};
// Reads the fields; a stored list position outside its list takes the first item, so that a
// grade always has strengths; a missing or non-positive limit takes its default.
void LoadSteelFormFields(const MemIniFile& ini, const QString& section, const SteelFormFields& fields);
void SaveSteelFormFields(MemIniFile& ini, const QString& section, const SteelFormFields& fields);

// What the steel beam and stud forms share: the controls both have, their settings section, the
// grade's strengths, the "計算" button's reading and computation, the section step up, the report,
// the load grid's type list and the clearing.
class SteelMemberForm : public QDialog {
 public:
  QLineEdit* Edit1 = nullptr;  // mark
  QLineEdit* Edit2 = nullptr;  // span
  QLineEdit* Edit3 = nullptr;  // buckling length Lb
  TCtrlGrid* StringGrid1 = nullptr;  // load grid
  QComboBox* ComboBox2 = nullptr;    // load types of the grid
  SteelLoadDiagram* PaintBox1 = nullptr;
  QLabel* Label10 = nullptr;  // stresses
  QLabel* Label7 = nullptr;   // results
  SteelRadioGroup* RadioGroup1 = nullptr;  // the section series
  SteelRadioGroup* RadioGroup2 = nullptr;  // "荷重選択"
  QComboBox* ComboBox1 = nullptr;          // grade
  QPushButton* Button2 = nullptr;          // the limits dialog
  QTabWidget* PageControl1 = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn5 = nullptr, *Button3 = nullptr;  // 計算, 断面ＵＰ, the report's copy
  DataCmq MyData;
  kozaiobj kozai;
  tetuobj tetu;

  void BitBtn5Click();  // 断面ＵＰ
  void Button3Click();  // the report's lines on the clipboard
  void StringGrid1Enter();
  void RadioGroupClick();  // any radio group: disables 断面ＵＰ
  void LoadSettings();
  void SaveSettings();
  // What LoadSettings and SaveSettings keep, bound to this form's controls.
  virtual SteelFormFields StoredFields() = 0;
  virtual void ShowInputs() = 0;
  void WriteReportToMemo();

 protected:
  SteelMemberForm(SteelCalculator calculator, const QString& section, SteelMaterialUnit unit,
                  SteelCheckVariant variant, const CalculatorSettingsFile& settingsFile, QWidget* parent);
  // "計算": an empty span is refused; else the shared inputs, then the form's own through
  // `formInputs`, are computed, shown and reported, and 断面ＵＰ is enabled.
  void CalculateInputs(const std::function<void(SteelFormInputs&)>& formInputs);
  // Empties the result labels, `boxes`, the load grid and the report.
  void ClearInputs(std::initializer_list<QLineEdit*> boxes);
  void FillMaterial();
  bool eventFilter(QObject* watched, QEvent* e) override;

  QPlainTextEdit* report_ = nullptr;  // the report page, set by the form
  CalculatorSettingsFile settingsFile_;

 private:
  SteelCalculator calculator_;
  QString section_;
};

class TFtetu1 : public SteelMemberForm {
 public:
  // Reads "Skobarikei" of the settings file; "閉じる" writes it after "計算" or "クリア" when writable.
  explicit TFtetu1(const CalculatorSettingsFile& settingsFile, QWidget* parent = nullptr);

  SteelRadioGroup* RadioGroup3 = nullptr;  // "支持ﾀｲﾌﾟ"
  QPlainTextEdit* memo1 = nullptr;  // report
  QPushButton *Button1 = nullptr, *Button4 = nullptr;  // 閉じる, クリア
  bool _keihan = false;  // a calculation or a clearing happened: "閉じる" saves

  void BitBtn1Click();     // 計算
  void ComboBox1Change();  // grade
  void Button2Click();     // limits dialog
  void ComboBox2Change();  // load type chosen: the diagram
  void Button1Click();     // 閉じる
  void Button4Click();     // クリア

  void SetupGrid();
  SteelFormFields StoredFields() override;
  void ShowInputs() override;

 private:
  void CantileverSupport();
  void PaintBox1Paint(DeviceContext& dc);
};

}  // namespace kelvo
