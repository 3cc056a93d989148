// The whole drawing as a picture on the clipboard: the view drawn by the full redraw at the
// canvas's size, optionally with every line and text black on white.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "render/pictures.h"
#include "render/redraw.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace kelvo {

QImage TFKelvo1::DrawingPicture(bool black) {
  TcadBox& c = canvas_->core();
  const QSize size(std::max(1, cadBox1->width()), std::max(1, cadBox1->height()));
  QImage image(size, QImage::Format_RGB32);
  DrawSettings look = c.drawSettings;
  const PictureOptions pictureOptions = c.PictureOptionsOf();
  const auto pictures = [&c, &pictureOptions](DeviceContext& pdc) {
    PictureDraw(pdc, c.View(), c.MyDraw1(), pictureOptions);
  };
  if (!black) {
    image.fill(ColorFromRef(look.Color));
    DeviceContext dc(&image);
    RedrawOptions options;
    options.waku_han2 = true;
    options.pictures = pictures;
    RedrawDrawing(c.drawing(), c.View(), look, dc, options);
    return image;
  }
  // Black on white: the pens and text colours are black for this one redraw and then restored.
  image.fill(Qt::white);
  Drawing& d = c.drawing();
  const auto pens = d.pens.Pen_color;
  const TRRmoziretu2 styles = d.FMyMoziRetu;
  d.pens.Pen_color.fill(0);
  for (Rmoziretu2& s : d.FMyMoziRetu) s.col = 0;
  look.Color = 0xFFFFFF;
  {
    DeviceContext dc(&image);
    RedrawOptions options;
    options.waku_han2 = true;
    options.pictures = pictures;
    RedrawDrawing(d, c.View(), look, dc, options);
  }
  d.pens.Pen_color = pens;
  d.FMyMoziRetu = styles;
  return image;
}

void TFKelvo1::N78Click() {
  const bool black = dialogs().message(QStringLiteral("線文字を黒色で出力しますか？"), MsgKind::Question,
                                       MsgButtons::YesNo) == MsgAnswer::Yes;
  QClipboard* clip = QApplication::clipboard();
  clip->clear();
  // A picture other programs paste (PNG); the platform has no recorded vector form to add.
  clip->setImage(DrawingPicture(black));
}

}  // namespace kelvo
