// The JW shape picker "図形を開く": the ".jwk" shape libraries and ".jws" shapes of a folder as
// thumbnails with their scales, and the colour that placed shapes take.
#pragma once

#include "ui/panels/shapes/shape_picker_grid.h"

class QLabel;
class QLineEdit;

namespace kelvo {

class Tz_view : public ShapePickerForm {
  Q_OBJECT

 public:
  // The columns and rows come from settings().shapePicker and go back there when it closes.
  explicit Tz_view(TcadBox& canvas, QWidget* parent = nullptr);

  QLabel* Label2;             // "ｸﾞﾙｰﾌﾟ名称" (hidden)
  QLineEdit* Edit1;           // the folder's group name (hidden, always empty)

 protected:
  QStringList Masks() const override;
  bool LoadItem(const QString& path, RZuRec& rec, QString& why) override;
  void Listed() override { Gmeisyo_dainyu(); }

 private:
  // The group-name box stays empty: no group name is ever shown.
  void Gmeisyo_dainyu();
};

// Loads a ".jws" or ".jwk" file by its extension (ignoring case) into `z`; false with the
// loader's reason, or for another extension.
class TjwZukeiData;
bool OpenJwShape(TjwZukeiData& z, const QString& path);
// Why `z` could not open `path`, naming the file.
QString ShapeOpenMessage(const TjwZukeiData& z, const QString& path);

}  // namespace kelvo
