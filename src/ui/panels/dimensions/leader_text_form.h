// The leader-text form (TFhikid1): the always-on-top window beside the leader panel in which the
// leader text is typed, with its history, style, line spacing, a browse list (clipboard lines or
// the rooms of "siage.stc"), text picked from the drawing and the text tools of its menu.
#pragma once

#include "canvas/canvas_types.h"

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace kelvo {

class PanelHost;
class TComboCalc;

// The ".."-separated strings of a text in the reverse order, each string kept whole; a text
// without ".." stays as it is.
QString ReverseLeaderStrings(const QString& text);
// The form's width and case tools on a selection of any length: 0 full to half width, 1 half
// to full width, 2 lower case, 3 upper case. A selection beginning with a wide character changes
// case through its half-width form and comes back in full width; otherwise only ASCII letters
// change.
QString ConvertLeaderSelection(const QString& selection, int tool);

class TFhikid1 : public QWidget {
  Q_OBJECT

 public:
  explicit TFhikid1(PanelHost& host, QWidget* parent = nullptr);

  static constexpr int kExpandedHeight = 340;  // the height with the browse list ("閲覧" down)
  static constexpr int kMargin = 5;            // the edge band where leaving collapses the form

  bool _uwagaki = false;  // overwrite mode of the text box
  int takasa = 0;         // the height at creation: the collapsed height
  // The leader panel's state for the end of picking ("Get" up); none while no panel is open.
  std::function<Sbuttontype()> leaderState;

  QComboBox* HikiBox1 = nullptr;       // the leader text and its history
  QPushButton* Button2 = nullptr;      // "C"
  QToolButton* SpeedButton1 = nullptr; // "閲覧"
  QToolButton* SpeedButton4 = nullptr; // "単"
  QToolButton* SpeedButton2 = nullptr; // "±"
  QToolButton* SpeedButton3 = nullptr; // "Get"
  QLabel* Label1 = nullptr;            // "NO"
  QComboBox* HikiBox2 = nullptr;       // text style
  QLabel* Label2 = nullptr;            // "行間"
  TComboCalc* ComboCalc1 = nullptr;    // line spacing
  QListWidget* ListBox1 = nullptr;     // the browse list
  QPushButton* Button1 = nullptr;      // "追加選択"
  QPushButton* Button4 = nullptr;      // "新規選択"
  QPushButton* Button5 = nullptr;      // "ｸﾘｯﾌﾟ貼付"
  QPushButton* Button3 = nullptr;      // "仕上読込"
  QMenu* PopupMenu3 = nullptr;         // the text box's menu

  // One line per canvas text style 1..60, then the leader text's style selected.
  void Mozi_Okisa_Dai();
  // The leader text := the box's text.
  void HikiBox1Enter();
  // Text picked on the canvas: the box and the style list take it.
  void TakePickedText(const QString& text, int style);
  // "Get" put up and its click run: the canvas returns to the leader panel's state.
  void ReleaseGet();

  void Button2Click();        // "C"
  void SpeedButton1Click();   // "閲覧"
  void SpeedButton3Click();   // "Get"
  void SpeedButton4Click();   // "単"
  void StepLast(bool up);     // "±"
  void AddSelected(bool fresh);  // "追加選択" (false) and "新規選択" (true)
  void ListDoubleClick();
  void Button5Click();        // "ｸﾘｯﾌﾟ貼付"
  void Button3Click();        // "仕上読込"
  void ReverseClick();        // "逆順入れ替え"
  void ConvertClick(int tool);
  void DeleteClick();         // "削除"
  // The history opened: the last copy of the text removed and the text put first.
  void HistoryOpened();
  void SpacingChanged();
  // The pointer left the form at `cursor`: its offset kept in the window, and with "閲覧" down
  // the form collapses unless the cursor is still inside, away from the right and bottom edges.
  void FormMouseLeave(QPoint cursor);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PanelHost& host_;
  void SetText(const QString& text);
  void Collapse();
  void InsertFirstInHistory(const QString& text);
};

}  // namespace kelvo
