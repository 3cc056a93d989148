// The fitting mark form "符号作成": the mark's frame type, texts, size, line lengths, text style
// and width conversion; the rebar hook page of the member panel; the registered texts and sizes
// kept in [TateFugo] of the main settings file.
#pragma once

#include "calc_objects/figures/figure_kinds.h"
#include "ui/controls/pointer_leave.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;
class TcadBox;

// The kind of a rebar hook: the first picture (180 degrees), the second (90 degrees), each mirrored.
inline uint8_t HookKind(bool secondPicture, bool mirrored) {
  const FigureKind kinds[2][2] = {{FigureKind::Hook180, FigureKind::Hook180Mirrored},
                                  {FigureKind::Hook90, FigureKind::Hook90Mirrored}};
  return FigureCode(kinds[secondPicture ? 1 : 0][mirrored ? 1 : 0]);
}

class TFmtategu3 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  // The pages, as the callers show or hide them.
  enum Page { kMarkPage = 0, kHookPage = 1, kRegistrationPage = 2 };

  // Reads [TateFugo] of `settingsFile` (only when `writable`) and edits settings().RFirstData5
  // and the main canvas's kind and hook sizes.
  TFmtategu3(TcadBox& mainCanvas, const QString& settingsFile, bool writable, QWidget* parent = nullptr);

  bool OK_Han = false;      // closed by OK of the mark or the hook page
  bool Toroku_Han = false;  // the registration page was entered
  bool renfu_Han = false;   // set before showing: the form serves grid marks

  // Shows only `pages` (the hook form also takes the caption "フック作成").
  void ShowPages(std::initializer_list<Page> pages);

  QTabWidget* PageControl1 = nullptr;
  // Mark page.
  std::array<QToolButton*, 6> TypeButtons{};  // the output types by code: ①, ②, ③, ⑤, ④, ⑥
  QComboBox* ComboBox1 = nullptr;   // text A
  QComboBox* ComboBox2 = nullptr;   // text B
  QComboBox* ComboBox5 = nullptr;   // text C
  QLabel* LabelB = nullptr;
  QLabel* LabelC = nullptr;
  QComboBox* ComboBox3 = nullptr;   // "角数（0指定で円）"
  TComboBCalc* ComboBCalc1 = nullptr;  // "幅Ｘ高(図寸）"
  TComboBCalc* ComboBCalc2 = nullptr;  // "線長さ(図寸)"
  QComboBox* ComboBox4 = nullptr;   // "文字NO": text styles 1..50
  QButtonGroup* RadioGroup1 = nullptr;  // conversion: none, full width, half width
  QPushButton* Button1 = nullptr;   // "OK" of the mark page
  // Hook page.
  QToolButton* HookButton1 = nullptr;  // 180-degree hook
  QToolButton* HookButton2 = nullptr;  // 90-degree bend
  TComboCalc* ComboCalc1 = nullptr;    // "半径R (mm)"
  TComboCalc* ComboCalc2 = nullptr;    // "長さL (mm)"
  QCheckBox* CheckBox1 = nullptr;      // "反転する"
  QPushButton* Button3 = nullptr;      // "OK" of the hook page
  // Registration page.
  QPlainTextEdit* Memo1 = nullptr;  // "< A >"
  QPlainTextEdit* Memo2 = nullptr;  // "< B >"
  QPlainTextEdit* Memo3 = nullptr;  // "< C >"
  QPlainTextEdit* Memo4 = nullptr;  // "< 幅X高および線長さ>"
  QPushButton* Button5 = nullptr;   // "登録"

  void LoadMarkSettings();
  void SaveMarkSettings();
  void FillRegisteredLists();
  void FillTextStyleList();
  void RestrictToGridMarks();
  void Button1Click();  // OK of the mark page
  void Button3Click();  // OK of the hook page
  void Button5Click();  // "登録"

 protected:
  void showEvent(QShowEvent* e) override;
  void PointerLeft() override;

 private:
  void FormCreate();
  void StoreSize();
  void SetHookType(uint8_t type);

  TcadBox& main_;
  QString file_;
  bool writable_;
};

}  // namespace kelvo
