// The string replacement dialog: its controls, "変換" and "ｷｬﾝｾﾙ", focus keys and placing.
#include "ui/panels/text/string_replace_dialog.h"

#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/input_stand_ins.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo {

TFHenkan1::TFHenkan1(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("文字列変換"));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("変換前の文字列"), this), 0, 0);
  Edit1 = new QLineEdit(this);
  Edit1->setMinimumWidth(260);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("変換後の文字列"), this), 1, 0);
  Edit2 = new QLineEdit(this);
  grid->addWidget(Edit2, 1, 1);
  outer->addLayout(grid);

  CheckBox1 = new QCheckBox(QStringLiteral("大文字と小文字を区別する"), this);
  CheckBox2 = new QCheckBox(QStringLiteral("全角と半角を区別する"), this);
  CheckBox2->setChecked(true);
  CheckBox3 = new QCheckBox(QStringLiteral("文字列内の部分的にある対象文字は変換しない。"), this);
  outer->addWidget(CheckBox1);
  outer->addWidget(CheckBox2);
  outer->addWidget(new QLabel(QStringLiteral(" *注　 区別しない場合は 半角全角共変換されます。"), this));
  outer->addWidget(CheckBox3);
  connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) { OMozikubetu_Suru = on; });
  connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) { ZenHankubetu_Suru = on; });
  connect(CheckBox3, &QCheckBox::clicked, this, [this](bool on) { TocyuMozi_Sinai = on; });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Button1 = new QPushButton(QStringLiteral("変換"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  // Enter moves the focus on; only a click or the space bar presses a button.
  Button1->setAutoDefault(false);
  Button2->setAutoDefault(false);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  outer->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &TFHenkan1::Replace);
  connect(Button2, &QPushButton::clicked, this, &TFHenkan1::Cancel);
}

void TFHenkan1::Replace() {
  Henkan_Suru = true;
  MaeStr = ZenHankubetu_Suru ? Edit1->text() : ToFullWidthForm(Edit1->text());
  AtoStr = Edit2->text();
  accept();
}

void TFHenkan1::Cancel() { reject(); }

void TFHenkan1::PlaceBy(const QWidget* mainWindow) {
  if (mainWindow) move(mainWindow->x() + mainWindow->width() / 4, mainWindow->y() + 80);
}

void TFHenkan1::keyPressEvent(QKeyEvent* e) {
  // Enter moves on to the next control, Shift+Enter back.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextPrevChild(!(e->modifiers() & Qt::ShiftModifier));
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFHenkan1::done(int r) {
  // "ｷｬﾝｾﾙ", Esc and the title bar's close all give the results of "ｷｬﾝｾﾙ": the texts as typed,
  // with no replacement and the case and whole-text rules cleared.
  if (r != QDialog::Accepted) {
    Henkan_Suru = false;
    OMozikubetu_Suru = false;
    TocyuMozi_Sinai = false;
    MaeStr = Edit1->text();
    AtoStr = Edit2->text();
  }
  CloseInputMethod();
  QDialog::done(r);
}

StringReplaceAnswer AskStringReplace(QWidget* mainWindow, const QString& before, const QString& after) {
  TFHenkan1 dialog(mainWindow);
  dialog.Edit1->setText(before);
  dialog.Edit2->setText(after);
  dialog.PlaceBy(mainWindow);
  dialogs().modal(dialog);
  return {dialog.MaeStr, dialog.AtoStr, dialog.Henkan_Suru, dialog.Rules()};
}

}  // namespace kelvo
