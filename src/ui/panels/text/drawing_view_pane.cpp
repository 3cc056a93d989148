// The editors' side view: the clipboard picture and the viewer canvas with its text picking.
#include "ui/panels/text/drawing_view_pane.h"

#include "canvas/canvas_widget.h"
#include "canvas/commands/text/text_read_back.h"
#include "files/native_file.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "ui/controls/layer_bar.h"
#include "ui/panels/pictures/clipboard_picture_image.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {

DrawingViewPane::DrawingViewPane(TcadBox* mainCanvas, QWidget* parent) : QWidget(parent), main_(mainCanvas) {
  auto* side = new QVBoxLayout(this);
  side->setContentsMargins(0, 0, 0, 0);
  ImageArea = new QScrollArea(this);
  Image1 = new QLabel(ImageArea);
  ImageArea->setWidget(Image1);
  ImageArea->setWidgetResizable(false);
  side->addWidget(ImageArea);
  cadv1 = new CanvasWidget(nullptr, this);
  side->addWidget(cadv1, 1);
  mylay = new TLeiya(this);
  mylay->setObjectName(QStringLiteral("mylay"));
  side->addWidget(mylay);
  ImageArea->hide();
  cadv1->hide();
  mylay->hide();
  // The bar shows and hides the viewer's groups and layers as the main bar does the drawing's;
  // a right click moves its write position, which the viewer keeps for its own bar only.
  mylay->OnMouseUp = [this](Qt::MouseButton, QPoint) { ApplyBarStates(); };
  // The viewer only reads texts: its text-capture state has no handler bound, so a press draws
  // nothing and posts nothing to the main window's panel; the release reads the text here.
  cadv1->core().SwitchCommand(dtMozi_caption);
  cadv1->installEventFilter(this);
  // The viewer takes over the main canvas's look: text styles, pens, free fonts, screen and
  // selection colours and the antialias switches.
  if (main_) {
    cadv1->core().drawing().CopyLookFrom(main_->drawing());
    cadv1->core().drawSettings = main_->drawSettings;
  }
}

bool DrawingViewPane::LoadClipboardPicture() {
  const std::optional<ClipboardPicture> p = clipboard().picture();
  if (!p) return false;
  const QImage image = ClipboardPictureImage(*p);
  if (image.isNull()) return false;
  Image1->setPixmap(QPixmap::fromImage(image));
  Image1->resize(image.size());
  return true;
}

void DrawingViewPane::ShowPictureView() {
  cadv1->hide();
  mylay->hide();
  ImageArea->show();
}

void DrawingViewPane::ShowViewerView() {
  ImageArea->hide();
  cadv1->show();
  mylay->show();
}

void DrawingViewPane::ShowViewerOnBar() {
  TcadBox& v = cadv1->core();
  Drawing& d = v.drawing();
  for (size_t i = 0; i < 256; ++i) mylay->LCheck[i] = static_cast<TCheck>(std::min<uint8_t>(d.layerBar.LCheck[i], OON2));
  for (size_t g = 0; g < 16; ++g) {
    mylay->LGCheck[g] = static_cast<TCheck>(std::min<uint8_t>(d.layerBar.LGCheck[g], OON2));
    mylay->FR_ban[g] = d.layerBar.FR_ban[g] & 15;
  }
  mylay->FWriteGrupe_No = d.FWriteGrupe_No & 15;
  mylay->FWriteReiya_No = d.FWriteReiya_No & 15;
  mylay->zokuseihenko(mylay->FWriteGrupe_No, mylay->FWriteReiya_No);
  d.store.senmozikaku();
  for (int g = 0; g < 16; ++g)
    for (int e = 0; e <= 16; ++e) mylay->leyson[g][e] = d.store.Fleyson[LeysonIndex(g, e)];
  ApplyBarStates();
}

void StoreLayerBarStates(const TLeiya& bar, Drawing& d) {
  for (size_t i = 0; i < 256; ++i) {
    d.store.FRead_Check[i] = bar.Read_Check[i];
    d.layerBar.LCheck[i] = bar.LCheck[i];
  }
  for (size_t g = 0; g < 16; ++g) {
    d.layerBar.LGCheck[g] = bar.LGCheck[g];
    d.layerBar.FR_ban[g] = bar.FR_ban[g];
  }
}

void DrawingViewPane::ApplyBarStates() {
  TcadBox& v = cadv1->core();
  Drawing& d = v.drawing();
  mylay->read_hen();
  StoreLayerBarStates(*mylay, d);
  d.FWriteGrupe_No = mylay->FWriteGrupe_No;
  d.FWriteReiya_No = mylay->FWriteReiya_No;
  mylay->Paint();
  v.RebuildDisplaySet();
  v.Paint_original(true);
  cadv1->update();
}

void DrawingViewPane::ClearViewer() {
  TcadBox& viewer = cadv1->core();
  auto d = std::make_unique<Drawing>();
  d->CopyLookFrom(main_ ? main_->drawing() : viewer.drawing());
  viewer.AdoptDrawing(std::move(d));
  ShowViewerOnBar();
  cadv1->update();
}

bool DrawingViewPane::ShowDrawing(const QString& path) {
  if (path.isEmpty() && !main_) return false;
  TcadBox& viewer = cadv1->core();
  // The viewer is emptied first: a file that cannot be read leaves it empty, never half filled.
  ClearViewer();
  auto read = std::make_unique<Drawing>();
  read->CopyLookFrom(main_ ? main_->drawing() : viewer.drawing());
  DrawingFileResult r;
  if (!path.isEmpty()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    r = Qz_Open_view(path, *read);
    QApplication::restoreOverrideCursor();
  } else {
    r = Qz_save_open(main_->drawing(), *read);
  }
  if (r.ok) viewer.AdoptDrawing(std::move(read));
  ShowViewerOnBar();
  viewer.bai_kei(0.98, true);
  viewer.Paint_original(true);
  cadv1->update();
  if (!r.ok) ShowMessage(r.message.isEmpty() ? QStringLiteral("図面を読み込めませんでした。") : r.message);
  return r.ok;
}

bool DrawingViewPane::eventFilter(QObject* watched, QEvent* e) {
  if (watched == cadv1) {
    if (e->type() == QEvent::MouseButtonPress) {
      cadv1->setFocus();
      cadv1->core().SwitchCommand(dtMozi_caption, Keep::Everything);
    } else if (e->type() == QEvent::MouseButtonRelease) {
      // The text under the pointer becomes the viewer's caption, then the owner's.
      TcadBox& v = cadv1->core();
      v.RebuildDisplaySet();
      const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
      Tpointdbl P;
      v.PixelToWorld(at.x(), at.y(), P);
      QString read;
      if (Mozi_yomu(v, P.x, P.y, read, true)) v.Caption = read;
      if (OnTextPicked) OnTextPicked(v.Caption);
      v.Caption.clear();
    }
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace kelvo
