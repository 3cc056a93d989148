// The JW shape picker: its masks, the loading of one cell and the colour setting.
#include "ui/panels/shapes/jw_shape_picker.h"

#include "canvas/cad_box.h"
#include "settings/program_settings.h"
#include "shapes/shape_loader.h"
#include "shapes/thumbnail_renderer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

namespace kelvo {

// The reason for an unknown extension is put into z.OpenError too, so callers get their message
// from ShapeOpenMessage in every failing case.
bool OpenJwShape(TjwZukeiData& z, const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("jws")) return z.jwsopen(path, 0);
  if (ext == QLatin1String("jwk")) return z.jwkopen(path, 0);
  z.OpenError = QStringLiteral("%1: JWS、JWKﾌｧｲﾙではありません").arg(QFileInfo(path).fileName());
  return false;
}

QString ShapeOpenMessage(const TjwZukeiData& z, const QString& path) {
  // The file name is put in front only when the reason lacks it, so the message for an unknown
  // extension does not name the file twice.
  const QString name = QFileInfo(path).fileName();
  return z.OpenError.contains(name) ? z.OpenError : name + QStringLiteral(": ") + z.OpenError;
}

Tz_view::Tz_view(TcadBox& canvas, QWidget* parent)
    : ShapePickerForm(canvas, settings().shapePicker.Yoko, settings().shapePicker.tate, parent) {
  Label2 = new QLabel(QStringLiteral("ｸﾞﾙｰﾌﾟ名称"), this);
  Edit1 = new QLineEdit(this);
  Edit1->setReadOnly(true);
  Label2->hide();
  Edit1->hide();
  AddColourControls(true);
  TopRow->addStretch(1);
}

QStringList Tz_view::Masks() const { return {QStringLiteral("*.jwk"), QStringLiteral("*.jws")}; }

// On failure only `why` is filled and rec stays untouched. On success the records, strings and
// extents are taken over from the local loader, which ends with this call.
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
  // completeBaseName drops only the last extension, and the scale is printed without decimals:
  // "a.b.jwk" with a Scale_Bunbo of 50 gives "a.b 1/50".
  rec.FileName = QFileInfo(path).completeBaseName() + QString::asprintf(" 1/%1.0f", z.Scale_Bunbo);
  return true;
}

void Tz_view::Gmeisyo_dainyu() {
  // The folder's group-name file holds nothing the picker shows: it is not read.
  Edit1->clear();
  ShellTreeView1->setToolTip(QString());
}

}  // namespace kelvo
