// Helpers of the drawing panels' value boxes.
#include "ui/panels/common/panel_values.h"

#include "platform/format.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/value_eval.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QMenu>
#include <QWidget>
#include <QLocale>
#include <QToolButton>
#include <QtCore/qnamespace.h>

#include <cmath>

namespace kelvo {

// Moves values between the panels' boxes and plain numbers, and builds the small widgets and menus
// that panels share. Text goes into a box first and Atai_Set follows, so the box processes the new
// text and not the old. For a pair box that call also comes before the text is split, so both
// halves are evaluated from what the box then shows. The functions keep no state of their own;
// results go into the box, the caller's references or the returned object.
void CommitPair(TComboBCalc* box) {
  box->Atai_Set();
  const PairParts parts = Atai_Bunkatu(box->currentText(), box->zerokyohi());
  box->Anser_B = EvalPairPart(parts.SAnser_B);
  box->Anser_H = EvalPairPart(parts.SAnser_H);
}

// Anser receives the number itself, not one read back from the formatted text, so digits lost in
// formatting stay in the value.
void ShowAngle(TComboCalc* box, double& angle, double a) {
  angle = a;
  box->setEditText(FormatG(a));
  box->Anser = a;
  box->Atai_Set();
}

std::optional<double> PlainNumber(const QString& text) {
  bool ok = false;
  // The text "inf" or "nan" converts with ok set, so finiteness needs its own test. Empty text
  // fails the conversion.
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  // Accepts decimal integers only: " 12 " gives 12, while "3.0", empty text or a number beyond the
  // int range gives no value.
  const int v = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

void SetHint(QWidget* w, const QString& hint) {
  if (hint.isEmpty()) return;
  // A leading bar suppresses the tooltip: "|Pick" sets the status tip "Pick" and nothing else.
  const bool statusOnly = hint.startsWith(QLatin1Char('|'));
  w->setStatusTip(statusOnly ? hint.mid(1) : hint);
  if (!statusOnly) w->setToolTip(hint);
}

QToolButton* HintButton(QWidget* parent, const QString& caption, const QString& hint, bool toggle) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  SetHint(b, hint);
  b->setCheckable(toggle);
  return b;
}

// Gives the fewest digits that read back as the same double, so 0.1 becomes "0.1".
QString ShortestText(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

void CommitText(CalcComboBase* box, const QString& text) {
  box->setEditText(text);
  box->Atai_Set();
}

TComboCalc* NewValueBox(QWidget* parent, const QString& hint, const QStringList& items, const QString& text) {
  auto* b = new TComboCalc(parent);
  b->setStatusTip(hint);
  b->SetHistory(items);
  // Set after the history, so that filling the list cannot decide the text shown.
  b->setEditText(text);
  b->setMinimumWidth(60);
  return b;
}

QToolButton* PanelButton(QWidget* parent, const QString& caption, const QString& hint, bool statusOnly) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setStatusTip(hint);
  if (!statusOnly) b->setToolTip(hint);
  return b;
}

bool CanvasKey(int key, bool arrows) {
  if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) return true;
  return arrows && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down);
}

QMenu* NewScalePresetMenu(QWidget* parent, const std::function<void(int)>& chosen) {
  auto* menu = new QMenu(parent);
  // Tags are the scale in percent, so "0.86" reports 86; the null caption marks the separator
  // before the enlargements.
  const std::pair<const char*, int> presets[] = {
      {"1", 100},  {"0.86  A2→B3  A3→B4", 86}, {"0.81  B4→A4  B5→A5", 81}, {"0.7   A2→A3  A3→A4", 70},
      {"0.61  A2→B4  A3→B5", 61}, {"0.5   A2→A4  A3→A5", 50}, {"0.43  A2→B5", 43}, {nullptr, 0},
      {"2.0   A4→A2  B5→A3", 200}, {"1.41  A3→A2  A4→A3", 141}, {"1.22  A4→B4  A5→B5", 122},
      {"1.15  B3→A2  B4→A3", 115}};
  for (const auto& [caption, tag] : presets) {
    if (!caption) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    const int t = tag;
    // The copies of the callback and tag are needed because the menu is triggered after this
    // function's locals are gone.
    QObject::connect(a, &QAction::triggered, parent, [chosen, t] { chosen(t); });
  }
  return menu;
}

void PresetScalePair(double f, double& bx, double& by) {
  // Only the size is replaced and mirroring survives: f = 0.5 turns (-2, 1) into (-0.5, 0.5). Zero
  // counts as positive.
  bx = bx < 0 ? -f : f;
  by = by < 0 ? -f : f;
}

void StepScaleSigns(uint8_t& count, double& bx, double& by) {
  // From (1, 1) the calls give (-1, 1), (1, -1) and (1, 1) again; the caller must keep count
  // between calls.
  switch (count) {
    case 0: bx = -bx; count = 1; break;
    case 1: bx = -bx; by = -by; count = 2; break;
    default: by = -by; count = 0; break;
  }
}

QButtonGroup* NewRadioGroup(QWidget* owner, QGroupBox* box, const QStringList& items, bool vertical) {
  auto* group = new QButtonGroup(owner);
  QBoxLayout* l = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* r = new QRadioButton(items[i], box);
    // The id is the item's index, which CheckRadio relies on for its fallback to the first item.
    group->addButton(r, i);
    l->addWidget(r);
  }
  return group;
}

void CheckRadio(QButtonGroup* group, int id) {
  QAbstractButton* b = group->button(id);
  if (!b) b = group->button(0);
  if (b) b->setChecked(true);
}

void AddOkCancelRow(QWidget* dialog, QBoxLayout* outer, QPushButton*& ok, QPushButton*& cancel) {
  auto* buttons = new QHBoxLayout;
  ok = new QPushButton(QStringLiteral("OK"), dialog);
  cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), dialog);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  // The outer layout takes ownership of the row; the caller still has to connect both buttons.
  outer->addLayout(buttons);
}

QToolButton* AddRowButton(QWidget* parent, QHBoxLayout* row, const QString& caption, const QString& hint,
                          QButtonGroup* group) {
  const bool statusOnly = hint.startsWith(QLatin1Char('|'));
  QToolButton* b = PanelButton(parent, caption, statusOnly ? hint.mid(1) : hint, statusOnly);
  if (group) {
    b->setCheckable(true);
    // Without an explicit id Qt assigns negative ones, so these buttons cannot be looked up by
    // index.
    group->addButton(b);
  }
  row->addWidget(b);
  return b;
}

QButtonGroup* ExclusiveGroup(QObject* parent) {
  auto* g = new QButtonGroup(parent);
  g->setExclusive(true);
  return g;
}

bool AnyListDroppedDown(const QWidget* panel) {
  // The search is recursive, so boxes inside nested pages count too.
  for (const QComboBox* b : panel->findChildren<QComboBox*>())
    if (b->view()->isVisible()) return true;
  return false;
}

}  // namespace kelvo
