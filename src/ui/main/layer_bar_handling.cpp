// The main window's handling of the group/layer bar: write position, layer states into the
// drawing, content marks, the pen and switch command of a layer, the hovered cell's name on the
// canvas and the write-group button.
#include "ui/main/main_window.h"

#include "platform/format.h"
#include "platform/inifile.h"
#include "settings/global_records.h"
#include "settings/group_layer_sections.h"
#include "settings/main_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/layer_bar.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/text/drawing_view_pane.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace kelvo {
namespace {

// A group or layer number as the bar labels it: 0..9, A..F.
QString Digit(int i) { return GroupLayerDigit(i & 15); }

// `s` padded with blanks to at least `width` characters.
QString PadRight(const QString& s, int width) { return s.leftJustified(width, QLatin1Char(' ')); }

}  // namespace

// Needs the bar, the canvas and the boxes to exist already. The drawing's state is put on the bar
// at the end, after the handlers are in place.
void TFKelvo1::ConnectBarAndCanvas() {
  Leiya1->OnMouseDown = [this](Qt::MouseButton button, QPoint) {
    if (button != Qt::RightButton) return;
    TcadBox& c = canvas_->core();
    // The canvas takes the bar's write position on the press, because the release handler below
    // reads it from the canvas to find the pen and the scale.
    c.FWriteGrupe_No() = Leiya1->FWriteGrupe_No;
    c.FWriteReiya_No() = Leiya1->FWriteReiya_No;
  };
  Leiya1->OnMouseUp = [this](Qt::MouseButton button, QPoint) {
    TcadBox& c = canvas_->core();
    Sencoltyp_Hen(c.FWriteGrupe_No(), c.FWriteReiya_No(), false);
    StoreBarStates();
    // The box is rewritten only when its number differs from the write group's scale.
    if (button == Qt::RightButton && ScaleBox1->Anser != c.FGrupe_Scale()[c.FWriteGrupe_No()])
      ShowWriteGroupScale();
    Speed_GL_hyozi();
  };
  Leiya1->OnMouseMove = [this](QPoint at) {
    TcadBox& c = canvas_->core();
    const bool layers = Leiya1->LG_checkd;
    const uint8_t colour = layers ? 0 : 1;
    // The topmost strip of the bar, up to y = 2, shows a fixed text instead of the name of a cell.
    if (at.y() <= 2) {
      c.ShortMsg3(QStringLiteral("ursakuga"), colour);
      return;
    }
    c.ShortMsg3(LayerBarHint(Leiya1->FMoveLayNo, layers), colour);
  };
  Leiya1->OnMouseLeave = [this] {
    // Without the flag there is nothing to take back, so leaving the bar costs no repaint.
    if (!Leiya1->FG_click_han) return;
    Leiya1->FG_click_han = false;
    Leiya1->Repaint();
    canvas_->update();
  };

  TcadBox& c = canvas_->core();
  c.Mouse_move = [this](TcadBox&, TShiftState, double, double) { cadBox1mouse_move(); };
  c.Mouse_up = [this](TcadBox&, TMouseButton, TShiftState, double, double) { cadBox1Mouse_up(); };
  c.BanGo_Click = [this](TcadBox&, Sbuttontype, int32_t& GenBan, int32_t, int32_t) {
    cadBox1BanGo_Click(GenBan);
  };
  c.Sakuga_Click = [this](TcadBox&) { cadBox1Sakuga_Click(); };
  connect(Papabox1, &QComboBox::activated, this, &TFKelvo1::Papabox1Change);
  // A list item, Enter (after the box evaluated its text) and leaving the box apply the scale.
  connect(ScaleBox1, &ValueComboBase::OnSelect, this, &TFKelvo1::ScaleBox1Exit);
  // Enter can also raise editingFinished, connected below, so ScaleBox1Exit has to bear two calls
  // for one entry.
  connect(ScaleBox1, &ValueComboBase::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ScaleBox1Exit();
  });
  connect(ScaleBox1->lineEdit(), &QLineEdit::editingFinished, this, &TFKelvo1::ScaleBox1Exit);
  WatchStatusStrip();
  ShowDrawingOnBar();
}

