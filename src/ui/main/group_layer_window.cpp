// The main window's side of the group/layer settings dialog: what the dialog is given.
#include "ui/main/group_layer_overview.h"
#include "ui/main/group_layer_settings_dialog.h"
#include "ui/main/main_window.h"

#include "platform/format.h"
#include "settings/program_settings.h"
#include "ui/controls/layer_bar.h"
#include "ui/controls/value_box.h"

#include <QComboBox>
#include <QToolBar>

namespace kelvo {

// Hands the group/layer settings dialog and the overview the parts of the main window they work
// on, and brings the window up to date after an overview. ShowOverview fills a host with pointers
// and callbacks, has the overview read its groups or layers for the current paper, and runs it
// before returning. The bar button and the two actions differ in mode and rectangle; afterwards
// they relabel the write-group button and repaint the canvas. The actions refresh the bar's
// content table before opening, while the button re-applies the write layer's settings afterwards.
GroupLayerSettingsHost TFKelvo1::GroupLayerHost() {
  GroupLayerSettingsHost h;
  h.canvas = &canvas_->core();
  h.settings = &settings();
  h.content = Leiya1->leyson;
  h.iniFile = MainSettingsFile();
  h.writable = DriveKakikomi;
  h.showScale = [this](double scale, const QString& text) {
    ScaleBox1->Anser = scale;
    ScaleBox1->setEditText(text);
  };
  return h;
}

}  // namespace kelvo

namespace kelvo {

void TFKelvo1::ShowOverview(bool groups, const QRect& at) {
  TcadBox& c = canvas_->core();
  OverviewHost h;
  h.canvas = &c;
  h.bar = Leiya1;
  h.paperItem = Papabox1->currentIndex();
  // One undo step that marks the drawing changed, as the status strip's scale box makes it.
  h.rescaleWriteGroup = [this](double scale) { RescaleWriteGroup(scale); };
  h.undo = [this] { Action1Execute(); };
  h.showScale = [this](double scale) {
    ScaleBox1->Anser = scale;
    ScaleBox1->setEditText(FormatG(scale));
  };
  TFLgh1 d(std::move(h), this);
  d.setGeometry(at);
  const int paper = c.FPapa_No();
  groups ? d.Data_G_yomu(paper) : d.Data_L_yomu(paper);
  // A set hook receives the filled overview in place of the modal loop, so the call returns
  // without waiting for a user.
  if (showOverviewHook) showOverviewHook(d);
  else d.exec();
}

void TFKelvo1::GLview1Release(Qt::MouseButton button) {
  if (button == Qt::LeftButton || button == Qt::RightButton) {
    const QRect w = frameGeometry();
    // A hidden side panel takes no room: with a window 1000 wide and a panel of 120, the overview
    // is 880 wide when the panel shows and 1000 when it is hidden.
    const int left = Panel3->isHidden() ? 0 : Panel3->width();
    ShowOverview(button == Qt::RightButton,
                 QRect(w.left() + left, w.top() + Panel4->height(), w.width() - left,
                       w.height() - Panel2->height() - Panel4->height()));
    Speed_GL_hyozi();
    TcadBox& c = canvas_->core();
    // Passing false lets the write layer's switch command start too, not just its pen and line
    // type.
    Sencoltyp_Hen(c.FWriteGrupe_No(), c.FWriteReiya_No(), false);
  }
  canvas_->core().Paint_original(true);
}

// The overview over the canvas: its full width and 64 pixels taller.
static QRect OverCanvas(const QWidget& canvas) {
  const QPoint at = canvas.mapToGlobal(QPoint(0, 0));
  return QRect(at.x() + 3, at.y() - 56, canvas.width(), canvas.height() + 64);
}

void TFKelvo1::Action54Execute() {
  LeiyabaSakugasyori();
  ShowOverview(true, OverCanvas(*cadBox1));
  Speed_GL_hyozi();
  canvas_->core().Paint_original(true);
}

void TFKelvo1::Action73Execute() {
  LeiyabaSakugasyori();
  ShowOverview(false, OverCanvas(*cadBox1));
  Speed_GL_hyozi();
  canvas_->core().Paint_original(true);
}

}  // namespace kelvo
