// Small helpers the drawing panels share for their value boxes.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QMenu;
class QHBoxLayout;
class QObject;
class QPushButton;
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

// The scale presets of the placing panels ("1", "0.86  A2→B3  A3→B4" ...): each item calls
// `chosen` with its factor in hundredths.
QMenu* NewScalePresetMenu(QWidget* parent, const std::function<void(int)>& chosen);
// A preset factor `f` as a scale pair keeping the signs of (bx, by).
void PresetScalePair(double f, double& bx, double& by);
// One step of a scale pair's right-click sign cycle by `count` (0: x negated, 1: both, 2: y),
// so that (x, y) goes to (-x, y), (x, -y) and back to (x, y); `count` moves on.
void StepScaleSigns(uint8_t& count, double& bx, double& by);

// A radio group of a settings dialog: one radio button per item in `box` (one above the other,
// or side by side), numbered from 0 in the returned group.
QButtonGroup* NewRadioGroup(QWidget* owner, QGroupBox* box, const QStringList& items, bool vertical = true);
// Checks item `id` of `group`, or its first item when it has no such item.
void CheckRadio(QButtonGroup* group, int id);
// The dialogs' closing row: "OK" and "ｷｬﾝｾﾙ" at the right end, added under the rest of `outer`.
void AddOkCancelRow(QWidget* dialog, QBoxLayout* outer, QPushButton*& ok, QPushButton*& cancel);
// A panel button added to a row: a hint beginning with "|" shows on the status line only; with a
// group the button is checkable and joins it.
QToolButton* AddRowButton(QWidget* parent, QHBoxLayout* row, const QString& caption, const QString& hint,
                          QButtonGroup* group = nullptr);
// A button group in which exactly one button is down.
QButtonGroup* ExclusiveGroup(QObject* parent);

// Whether any list box or value box of `panel` has its list dropped down.
bool AnyListDroppedDown(const QWidget* panel);

// Page Up, Page Down and the arrow keys, which hand the focus from a panel to the canvas.
bool CanvasKey(int key, bool arrows = true);

}  // namespace kelvo
