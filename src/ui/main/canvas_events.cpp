// The canvas's events on the main window: the view scale on the status bar, the bar refresh and
// the right-click routing after a mouse-up, the request numbers, the pending group-scale change,
// the scale box with its undo step and the paper box.
#include "ui/main/main_window.h"

#include "canvas/commands/free_copy_commands.h"

#include "platform/format.h"
#include "settings/program_settings.h"
#include "ui/controls/layer_bar.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/editing/attribute_panel.h"
#include "ui/panels/text/text_panel.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>

namespace kelvo {

void TFKelvo1::ApplyWriteGroupScale(double scale, double factor) {
  TcadBox& c = canvas_->core();
  c.FGrupe_Scale()[c.FWriteGrupe_No() & 15] = scale;
  CopyData_Kiten_henkou(c, factor);
}

void TFKelvo1::cadBox1mouse_move() {
  StatusPanels[1]->setText(QStringLiteral("倍率") + FormatF(canvas_->core().Fbairitu, 3, 2));
}

void TFKelvo1::cadBox1Mouse_up() {
  TcadBox& c = canvas_->core();
  if (c.FMclick_Han) return;
  Tdrawinp& store = c.MyDraw1();
  const int g = c.FWriteGrupe_No() & 15, l = c.FWriteReiya_No() & 15;
  const Sbuttontype s = c.FButonType;
  const bool wholeGroup = !store.FCopydata.empty() || s == dtSenDel || s == dtCopyFree ||
                          s == dtIdoFree || s == dtBuzaikotei || s == dtSenkigo1;
  if (wholeGroup) {
    store.senmozikaku_ko(g, -1);
    for (int e = 0; e <= 16; ++e) Leiya1->leyson[g][e] = store.Fleyson[LeysonIndex(g, e)];
  } else {
    store.senmozikaku_ko(g, l);
    Leiya1->leyson[g][l] = store.Fleyson[LeysonIndex(g, l)];
    Leiya1->leyson[g][16] = store.Fleyson[LeysonIndex(g, 16)];
  }
  // After every mouse-up the bar shows the layers of the write group.
  Leiya1->Paint();
  DispatchRightClick(c.FMhan1);
}

void TFKelvo1::DispatchRightClick(uint8_t code) {
  TcadBox& c = canvas_->core();
  CommandPanel* line = MyFrame[2];
  const auto applyType = [&](auto next) {
    if (uint8_t* type = line->LineDrawingType()) {
      *type = next(*type);
      line->Wsen_type();
    }
  };
  switch (code) {
    case 1: {
      if (line) {
        applyType([](uint8_t t) -> uint8_t { return t == 0 ? 1 : 0; });
        return;
      }
      // The first open panel of this order takes the click.
      if (CommandPanel* p = MyFrame[4]) return p->kiten_r_hen();
      if (CommandPanel* p = MyFrame[13]) return p->sen_hanten();
      if (CommandPanel* p = MyFrame[6]) return p->Button_Click(0);
      if (CommandPanel* p = MyFrame[5]) return p->Button_Click(4);
      if (CommandPanel* p = MyFrame[8]) return p->Button_Click(0);
      if (CommandPanel* p = MyFrame[3]) return p->Button_Click(0);
      if (CommandPanel* p = MyFrame[1]) {
        // The rectangle panel answers only while it waits for a fixed size; no other panel does.
        if (c.FButonType == dtBoxsunpo) p->kiten_r_hen();
        return;
      }
      for (int slot : {11, 27, 31}) {
        if (CommandPanel* p = MyFrame[slot]) return p->kiten_r_hen();
      }
      if (CommandPanel* p = MyFrame[18]) {
        p->kiten_r_hen();
        p->kiten_r_hen2();
        return;
      }
      for (int slot : {14, 7, 9, 15, 22}) {
        if (CommandPanel* p = MyFrame[slot]) return p->kiten_r_hen();
      }
      return;
    }
    case 2:
      if (line) {
        if (!c.Ftanren_Han)
          applyType([](uint8_t t) -> uint8_t { return t == 9 ? 8 : t == 8 ? 10 : t == 10 ? 11 : 9; });
        return;
      }
      if (CommandPanel* p = MyFrame[5]) p->Button_Click(5);
      return;
    case 3:
      if (line && !c.Ftanren_Han)
        applyType([](uint8_t t) -> uint8_t { return t == 7 ? 19 : t == 19 ? 20 : 7; });
      return;
    case 11:
      if (CommandPanel* p = MyFrame[4]) {
        const int row = p->menu_Click();
        if (row == 2) ActionExecute(36);
        else if (row == 0) ActionExecute(39);
      }
      return;
    default: return;
  }
}

void TFKelvo1::cadBox1BanGo_Click(int32_t& GenBan) {
  if (GenBan == 0) return;
  const int32_t number = GenBan;
  GenBan = 0;
  LGButtonHan = false;
  TcadBox& c = canvas_->core();
  switch (number) {
    case 10: ActionExecute(12); break;
    case 11: ActionExecute(17); break;
    case 12: SetPanelMode(21, 0); ActionExecute(14); break;
    case 13: ActionExecute(41); break;
    case 14: ActionExecute(8); break;
    case 15:
      if (PanelMode(13) != 3) SetPanelMode(13, 0);
      ActionExecute(10);
      break;
    case 16:
      if (PanelMode(13) != 3) SetPanelMode(14, 0);
      ActionExecute(19);
      break;
    case 17: ActionExecute(4); break;
    case 18: ActionExecute(51); break;
    case 19: ActionExecute(9); break;
    case 20: {
      // Pen and write position from the attributes read last.
      const auto& z = c.SunPo.ZokuSeiData;
      c.FWriteGrupe_No() = z.glp & 15;
      c.FWriteReiya_No() = z.lay & 15;
      c.MyDraw1().FRead_Check[LayerIndex(z.glp & 15, z.lay & 15)] = 2;
      Leiya1->zokuseihenko(z.glp & 15, z.lay & 15);
      if (z.col >= 1 && z.col < c.Pen_color().size()) c.FPencol = z.col;
      if (z.typ >= 1) c.FPentyp = z.typ;
      MSpeedButton1->setSencolor(c.Pen_color()[c.FPencol]);
      MSpeedButton1->setPstyle(c.FPentyp - 1);
      MSpeedButton1->update();
      canvas_->update();
      ShowWriteGroupScale();
      Speed_GL_hyozi();
      break;
    }
    case 22: ActionExecute(13); break;
    case 23: ActionExecute(31); break;
    case 24: ActionExecute(26); break;
    case 25: ActionExecute(7); break;
    case 26: SetPanelMode(12, 0); ActionExecute(11); break;
    case 27: ActionExecute(53); break;
    case 28:
      if (PanelMode(21) != 5) SetPanelMode(21, 1);
      ActionExecute(14);
      break;
    case 29: ActionExecute(28); break;
    case 30: ActionExecute(49); break;
    case 31: ActionExecute(50); break;
    case 32: ActionExecute(1); break;
    case 33: {
      const uint8_t m = PanelMode(3);
      SetPanelMode(3, m == 0 ? 1 : m == 1 ? 9 : 0);
      ActionExecute(7);
      break;
    }
    case 36: ActionExecute(40); break;
    case 37: SetPanelMode(21, 3); ActionExecute(14); break;
    case 39: ActionExecute(6); break;
    case 40: ActionExecute(32); break;
    case 41: ActionExecute(38); break;
    case 42: ActionExecute(58); break;
    case 43: ActionExecute(39); break;
    case 44: ActionExecute(36); break;
    case 45: LeiyabaSakugasyori(); OpenWritePenChange(); break;
    case 46: case 47: case 48: case 49: LeiyabaSakugasyori(); break;
    case 50: OpenWritePenChange(); break;
    default: break;
  }
}

void TFKelvo1::OpenWritePenChange() {
  ActionExecute(81);
  if (auto* panel = qobject_cast<TFrame18*>(MyFrame[17])) panel->PressWritePen();
}

void TFKelvo1::cadBox1Sakuga_Click() {
  if (!Leiya1->PaintBox_Sakuga) return;
  RescaleWriteGroup(ScaleBox1->Anser);
  canvas_->core().Paint_original(true);
  Leiya1->PaintBox_Sakuga = false;
}

void TFKelvo1::ScaleBox1Exit() {
  if (!RescaleWriteGroup(std::fabs(ScaleBox1->Anser))) return;
  canvas_->core().Paint_original(true);
  cadBox1->setFocus();
}

bool TFKelvo1::RescaleWriteGroup(double scale) {
  TcadBox& c = canvas_->core();
  const double old = c.FGrupe_Scale()[c.FWriteGrupe_No() & 15];
  // A zero scale is refused by the box; a zero factor would collapse the group. A change that
  // changes no scale (a click on the bar for a layer's state, the write layer) is no step: a
  // rescale by 1 would be an undo step that changes nothing, put in the place of the last real
  // one, and would mark the drawing changed.
  if (scale == 0 || old == 0 || std::fabs(old - scale) < 1e-6) return false;
  BeginScaleStep();
  ApplyWriteGroupScale(scale, old / scale);
  // A text's size is on the paper: its end point is measured again at the new scale, else the
  // text would reach as far as the rescale stretched it.
  c.Moziokosahen();
  EndScaleStep();
  return true;
}

void TFKelvo1::BeginScaleStep() {
  TcadBox& c = canvas_->core();
  const uint8_t g = c.FWriteGrupe_No() & 15;
  scaleStep_.Begin(c.MyDraw1(), g, c.FGrupe_Scale()[g]);
}

void TFKelvo1::EndScaleStep() {
  TcadBox& c = canvas_->core();
  Tdrawinp& store = c.MyDraw1();
  // The step before holds coordinates of the old scale: taking it back now would put elements
  // where they no longer belong, so the rescale starts a step of its own.
  store.Dcls();
  scaleStep_.End(store, c.FGrupe_Scale()[scaleStep_.Group()]);
  session.update_data = true;
}

bool TFKelvo1::TurnScaleStep() {
  TcadBox& c = canvas_->core();
  if (!scaleStep_.IsLast(c.MyDraw1(), c.FGrupe_Scale())) {
    scaleStep_.Forget();
    return false;
  }
  const uint8_t g = scaleStep_.Group();
  const double now = c.FGrupe_Scale()[g];
  const double then = scaleStep_.OtherScale();
  // The routine of the box takes the pasted buffer and the start point along; the group's own
  // records then get their exact earlier values instead of a second rounding.
  if (g == (c.FWriteGrupe_No() & 15)) ApplyWriteGroupScale(then, now / then);
  else c.FGrupe_Scale()[g] = then;
  scaleStep_.Turn(c.MyDraw1());
  session.update_data = true;
  ShowWriteGroupScale();
  c.Paint_original(true);
  c.ShowCanvasMessage(QStringLiteral(" 完  了 "), false);
  return true;
}

void TFKelvo1::WatchStatusStrip() {
  for (QObject* o : std::initializer_list<QObject*>{zikuSpeedButton1, Label9, ScaleBox1, Papabox1,
                                                     StatusPanels[2], StatusPanels[3], cadBox1})
    o->installEventFilter(this);
  connect(Papabox1, &QComboBox::activated, cadBox1, [this] { cadBox1->setFocus(); });
}

bool TFKelvo1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == Panel4) {
    // A new width, or an open panel whose rows changed (a mode that shows other controls), may
    // wrap the panel's strip into more rows or fewer.
    if (type == QEvent::Resize || type == QEvent::LayoutRequest) FitCommandPanelArea();
    return QMainWindow::eventFilter(watched, event);
  }
  if (watched == cadBox1) {
    // Every change of the view (wheel, keys, drags, fits) is painted: the zoom figure follows it
    // there rather than waiting for the next pointer move.
    if (type == QEvent::Paint) cadBox1mouse_move();
    // The text command has moved the command keys onto Alt so that letters are typed: a letter
    // typed while the pointer has brought the keys to the drawing is typed into the text box.
    if (type == QEvent::KeyPress)
      if (auto* text = qobject_cast<TFrame5*>(MyFrame[4]))
        if (text->TypeFromTheDrawing(*static_cast<QKeyEvent*>(event))) return true;
    return QMainWindow::eventFilter(watched, event);
  }
  if (watched == zikuSpeedButton1 && type == QEvent::MouseButtonPress) {
    TcadBox& c = canvas_->core();
    const auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() != Qt::LeftButton) {
      // The next picked line gives the axis angle.
      zikuSpeedButton1->setChecked(true);
      c.dtcommand_Stock(dtzikukaku2);
      return true;
    }
    if (zikuSpeedButton1->isChecked()) {
      s_zikukaku = c.SunPo.Zikukaku;
      c.SunPo.Zikukaku = 0;
    } else {
      c.SunPo.Zikukaku = s_zikukaku;
    }
    return false;
  }
  if (watched == Label9 && type == QEvent::MouseButtonRelease) {
    canvas_->core().Paint_original(true);
    LeiyabaSakugasyori();
    return false;
  }
  if ((watched == ScaleBox1 || watched == Papabox1) && type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
      cadBox1->setFocus();
      return true;
    }
    return false;
  }
  if ((watched == StatusPanels[2] || watched == StatusPanels[3]) && type == QEvent::MouseButtonRelease) {
    // On the file-name panels the left button opens a file, any other saves under a new name.
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Open1Click();
    else N15Click();
    return false;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFKelvo1::Papabox1Change(int index) {
  if (index < 0 || index > 11) return;
  TcadBox& c = canvas_->core();
  c.FPapa_No() = static_cast<uint8_t>(index <= 4 ? index : index + 3);
  c.bai_kei(0.98, false);
  c.Paint_original(true);
}

}  // namespace kelvo
