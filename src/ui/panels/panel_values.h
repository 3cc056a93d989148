// Small helpers the drawing panels share for their value boxes.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QButtonGroup;
class QHBoxLayout;
class QObject;
class QToolButton;
class QWidget;

namespace kelvo {

class CalcComboBase;
class TComboBCalc;
class TComboCalc;

// Commits a pair box's text as its value (history, then both numbers read as expressions).
void CommitPair(TComboBCalc* box);

// A box text read as a plain finite number, or nothing; panels check every text they convert
// before they change anything.
std::optional<double> PlainNumber(const QString& text);
// The same for a whole number.
std::optional<int> WholeNumber(const QString& text);
// A control's hint: one that begins with "|" shows on the status line only, any other both as
// tool tip and status text.
void SetHint(QWidget* w, const QString& hint);
// A panel button with its caption and hint (through SetHint), checkable when `toggle`.
QToolButton* HintButton(QWidget* parent, const QString& caption, const QString& hint, bool toggle = false);
// An angle box showing `a` (recorded in its history) and `angle` := a.
void ShowAngle(TComboCalc* box, double& angle, double a);

// The shortest decimal text that reads back as `v` ('.' as decimal point).
QString ShortestText(double v);
// Shows `text` in a value box and commits it (history, value).
void CommitText(CalcComboBase* box, const QString& text);
// A panel's value box with its hint, item list and text.
TComboCalc* NewValueBox(QWidget* parent, const QString& hint, const QStringList& items, const QString& text);
// A panel button with its caption and hint; a hint marked for the status line only gives no tool tip.
QToolButton* PanelButton(QWidget* parent, const QString& caption, const QString& hint, bool statusOnly = true);

// A panel button added to a row: a hint beginning with "|" shows on the status line only; with a
// group the button is checkable and joins it.
QToolButton* AddRowButton(QWidget* parent, QHBoxLayout* row, const QString& caption, const QString& hint,
                          QButtonGroup* group = nullptr);
// A button group in which exactly one button is down.
QButtonGroup* ExclusiveGroup(QObject* parent);

// Page Up, Page Down and the arrow keys, which hand the focus from a panel to the canvas.
bool CanvasKey(int key, bool arrows = true);

}  // namespace kelvo
