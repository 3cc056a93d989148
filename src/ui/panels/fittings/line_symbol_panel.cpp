// The line-symbol panel: its boxes writing the line-symbol settings and the picker.
#include "ui/panels/fittings/line_symbol_panel.h"

#include "canvas/cad_box.h"
#include "canvas/canvas_widget.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/canvas_settings.h"
#include "settings/program_settings.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/fittings/line_symbol_picker.h"
#include "ui/panels/common/panel_values.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Sets a line-symbol value with `set` for the placing command of `c`, and in the settings, which
// keep it for the panel's next opening.
template <class Set>
void SetSymbol(TcadBox& c, const Set& set) {
  SetPlacingRecord(c, &FigureSettings::RFirstData18, &ProgramSettings::RFirstData18, set);
}

}  // namespace

namespace {

QString PairText(double x, double y) { return Format(QStringLiteral("%g,%g"), {x, y}); }

QFrame* Separator(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::VLine);
  f->setFrameShadow(QFrame::Sunken);
  return f;
}

}  // namespace

TFrame34::TFrame34(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  SpeedButton1 = HintButton(this, QStringLiteral("線記号を開く"), QString());
  SpeedButton3 = HintButton(this, QStringLiteral("ｸﾘｱ"), QString());
  Label1 = new QLabel(QStringLiteral("倍率"), this);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->SetHistory({"1,1", "1.5,1.5", "2,2", "0.5,0.5", "-1,1", "1,-1", "-1,-1"});
  ComboBCalc1->setEditText(QStringLiteral("1,1"));
  ComboBCalc1->setMaxVisibleItems(16);
  ComboBCalc1->setZerokyohi(true);
  ComboBCalc1->setWenter(false);
  Label2 = new QLabel(QStringLiteral("角度"), this);
  ComboCalc1 = NewValueBox(this, QString(), {"0", "10", "15", "30", "45", "60", "90", "180", "-90"}, QStringLiteral("0"));
  ComboCalc1->setMaxVisibleItems(16);
  ComboCalc1->setMainasu(false);
  ComboCalc1->setSeisu(false);
  ComboCalc1->setWenter(false);
  ComboCalc1->setZerokyohi(false);
  SpeedButton2 = HintButton(this, QStringLiteral("度"), QString());
  // Two controls the panel places without a use: kept out of sight, so that the user never reads
  // their placeholder texts as something to choose.
  Label3 = new QLabel(QStringLiteral("Label3"), this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  ComboBox1->setEditText(QStringLiteral("ComboBox1"));
  Label3->hide();
  ComboBox1->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, Separator(this), Label1, ComboBCalc1, Label2, ComboCalc1,
                                                    SpeedButton2, SpeedButton3, Separator(this)})
    row->addWidget(w);
  row->addStretch(1);

  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame34::SpeedButton1Click);
  connect(SpeedButton3, &QToolButton::clicked, this,
          [this] { SetSymbol(host.PanelCanvas(), [](RFirstData18Rec& r) { r.senki_henkou = true; }); });
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame34::SpeedButton2Click);
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, &TFrame34::ComboBCalc1Apply);
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) ComboBCalc1Apply();
  });
  connect(ComboCalc1, &TComboCalc::OnClick, this, [this] { ComboCalc1Apply(true); });
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) ComboCalc1Apply(false);
  });
  WireValueBox(ComboBCalc1, {nullptr, [this] { ComboBCalc1ContextPopup(); }, false});
  WireValueBox(ComboCalc1, {nullptr, [this] { ComboCalc1ContextPopup(); }, false});
}

QWidget* TFrame34::FirstBox() const { return ComboBCalc1; }

void TFrame34::SetUpState() { host.PanelCanvas().SwitchCommand(dtNo); }

void TFrame34::ShowValues() {
  // The placing command starts from the values the panel remembered; the angle a compute turned
  // the symbol to stays.
  HandOverRemembered(host.PanelCanvas(), &FigureSettings::RFirstData18, settings().RFirstData18);
  const RFirstData18Rec& r = PlacingSettings(host.PanelCanvas()).RFirstData18;
  ComboBCalc1->setEditText(PairText(r.senki_bx, r.senki_by));
  ComboBCalc1->Anser_B = r.senki_bx;
  ComboBCalc1->Anser_H = r.senki_by;
  ComboCalc1->setEditText(ShortestText(r.senki_kakudo));
  ComboCalc1->Anser = r.senki_kakudo;
}

void TFrame34::SpeedButton1Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  MainWindowSettings* w = host.WindowSettings();
  QString folder = w ? w->kigoFilePath : pickerFolder;
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  {
    // The picker lies over the canvas, the panel and the bars left free.
    TFsenkigo picker(c, this);
    if (const QWidget* w = window())
      for (CanvasWidget* canvas : w->findChildren<CanvasWidget*>()) {
        if (&canvas->core() != &c) continue;
        const QPoint at = canvas->mapToGlobal(QPoint(0, 0));
        picker.setGeometry(at.x() + 3, at.y(), canvas->width(), std::max(canvas->height() - 4, 1));
        break;
      }
    picker.SetFolder(folder);
    dialogs().modal(picker);
  }
  // Whatever the picker returned: no transform can be started.
  dialogs().message(QStringLiteral("線記号変形は、未完成です。"), MsgKind::Information, MsgButtons::Ok);
}

void TFrame34::ComboBCalc1Apply() {
  SetSymbol(host.PanelCanvas(), [bx = ComboBCalc1->Anser_B, by = ComboBCalc1->Anser_H](RFirstData18Rec& r) {
    r.senki_bx = bx;
    r.senki_by = by;
    r.senki_henkou = true;
  });
}

void TFrame34::ComboBCalc1ContextPopup() {
  const RFirstData18Rec& r = PlacingSettings(host.PanelCanvas()).RFirstData18;
  SetSymbol(host.PanelCanvas(), [bx = -r.senki_bx](RFirstData18Rec& s) {
    s.senki_bx = bx;
    s.senki_henkou = true;
  });
  ComboBCalc1->setEditText(PairText(r.senki_bx, r.senki_by));
  ComboBCalc1->lineEdit()->setSelection(0, 250);
  ComboBCalc1->setFocus();
}

void TFrame34::ComboCalc1Apply(bool click) {
  SetSymbol(host.PanelCanvas(), [a = ComboCalc1->Anser, click](RFirstData18Rec& r) {
    r.senki_kakudo = a;
    if (click) r.senki_henkou = true;
  });
}

void TFrame34::ComboCalc1ContextPopup() {
  const RFirstData18Rec& r = PlacingSettings(host.PanelCanvas()).RFirstData18;
  const bool changed = std::fabs(r.senki_kakudo - ComboCalc1->Anser) > 0.001;
  SetSymbol(host.PanelCanvas(), [a = -r.senki_kakudo, changed](RFirstData18Rec& s) {
    if (changed) s.senki_henkou = true;
    s.senki_kakudo = a;
  });
  ComboCalc1->setEditText(FormatG(r.senki_kakudo));
  ComboCalc1->lineEdit()->selectAll();
  ComboCalc1->setFocus();
}

void TFrame34::SpeedButton2Click() {
  const double a = WrapAngle360Once(PlacingSettings(host.PanelCanvas()).RFirstData18.senki_kakudo + 90);
  CommitText(ComboCalc1, FormatG(a));
  ComboCalc1->Anser = a;
  SetSymbol(host.PanelCanvas(), [a](RFirstData18Rec& r) { r.senki_kakudo = a; });
}

}  // namespace kelvo
