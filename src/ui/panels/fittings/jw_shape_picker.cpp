// The JW shape picker: its masks, the loading of one cell and the colour setting.
#include "ui/panels/fittings/jw_shape_picker.h"

#include "canvas/cad_box.h"
#include "settings/program_settings.h"
#include "shapes/shape_loader.h"
#include "shapes/thumbnail_renderer.h"
#include "ui/controls/line_pickers.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace kelvo {

// Opens JWS and JWK shape files and feeds the shape picker with its cells and colour setting. The
// file suffix, in either case, selects the loader, and a failure leaves its reason in OpenError,
// which ShapeOpenMessage turns into the text to show. LoadItem uses both for one cell of the
// picker. The colour buttons and the pen box write directly to settings().shapePicker, so the
// choice outlasts the form and is there when a shape is loaded afterwards.
bool OpenJwShape(TjwZukeiData& z, const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("jws")) return z.jwsopen(path, 0);
  if (ext == QLatin1String("jwk")) return z.jwkopen(path, 0);
  z.OpenError = QStringLiteral("%1: JWS、JWKﾌｧｲﾙではありません").arg(QFileInfo(path).fileName());
  return false;
}

// Puts the file name in front only when the reason does not hold it yet, as the wrong-suffix
// message of OpenJwShape already does.
QString ShapeOpenMessage(const TjwZukeiData& z, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  return z.OpenError.contains(name) ? z.OpenError : name + QStringLiteral(": ") + z.OpenError;
}

Tz_view::Tz_view(TcadBox& canvas, QWidget* parent)
    : ShapePickerForm(canvas, settings().shapePicker.Yoko, settings().shapePicker.tate, parent) {
  SpeedButton3 = new QToolButton(this);
  SpeedButton3->setText(QStringLiteral("元図色"));
  SpeedButton4 = new QToolButton(this);
  SpeedButton4->setText(QStringLiteral("指定線色"));
  auto* group = new QButtonGroup(this);
  for (QToolButton* b : {SpeedButton3, SpeedButton4}) {
    b->setCheckable(true);
    group->addButton(b);
  }
  MColorBox1 = new TMColorBox(this);
  MColorBox1->irocopy(canvas.Pen_color());
  Label2 = new QLabel(QStringLiteral("ｸﾞﾙｰﾌﾟ名称"), this);
  Edit1 = new QLineEdit(this);
  Edit1->setReadOnly(true);
  Label2->hide();
  Edit1->hide();
  TopRow->addWidget(SpeedButton3);
  TopRow->addWidget(SpeedButton4);
  TopRow->addWidget(MColorBox1);
  TopRow->addStretch(1);

  connect(SpeedButton3, &QToolButton::clicked, this, [] { settings().shapePicker.ShapeColourMode = 0; });
  connect(SpeedButton4, &QToolButton::clicked, this, [] { settings().shapePicker.ShapeColourMode = 1; });
  connect(MColorBox1, qOverload<int>(&QComboBox::activated), this, &Tz_view::ColourChosen);
  const auto& colour = settings().shapePicker;
  // Pens count from 1 and the box from 0, so pen 3 selects index 2. The activated signal comes
  // from a user's choice only, so ColourChosen does not run here.
  MColorBox1->setCurrentIndex(std::clamp<int>(colour.ShapeColourPen, 1, 10) - 1);
  (colour.ShapeColourMode == 1 ? SpeedButton4 : SpeedButton3)->click();
}

// Picking a colour also switches to the chosen-colour mode: index 4 stores pen 5 and mode 1. The
// mode is written here because setChecked does not emit clicked.
void Tz_view::ColourChosen(int index) {
  if (index < 0 || index > 9) return;
  auto& colour = settings().shapePicker;
  colour.ShapeColourPen = static_cast<uint8_t>(index + 1);
  colour.ShapeColourMode = 1;
  SpeedButton4->setChecked(true);
}

QStringList Tz_view::Masks() const { return {QStringLiteral("*.jwk"), QStringLiteral("*.jws")}; }

// Nothing in rec is touched until the file has opened; on failure only why is filled.
bool Tz_view::LoadItem(const QString& path, RZuRec& rec, QString& why) {
  TjwZukeiData z;
  if (!OpenJwShape(z, path)) {
    why = ShapeOpenMessage(z, path);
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
  // The scale denominator is printed without decimals, so "door.a.jws" with 50 becomes "door.a
  // 1/50".
  rec.FileName = QFileInfo(path).completeBaseName() + QString::asprintf(" 1/%1.0f", z.Scale_Bunbo);
  return true;
}

void Tz_view::Gmeisyo_dainyu() {
  // The folder's group-name file holds nothing the picker shows: it is not read.
  Edit1->clear();
  ShellTreeView1->setToolTip(QString());
}

}  // namespace kelvo
