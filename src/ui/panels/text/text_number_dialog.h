// The text-number filter dialog: which text styles (1..60) and which text contents the
// selection filter of the canvas accepts; the erase panels' default filter; the kind boxes and
// the "文字個別" button that the erase and move/copy panels share.
#pragma once

#include "canvas/canvas_types.h"
#include "geometry/geometry_records.h"

#include <QDialog>
#include <QString>

#include <array>
#include <span>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace kelvo {

class TcadBox;

// The filter the text erase and trim panels start from: every member except oblique lines only,
// text styles 51..60 and the text-content condition.
TSyoukyoTyp DefaultEraseFilter();
// The filter the erase and move/copy panels start from: every member except oblique lines only,
// with the text-content condition on when `MoziRetu3` holds more than blanks.
TSyoukyoTyp RangeSelectionFilter(const QString& MoziRetu3);

// A kind tick box of a selection panel and the filter member it owns (SakSen, SakTen, SakEn,
// SakMozi).
struct KindBox {
  QCheckBox* box = nullptr;
  int member = 0;
};
// The box's member of `filter` follows its tick.
void ApplyKindBox(TSyoukyoTyp& filter, const KindBox& kind);
// A right-button release on `kept`: only that box stays ticked, and only its kind in `filter`.
void KeepOnlyKind(TSyoukyoTyp& filter, std::span<const KindBox> kinds, const QCheckBox* kept);
// A release on "文字個別": the right button clears the text-content condition (the list and its
// filter member, as OK with an empty box does), any other opens the dialog below (RunMoSet2).
void TextNumberButtonReleased(QWidget* owner, TcadBox& canvas, bool right);

// The text-number filter dialog "文字Ｎoの詳細設定". It works on the filter and the text-content
// condition it is given; OK writes both, Cancel leaves them as the creation left them.
class TFmo_set2 : public QDialog {
  Q_OBJECT

 public:
  // `filter` is the canvas's selection filter, `MoziRetu3` its text-content condition (entries
  // separated by "”"), `styles` the drawing's text styles (1..60 used).
  TFmo_set2(TSyoukyoTyp& filter, QString& MoziRetu3, const std::array<Rmoziretu2, 61>& styles,
            QWidget* parent = nullptr);

  // Item 0 is the header "文字サイズリスト"; item i (1..60) is text style i, checked when the
  // filter accepts it.
  QListWidget* CheckListBox1 = nullptr;
  QLineEdit* LabeledEdit1 = nullptr;  // the text-content condition
  QPushButton* Button1 = nullptr;     // "OK"
  QPushButton* Button2 = nullptr;     // "ｷｬﾝｾﾙ"
  QPushButton* Button3 = nullptr;     // "全て選択": styles 1..60 checked
  QPushButton* Button4 = nullptr;     // "全て解除": styles 1..60 unchecked
  QPushButton* Button5 = nullptr;     // "クリア": empties the text box
  QMenu* PopupMenu1 = nullptr;        // the list's menu: "クリックしたサイズのみ選択"

  // Whether style i (1..60) is checked.
  bool StyleChecked(int i) const;
  void SetStyleChecked(int i, bool on);

  void Button1Click();  // OK
  void AllStyles(bool on);
  // "クリックしたサイズのみ選択": only the selected style stays checked.
  void OnlySelectedStyle();

 private:
  TSyoukyoTyp& filter_;
  QString& moziRetu3_;
};

// Opens the dialog for the canvas's filter with its left at the cursor x minus half its width
// and its top at the cursor y + 18, modally through the platform dialogs; returns the result
// (QDialog::Accepted after OK).
int RunMoSet2(QWidget* owner, TcadBox& canvas);

}  // namespace kelvo
