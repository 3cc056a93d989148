// The native shape picker: its masks, the loading of one cell through the shape loader, the
// scale read back from a cell's label and the scale rule of its result.
#include "ui/panels/shapes/native_shape_picker.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "shapes/shape_loader.h"
#include "shapes/thumbnail_renderer.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/settings/stock_read_settings_dialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

namespace kelvo {

TFXzuview1::TFXzuview1(TcadBox& canvas, PanelHost& host, QWidget* parent)
    : ShapePickerForm(canvas, settings().shapePicker.Yoko, settings().shapePicker.tate, parent), host_(host) {
  setWindowTitle(QStringLiteral("Qz図形選択"));
  Button2->setText(QStringLiteral("キャンセル"));
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setText(QStringLiteral("設定"));
  CheckBox1 = new QCheckBox(QStringLiteral("スケールを無視"), this);
  TopRow->addWidget(SpeedButton1);
  TopRow->addWidget(CheckBox1);
  // The JW shape picker's colour setting, present but never shown here.
  AddColourControls(false);
  TopRow->addStretch(1);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFXzuview1::SpeedButton1Click);
}

QStringList TFXzuview1::Masks() const {
  return {QStringLiteral("*.skt"), QStringLiteral("*.sk2"), QStringLiteral("*.sk3")};
}

bool TFXzuview1::LoadItem(const QString& path, RZuRec& rec, QString& why) {
  TjwZukeiData z;
  // The loader takes the file's layout from its extension.
  if (!z.Mkinozukeiopen(path, 0)) {
    why = z.OpenError.isEmpty() ? QFileInfo(path).fileName() : z.OpenError;
    return false;
  }
  TZukeiDraw& t = *rec.MyDraw;
  t.Add(z.LAll_Data);
  t.JwkStrList() = z.JwkStrList2;
  rec.Left_x = z.Left_x;
  rec.right_y = z.Right_y;
  rec.right_x = z.Right_x;
  rec.Left_y = z.Left_y;
  t.bai_kei(0.98);
  rec.FileName = QFileInfo(path).completeBaseName() + QString::asprintf(" 1/%1.0f", z.Scale_Bunbo);
  return true;
}

double TFXzuview1::LabelScale(const QString& label) {
  const qsizetype slash = label.indexOf(QLatin1Char('/'));
  bool ok = false;
  const double v = slash < 0 ? 0 : QLocale::c().toDouble(label.mid(slash + 1).trimmed(), &ok);
  return ok ? v : 1.0;
}

void TFXzuview1::CellSelected(const RZuRec* cell) {
  zukei_scale = cell ? LabelScale(cell->FileName) : -100;
}

void TFXzuview1::done(int r) {
  // Only with "スケールを無視" ticked does the caller rescale by the shape's own scale.
  if (!CheckBox1->isChecked()) zukei_scale = -100;
  ShapePickerForm::done(r);
}

void TFXzuview1::SpeedButton1Click() {
  TFstock1 form(canvas_, {host_.StockReadCode(), host_.ShapeReadCode(), host_.StockTextScale()},
                host_.SettingsFilePath(), host_.ProgramFolderWritable(), this);
  form.Qzzu_han = true;
  const QWidget* w = parentWidget() ? parentWidget()->window() : nullptr;
  const QRect main = w ? w->geometry() : geometry();
  form.move(main.left() + main.width() / 5, main.top() + 80);
  dialogs().modal(form);
}

}  // namespace kelvo