QString TFKelvo1::LayerBarHint(int i, bool layers) const {
  // Outside the sixteen cells the hint is empty, which also keeps `i` within the name tables.
  if (i < 0 || i > 15) return {};
  TcadBox& c = canvas_->core();
  // The drawing's names, whole: a JWW or native file holds names longer than the bar's table.
  const LayerNames& names = c.drawing().names;
  // In write group 2, cell 10 reads name 42 and is labelled (A). Both texts go into one arg call,
  // which substitutes them in a single pass, so a "%1" inside a name stays as typed.
  if (layers) return QStringLiteral("(%1) %2 ").arg(Digit(i), PadRight(names.layer[(c.FWriteGrupe_No() & 15) * 16 + i], 8));
  return QStringLiteral("[%1] %2 1/%3")
      .arg(Digit(i), PadRight(names.group[i], 16), FormatG(c.FGrupe_Scale()[i]).rightJustified(3, QLatin1Char(' ')));
}

// Overwrites every group and layer name of the drawing, so names it held before are lost. Layer
// states and scales are not touched.
void TFKelvo1::TakeStartupNames() {
  const GroupLayerNames start = StartupLayerNames(MemIniFile(MainSettingsFile()));
  LayerNames& names = canvas_->core().drawing().names;
  for (int g = 0; g < kGroups; ++g) names.group[g] = start.GroupName[g];
  for (int m = 0; m < kGroups * kLayers; ++m) names.layer[m] = start.LayerName[m];
}

void TFKelvo1::StoreBarStates() {
  StoreLayerBarStates(*Leiya1, canvas_->core().drawing());
}

// The way from drawing to bar, opposite to StoreBarStates. Values from the drawing are limited
// before use: states to 0..2, so a 7 becomes 2, and numbers to 0..15 by masking.
void TFKelvo1::ShowDrawingOnBar() {
  Drawing& d = canvas_->core().drawing();
  for (int i = 0; i < 256; ++i) Leiya1->LCheck[i] = static_cast<TCheck>(std::min<uint8_t>(d.layerBar.LCheck[i], 2));
  for (int g = 0; g < 16; ++g) {
    Leiya1->LGCheck[g] = static_cast<TCheck>(std::min<uint8_t>(d.layerBar.LGCheck[g], 2));
    Leiya1->FR_ban[g] = d.layerBar.FR_ban[g] & 15;
  }
  Leiya1->FWriteGrupe_No = d.FWriteGrupe_No & 15;
  Leiya1->FWriteReiya_No = d.FWriteReiya_No & 15;
  Leiya1->zokuseihenko(Leiya1->FWriteGrupe_No, Leiya1->FWriteReiya_No);
  // Writes the limited states back, so that drawing and bar agree from here on.
  StoreBarStates();
  LeiyabaSakugasyori();
  Speed_GL_hyozi();
}

// senmozikaku has to run before Fleyson is read, as the bar paints from its own copy. Each group
// has 17 entries: 0..15 for its layers and 16 for the group itself.
void TFKelvo1::LeiyabaSakugasyori() {
  Tdrawinp& store = canvas_->core().MyDraw1();
  store.senmozikaku();
  for (int g = 0; g < 16; ++g)
    for (int e = 0; e <= 16; ++e) Leiya1->leyson[g][e] = store.Fleyson[LeysonIndex(g, e)];
  Leiya1->Paint();
}

// The small form of LeiyabaSakugasyori: it renews just the write layer's entry and its group's
// entry 16. Changes on other layers do not show until the full refresh.
void TFKelvo1::RefreshWriteGroupContent() {
  TcadBox& c = canvas_->core();
  Tdrawinp& store = c.MyDraw1();
  const int g = c.FWriteGrupe_No() & 15, l = c.FWriteReiya_No() & 15;
  store.senmozikaku_ko(g, l);
  Leiya1->leyson[g][l] = store.Fleyson[LeysonIndex(g, l)];
  Leiya1->leyson[g][16] = store.Fleyson[LeysonIndex(g, 16)];
  Leiya1->Repaint();
}

