// Helpers of the drawing panels' value boxes.
#include "ui/panels/panel_values.h"

#include "platform/format.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/value_eval.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QWidget>
#include <QLocale>
#include <QToolButton>
#include <QtCore/qnamespace.h>

#include <cmath>

namespace kelvo {

// Converts and commits the texts of the panels' value boxes and builds their hinted buttons and
// boxes. The converters report failure through an empty optional, so a panel can test a text
// before it touches its state. Commits go through the box's Atai_Set; CommitPair reads the text
// only afterwards and so works with whatever that call leaves in the box. New controls belong to
// the Qt parent passed in.
void CommitPair(TComboBCalc* box) {
  box->Atai_Set();
  const PairParts parts = Atai_Bunkatu(box->currentText(), box->zerokyohi());
  box->Anser_B = EvalPairPart(parts.SAnser_B);
  box->Anser_H = EvalPairPart(parts.SAnser_H);
}

void ShowAngle(TComboCalc* box, double& angle, double a) {
  angle = a;
  box->setEditText(FormatG(a));
  box->Anser = a;
  box->Atai_Set();
}

// Blanks at the ends are ignored, so " 1.5 " gives 1.5, while "1,5" and an empty text fail. Qt
// also accepts "inf" and "nan" as numbers, hence the extra finite test.
std::optional<double> PlainNumber(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// "2.0" and numbers beyond the int range give nothing.
std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// An empty hint leaves earlier tips in place.
void SetHint(QWidget* w, const QString& hint) {
  if (hint.isEmpty()) return;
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

QString ShortestText(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

void CommitText(CalcComboBase* box, const QString& text) {
  box->setEditText(text);
  box->Atai_Set();
}

TComboCalc* NewValueBox(QWidget* parent, const QString& hint, const QStringList& items, const QString& text) {
  auto* b = new TComboCalc(parent);
  b->setStatusTip(hint);
  b->SetHistory(items);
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

QToolButton* AddRowButton(QWidget* parent, QHBoxLayout* row, const QString& caption, const QString& hint,
                          QButtonGroup* group) {
  // PanelButton does not look for the "|" mark, so it is cut off here.
  const bool statusOnly = hint.startsWith(QLatin1Char('|'));
  QToolButton* b = PanelButton(parent, caption, statusOnly ? hint.mid(1) : hint, statusOnly);
  if (group) {
    b->setCheckable(true);
    group->addButton(b);
  }
  row->addWidget(b);
  return b;
}

// Qt leaves all buttons of a new group up until one is checked, so the caller has to press the
// first itself.
QButtonGroup* ExclusiveGroup(QObject* parent) {
  auto* g = new QButtonGroup(parent);
  g->setExclusive(true);
  return g;
}

}  // namespace kelvo
