// The finishing schedule form "仕上デ－タ－入力・仕上表作成": fifty rooms of finishes typed or
// picked from word lists, their files, the schedule's output settings and its two outputs.
#pragma once

#include "files/finishing_schedule_file.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QPushButton;
class QAction;

namespace kelvo {

class PanelHost;
class TCtrlGrid;
class TMColorBox;

// Opens the finishing schedule form modally for the fittings panel's finishing "作成": cancels
// the running command, shows the form at the main window's left + `panelWidth` + 10 and top + 80,
// and frees it when it returns.
int OpenFinishingScheduleForm(PanelHost& host, QWidget* mainWindow, int panelWidth);

// `TFsiage1`: the finishing schedule form.
class TFsiage1 : public QDialog {
  Q_OBJECT

 public:
  TFsiage1(PanelHost& host, QWidget* parent = nullptr);

  // The record table, the held record and the record the boxes belong to (for tests and output).
  const SiageTable& Siagedata() const { return Siagedata_; }
  const Rsiage& Stockdata() const { return Stockdata_; }
  int Maeposition() const { return Maeposition_; }

  // Event handlers, named as the buttons and menu items they serve.
  void UpDown1Click(int number);  // record number changed
  void Button1Click();            // "表示ﾃﾞ-ﾀ-ｸﾘｱ"
  void BitBtn1Click();            // "表示ﾚｺ-ﾄﾞ削除"
  void BitBtn2Click();            // "ﾚｺ-ﾄﾞ挿入"
  void SpeedButton14Click();      // "表示ﾚｺ-ﾄﾞ保持"
  void SpeedButton15Click();      // "保持ﾚｺ-ﾄﾞ貼付"
  void SpeedButton3Click();       // "表示ﾚｺ-ﾄﾞ出力"
  void SpeedButton9Click();       // "仕上表出力"
  void SpeedButton10Click();      // "閉じる"
  void SpeedButton4Click();       // "A2ｻｲｽﾞ"
  void SpeedButton5Click();       // "A3ｻｲｽﾞ"
  void SpeedButton6Click();       // "上記を初期設定に戻す"
  void SpeedButton7Click();       // "この設定を初期設定として登録する"
  void New1Click();               // "新規作成(&N)"
  void Open1Click();              // "仕上げデーター開く(&O)"
  void K1Click();                 // "登録データー開く(&K)"
  void Save1Click();              // "仕上げデーター保存(&S)"
  void N3Click();                 // "登録データー保存(&T)"
  void Exit1Click();              // "閉じる(&X)"

  // Controls a test drives.
  QTabWidget* PageControl1 = nullptr;
  QScrollBar* UpDown1 = nullptr;                 // record number 0..49
  QLabel* Label1 = nullptr;                      // the number shown
  std::array<QComboBox*, 26> Boxes{};            // the input boxes in record order
  std::array<QLabel*, 10> Captions{};            // the titles over them
  TCtrlGrid* CtrlGrid1 = nullptr;                // the column titles
  QSpinBox* EditW = nullptr;                     // "Ｗ"
  QSpinBox* EditH = nullptr;                     // "Ｈ"
  std::array<QSpinBox*, 9> Widths{};             // columns ①..⑨
  QCheckBox* CheckBox1 = nullptr;                // ③ output
  QCheckBox* CheckBox2 = nullptr;                // ⑦ output
  QCheckBox* CheckBox3 = nullptr;                // ⑨ output
  std::array<TMColorBox*, 3> Pens{};             // frame, record lines, inner lines
  QComboBox* Grouping = nullptr;                 // blank rows ruled every 2 or 3
  QSpinBox* TitleRow = nullptr;                  // "タイトル行間"
  QSpinBox* DataRow = nullptr;                   // "仕上行間"
  QComboBox* TitleStyle = nullptr;               // "タイトル文字NO"
  QComboBox* EntryStyle = nullptr;               // "仕上文字NO"
  QComboBox* Layer = nullptr;                    // "仕上表出力開始ﾚｲﾔ番号"
  std::array<QPlainTextEdit*, 4> Memos{};        // the registered lists

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildInputPage(QWidget* page);
  void BuildOutputPage(QWidget* page);
  void BuildListPage(QWidget* page);

  void ShowRecord();
  void StoreRecord(Rsiage& r) const;
  void ClearBoxes();
  void ShowNumber(int number);
  void SaveWorkingFile();
  void LoadWorkingFile();
  void ShowOutputSettings();
  void StoreOutputSettings();
  void LoadTitlesAndLists();
  void SaveRegisteredLists();
  void FillEntryLists();
  void ShowTitleCaptions();
  std::array<QString, 10> Titles() const;
  SiageWordLists Lists() const;
  void SetLists(const SiageWordLists& lists);
  void SetSizes(const std::array<int, 11>& sizes);
  void Output(bool whole);
  QString WorkingFile() const;

  PanelHost& host_;
  SiageTable Siagedata_{};
  Rsiage Stockdata_;
  QString Save_openName;
  int Maeposition_ = 0;
  bool yomi_han = true;
};

}  // namespace kelvo