void TFKelvo1::Speed_GL_hyozi() {
  GLview1->setText(QStringLiteral("[%1]").arg(Digit(canvas_->core().FWriteGrupe_No())));
}

// Moves the bar's group mark and renews the button and scale box, but stores no states and leaves
// the pen alone, unlike ShowWritePositionChange.
void TFKelvo1::ShowWriteGroupChange() {
  Leiya1->FRG_ban = canvas_->core().FWriteGrupe_No() & 15;
  Leiya1->Repaint();
  Speed_GL_hyozi();
  ShowWriteGroupScale();
}

void TFKelvo1::ShowWriteGroupScale() {
  TcadBox& c = canvas_->core();
  // The number is set first because the text is formatted from it.
  ScaleBox1->Anser = c.FGrupe_Scale()[c.FWriteGrupe_No() & 15];
  ScaleBox1->setEditText(FormatG(ScaleBox1->Anser));
}

// The bar is moved before its states are stored, since StoreBarStates takes them from the bar. The
// closing call passes true, so the new layer's pen is applied without starting its switch command.
void TFKelvo1::ShowWritePositionChange() {
  TcadBox& c = canvas_->core();
  Leiya1->zokuseihenko(c.FWriteGrupe_No(), c.FWriteReiya_No());
  StoreBarStates();
  ShowWriteGroupScale();
  Speed_GL_hyozi();
  Sencoltyp_Hen(c.FWriteGrupe_No(), c.FWriteReiya_No(), true);
}

// Applies a layer's entries from the command table: pen colour, line type and, unless Sennomi is
// set, the switch command. An empty entry leaves the current setting in force.
void TFKelvo1::Sencoltyp_Hen(uint8_t W_glpNo, uint8_t W_layNo, bool Sennomi) {
  TcadBox& c = canvas_->core();
  // While this flag is set, a full call does nothing at all; a pen-only call still goes through.
  if (c.FHaniAka_Cyu && !Sennomi) return;
  const LayerCommandTable& t = settings().layerCommands;
  // Sixteen layers per group: group 2, layer 3 is entry 35.
  const int i = (W_glpNo & 15) * 16 + (W_layNo & 15);
  bool changed = false;
  // Zero means the layer sets no colour. The upper bound is needed because the number indexes the
  // pen colours.
  if (const uint8_t colour = t.col[i]; colour != 0 && colour < c.Pen_color().size()) {
    c.FPencol = colour;
    MSpeedButton1->setSencolor(c.Pen_color()[colour]);
    changed = true;
  }
  if (const uint8_t type = t.typ[i]; type != 0) {
    c.FPentyp = type;
    // Types in the table count from 1, with 0 for none, while the button counts from 0: type 1 is
    // shown as style 0.
    MSpeedButton1->setPstyle(type - 1);
    changed = true;
  }
  if (!Sennomi && !t.command[i].trimmed().isEmpty()) {
    bool ok = false;
    // Only the two leading characters count: "01/" gives 1 and "38記変" gives 38. Text that does not
    // start with a number selects no command.
    const int n = t.command[i].left(2).toInt(&ok);
    if (ok && n > 0) {
      // The first action after the list's first place that carries command number n.
      const ActionSpec* found = nullptr;
      // The lowest position wins, not the first match in the table: with the same tag at positions
      // 12 and 5, the one at 5 is taken. Positions below 1 are left out.
      for (const ActionSpec& a : ActionTable())
        if (a.position >= 1 && a.tag == n && (!found || a.position < found->position)) found = &a;
      // Only a command that can run takes over the write position; a missing one leaves the
      // next command's own layer entry in force.
      if (found && Actions[found->number]->isEnabled()) {
        // Must be set before trigger, whose directly connected handlers run before it returns.
        LGButtonHan = true;
        Actions[found->number]->trigger();
        changed = true;
      }
    }
  }
  if (changed) MSpeedButton1->update();
}

}  // namespace kelvo
