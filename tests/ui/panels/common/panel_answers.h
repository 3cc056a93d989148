// How the tests answer the forms and pickers a panel opens, and the shape file they pick from;
// shared by the panels' own tests and the tests of the running window.
#pragma once

#include "shapes/native_shape_file.h"
#include "shapes/shape_loader.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/numeric_edit.h"
#include "ui/panels/members/rc_member_form.h"
#include "ui/panels/members/steel_connection_dialog.h"
#include "ui/panels/members/steel_section_form.h"
#include "ui/panels/members/steel_splice_form.h"
#include "ui/panels/shapes/native_shape_picker.h"

#include <QComboBox>
#include <QDialog>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QToolButton>

namespace kelvo::test {

// The steel form answered by choosing wide-flange row `row` and "図形出力".
inline int ChooseWideH(QDialog& f, int row) {
  auto* s = qobject_cast<TFbuzai1*>(&f);
  if (!s) return QDialog::Rejected;
  s->SpeedButton3->click();
  s->ComboBox1->setCurrentIndex(row);
  emit s->ComboBox1->activated(row);
  s->Button1->click();
  return s->result();
}

// The native shape picker answered with its first shape.
inline int PickFirstNativeShape(QDialog& d) {
  auto* p = qobject_cast<TFXzuview1*>(&d);
  if (!p) return 0;
  p->SelectCell(0, 0);
  p->Button1->click();
  return d.result();
}

// A list or value box set to `text`: typed when it is editable, chosen from its list when not.
inline void Choose(QComboBox* box, const QString& text) {
  if (box->isEditable()) box->setEditText(text);
  else box->setCurrentIndex(box->findText(text));
}

// The worked RC beam on the form's beam page: 400 x 700, D25 on D10 stirrups, cover 40, no
// margin, hook kind 0; at the left end `top1` top bars and 3 bottom bars, the rows split
// automatically.
inline void PartBeam(TFRcbuzai1& f, const char* top1) {
  f.PageControl1->setCurrentIndex(1);
  f.SaEdit1->setText("400");
  f.SaEdit2->setText("700");
  Choose(f.ComboBox1, "D25");
  Choose(f.ComboBox2, "D10");
  f.SaEdit17->setText("40");
  f.SaEdit25->setText("0");
  f.RadioGroup2->button(0)->setChecked(true);
  f.SpeedButton14->click();
  f.SaEdit3->setText(QString::fromLatin1(top1));
  f.SaEdit4->setText("3");
  for (TSaEdit* e : {f.SaEdit5, f.SaEdit6, f.SaEdit7, f.SaEdit8}) e->setText("0");
}

// Beams 1 and 2 of 600 x 200 x 11 x 19 and a 400 x 19 tube in the connection dialog's grids.
inline void FillTwoBeams(TFsigu1& f) {
  for (int r = 1; r <= 2; ++r) {
    const QStringList v{"600", "200", "11", "19"};
    for (int c = 0; c < 4; ++c) f.CtrlGrid1->SetCells(c + 1, r, v[c]);
  }
  f.CtrlGrid2->SetCells(1, 1, QStringLiteral("400"));
  f.CtrlGrid2->SetCells(2, 1, QStringLiteral("400"));
  f.CtrlGrid2->SetCells(3, 1, QStringLiteral("19"));
}

// A splice of an H-400 x 200 x 8 x 13 beam, its 26 values in the order of the splice form's rows.
inline const QStringList kSpliceSpec{"400", "200", "8",  "13", "16", "1",  "410", "200", "12",
                                     "80",  "9",   "20", "8",  "40", "50", "60",  "60",  "1",
                                     "170", "9",   "20", "4",  "40", "40", "60",  "60"};

// The splice form's drawing tab holding `cells` (26 values).
inline void FillSpliceDrawing(TFtugite1& f, const QStringList& cells = kSpliceSpec) {
  for (int r = 1; r <= 26; ++r) f.CtrlGrid2->SetCells(1, r, cells.value(r - 1));
}

// A native shape of one line 10 mm long, saved as `door.sk3` in `folder`.
inline bool SaveOneLineShape(const QString& folder) {
  TXzukeiFileObj f;
  Rdata line;
  line.ztyp = DrSen;
  line.typ = line.col = 1;
  line.x2 = 10;
  f.DataInput(line, 0, 0, 100, {}, DefaultShapeTextStyles());
  return f.Zukei_Save(folder + "/door.sk3");
}

}  // namespace kelvo::test
