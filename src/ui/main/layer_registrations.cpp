// The five group/layer registrations behind the "固" button: saving the bar's states, the write
// position and the held view, and bringing them back.
#include "ui/main/main_window.h"

#include "ui/controls/layer_bar.h"
#include "ui/controls/value_box.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace kelvo {
namespace {

// The canvas's held view in the order a registration keeps it.
std::array<double*, 7> HeldView(TcadBox& c) {
  return {&c.H_bairitu, &c.H_center_x, &c.H_center_y, &c.H_Left_x, &c.H_Left_y, &c.H_Right_x, &c.H_Right_y};
}

}  // namespace

void TFKelvo1::CreateRegistrationMenu() {
  koteiSpeedButton = new QToolButton(Panel2);
  koteiSpeedButton->setObjectName(QStringLiteral("koteiSpeedButton"));
  koteiSpeedButton->setText(QStringLiteral("固"));
  koteiSpeedButton->setCheckable(true);
  koteiSpeedButton->setPopupMode(QToolButton::MenuButtonPopup);
  auto* menu = new QMenu(koteiSpeedButton);
  for (int n = 1; n <= 5; ++n) {
    QAction* item = menu->addAction(QStringLiteral("移動%1").arg(n));
    item->setCheckable(true);
    // The check shows whether the registration exists; choosing the item does not change it.
    connect(item, &QAction::triggered, this, [this, item, n](bool toggled) {
      item->setChecked(!toggled);
      N112Click(n);
    });
    RecallItems[n - 1] = item;
  }
  QMenu* save = menu->addMenu(QStringLiteral("ｸﾞﾙｰﾌﾟﾚｲﾔ登録"));
  for (int n = 1; n <= 5; ++n) {
    QAction* item = save->addAction(QStringLiteral("登録%1").arg(n), this, [this, n] { N111Click(n); });
    item->setCheckable(true);
    RegisterItems[n - 1] = item;
  }
  menu->addAction(QStringLiteral("クリア"), this, &TFKelvo1::N71Click);
  koteiSpeedButton->setMenu(menu);
  // The button is the view-hold action's: its state follows that action, never a click alone.
  connect(koteiSpeedButton, &QToolButton::clicked, this, [this] {
    koteiSpeedButton->setChecked(Actions[15]->isChecked());
    Actions[15]->trigger();
  });
  Panel2->addWidget(koteiSpeedButton);
}

// The registrations' menu at the cursor, for boxes whose right click recalls a view position.
void TFKelvo1::ShowViewPositionMenu() {
  if (koteiSpeedButton && koteiSpeedButton->menu()) koteiSpeedButton->menu()->popup(QCursor::pos());
}

void TFKelvo1::N111Click(int n) {
  RegisterItems[n - 1]->setChecked(true);
  RecallItems[n - 1]->setChecked(true);
  SaveLayerRegistration(n - 1);
  Actions[67 + n]->setEnabled(true);
}

void TFKelvo1::N112Click(int n) {
  if (RecallItems[n - 1]->isChecked()) RecallLayerRegistration(n - 1);
}

void TFKelvo1::N71Click() {
  for (int n = 1; n <= 5; ++n) {
    RegisterItems[n - 1]->setChecked(false);
    RecallItems[n - 1]->setChecked(false);
    Actions[67 + n]->setEnabled(false);
  }
}

void TFKelvo1::SaveLayerRegistration(int k) {
  TcadBox& c = canvas_->core();
  GLRegistration& r = GL_data[k];
  for (int g = 0; g < 16; ++g) {
    r.groups[g] = Leiya1->LGCheck[g];
    r.writeLayers[g] = Leiya1->FR_ban[g];
  }
  for (int i = 0; i < 256; ++i) r.layers[i] = Leiya1->LCheck[i];
  r.effective = c.MyDraw1().FRead_Check;
  r.writeGroup = c.FWriteGrupe_No();
  r.writeLayer = c.FWriteReiya_No();
  r.viewHeld = koteiSpeedButton->isChecked() ? 1 : 0;
  if (r.viewHeld) {
    const std::array<double*, 7> held = HeldView(c);
    for (int i = 0; i < 7; ++i) r.view[i] = *held[i];
  }
}

void TFKelvo1::RecallLayerRegistration(int k) {
  TcadBox& c = canvas_->core();
  const GLRegistration& r = GL_data[k];
  for (int g = 0; g < 16; ++g) {
    Leiya1->LGCheck[g] = static_cast<TCheck>(std::min<uint8_t>(r.groups[g], 2));
    Leiya1->FR_ban[g] = r.writeLayers[g] & 15;
  }
  for (int i = 0; i < 256; ++i) {
    Leiya1->LCheck[i] = static_cast<TCheck>(std::min<uint8_t>(r.layers[i], 2));
    Leiya1->Read_Check[i] = static_cast<TCheck>(std::min<uint8_t>(r.effective[i], 2));
  }
  c.MyDraw1().FRead_Check = r.effective;
  Leiya1->FRG_ban = r.writeGroup & 15;
  // Another write group ends the running operation; the command stays.
  if (r.writeGroup != c.FWriteGrupe_No()) c.All_Esc(true);
  c.FWriteGrupe_No() = r.writeGroup & 15;
  c.FWriteReiya_No() = r.writeLayer & 15;
  Leiya1->FWriteGrupe_No = c.FWriteGrupe_No();
  Leiya1->FWriteReiya_No = c.FWriteReiya_No();
  ShowWriteGroupScale();
  Leiya1->zokuseihenko(c.FWriteGrupe_No(), c.FWriteReiya_No());
  StoreBarStates();
  LeiyabaSakugasyori();
  Speed_GL_hyozi();
  if (r.viewHeld) {
    const std::array<double*, 7> held = HeldView(c);
    for (int i = 0; i < 7; ++i) *held[i] = r.view[i];
    koteiSpeedButton->setChecked(true);
    Actions[15]->setChecked(true);
    c.FView_hani_Kotei = true;
  } else {
    koteiSpeedButton->setChecked(false);
    Actions[15]->setChecked(false);
    c.FView_hani_Kotei = false;
  }
  c.bai_kei(0.98, false);
  RefreshCanvas();
}

}  // namespace kelvo
