// The view on the clipboard as a metafile: the view copy drawn on a metafile canvas of the
// canvas's size in screen pixels, with every line and text black when the user asks.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/metafile.h"
#include "print/metafile_output.h"
#include "render/colour_fills.h"
#include "render/pictures.h"

namespace kelvo {

MetafileBytes TFKelvo1::DrawingMetafile(bool black, bool standard) {
  TcadBox& c = canvas_->core();
  const QSize size(std::max(1, cadBox1->width()), std::max(1, cadBox1->height()));
  MetafileCanvas canvas(size, cadBox1->logicalDpiX(), cadBox1->logicalDpiY(), standard);
  const PictureOptions pictureOptions = c.PictureOptionsOf();
  const FillSource fills = c.FillSourceOf(nullptr);
  ViewCopyOptions options;
  options.pictures = [&c, &pictureOptions](DeviceContext& dc) { PictureDraw(dc, c.View(), c.MyDraw1(), pictureOptions); };
  options.fills = [&fills](RenderContext& rc) { iro_PrintDraw(rc, fills, 2); };
  DrawitMeta(c.drawing(), c.MyDraw1().FSakugaData, c.View(), c.drawSettings, canvas.dc(), black, options);
  return canvas.End();
}

void TFKelvo1::CopyDrawingAsMetafile(bool standard) {
  const bool black = dialogs().message(QStringLiteral("線文字を黒色で出力しますか？"), MsgKind::Question,
                                       MsgButtons::YesNo) == MsgAnswer::Yes;
  const QSize size(std::max(1, cadBox1->width()), std::max(1, cadBox1->height()));
  if (!SetMetafilePicture(clipboard(), DrawingMetafile(black, standard), standard, size))
    dialogs().message(QStringLiteral("クリップボードに書き込めません。"), MsgKind::Warning, MsgButtons::Ok);
}

void TFKelvo1::N78Click() { CopyDrawingAsMetafile(false); }

void TFKelvo1::Action62Execute() { CopyDrawingAsMetafile(true); }

}  // namespace kelvo
