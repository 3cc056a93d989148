// The main window's actions: creating them and the tool bar, running them, the opening sequence
// of a command panel and closing the open panel with its lists stored.
#include "ui/main/main_window.h"

#include "settings/program_settings.h"
#include "ui/controls/value_box.h"
#include "ui/main/beside_placement.h"
#include "ui/panels/curves/curve_panel.h"
#include "ui/panels/shapes/jw_shapes_panel.h"
#include "ui/panels/dimensions/leader_text_form.h"
#include "ui/panels/text/text_tools_panel.h"
#include "ui/panels/text/text_erase_panel.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace kelvo {
namespace {

constexpr int kCurvePanelSlot = 26;

// A command action is one that opens a panel and marks itself (or another) as the running command.
bool IsCommandAction(const ActionSpec& a) { return a.slot != 0 && a.checks != -1; }

}  // namespace

void TFKelvo1::CreateActions() {
  ActionGroup1 = new QActionGroup(this);
  ActionGroup1->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  for (const ActionSpec& a : ActionTable()) {
    auto* action = new QAction(QString::fromUtf16(a.caption), this);
    action->setObjectName(ActionName(a.number));
    action->setProperty("Tag", a.tag);
    action->setProperty("Position", a.position);
    action->setProperty("Category", QStringLiteral("リスト"));
    if (a.number == 15) action->setCheckable(true);  // the view hold is a switch
    if (IsCommandAction(a)) {
      action->setCheckable(true);
      action->setActionGroup(ActionGroup1);
      action->setProperty("GroupIndex", 1);
    }
    const int n = a.number;
    connect(action, &QAction::triggered, this, [this, n] { ActionExecute(n, true); });
    addAction(action);
    Actions[n] = action;
  }

  // The tool bar: a column of buttons, two per row, one down at a time, showing their captions.
  auto* grid = new QWidget(Panel3);
  grid->setObjectName(QStringLiteral("ToolBar4"));
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(1);
  ToolButtons = new QButtonGroup(grid);
  ToolButtons->setExclusive(true);
  const std::span<const int> order = ToolBarOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    const ActionSpec& a = ActionSpecOf(order[i]);
    QAction* action = Actions[a.number];
    auto* b = new QToolButton(grid);
    b->setObjectName(QStringLiteral("ToolButton_") + ActionName(a.number));
    b->setText(a.toolCaption[0] != 0 ? QString::fromUtf16(a.toolCaption) : action->text());
    b->setCheckable(true);
    b->setFixedSize(30, 24);
    // A button that is down shows on white.
    b->setStyleSheet(QStringLiteral("QToolButton:checked { background: white; }"));
    ToolButtons->addButton(b);
    layout->addWidget(b, static_cast<int>(i / 2), static_cast<int>(i % 2));
    ToolButtonOf[a.number] = b;
    connect(b, &QToolButton::clicked, action, [action] { action->trigger(); });
    connect(action, &QAction::toggled, b, [b](bool on) {
      if (on) b->setChecked(true);
    });
    connect(action, &QAction::enabledChanged, b, &QWidget::setEnabled);
  }
  Panel3->addWidget(grid);

  auto* area = new QHBoxLayout(Panel4);
  area->setContentsMargins(0, 0, 0, 0);
  area->setSpacing(0);
  // A new width may wrap the open panel's strip into more rows or fewer.
  Panel4->installEventFilter(this);
  UpdateActionAvailability();
}

void TFKelvo1::UpdateActionAvailability() {
  for (const ActionSpec& a : ActionTable()) {
    // An action whose work is not in this program stays visible in the list but cannot run.
    bool available = a.slot != 0 ? panelBuilt && panelBuilt(a.slot) : WindowCommandBuilt(a.number);
    // "曲線" waits for a curve command on the canvas.
    if (a.slot == kCurvePanelSlot) available = available && canvas_ && CurvePanelOffered(canvas_->core());
    // "移1".."移5" exist while their registration does.
    if (a.number >= 68 && a.number <= 72) available = RecallItems[a.number - 68]->isChecked();
    Actions[a.number]->setEnabled(available);
  }
}

CommandPanel* TFKelvo1::OpenPanel() const {
  for (CommandPanel* p : MyFrame)
    if (p) return p;
  return nullptr;
}

uint8_t TFKelvo1::PanelMode(int index) { return settings().panelState.get<uint8_t>(index); }

void TFKelvo1::SetPanelMode(int index, uint8_t value) { settings().panelState.set<uint8_t>(index, value); }

TcadBox& TFKelvo1::PanelCanvas() { return canvas_->core(); }

bool TFKelvo1::ActionAvailable(int number) const {
  return number >= 1 && number <= kActionCount && Actions[number] && Actions[number]->isEnabled();
}

void TFKelvo1::OpenSettingsDialog() { ShowSettingsDialog(SettingsDialogMode::Basic); }

void TFKelvo1::FocusCanvas() {
  if (!cadBox1->hasFocus()) cadBox1->setFocus();
}

void TFKelvo1::ActionExecute(int number, bool viaAction) {
  if (number < 1 || number > kActionCount || !Actions[number]->isEnabled()) return;
  ActionList1Execute(number);
  const ActionSpec& a = ActionSpecOf(number);
  if (a.slot != 0) {
    OpenCommandPanel(number, viaAction);
    // The text command's key prefix lasts only while its panel is open.
    StripAltShortcuts();
  }
  else if (number >= 68 && number <= 72) N112Click(number - 67);
  else if (number == 1) Action1Execute();
  else if (number == 48) Action48Execute();
  else RunWindowCommand(number);
}

void TFKelvo1::ActionSettings(int n) {
  // The move and copy panel is one panel: the action says whether it copies or moves.
  if (n == 10 || n == 79) Checkcopy = true;
  else if (n == 19 || n == 46 || n == 53 || n == 80) Checkcopy = false;
  switch (n) {
    case 4: zokukara_syokyo = false; break;
    case 10: case 19: zokukara_copy = false; break;
    case 14: zogen_iko = 0; break;
    case 17: SetPanelMode(11, 0); break;
    case 24: SetPanelMode(23, 0); break;
    case 25: dot_iko = 0; break;
    case 26: if (PanelMode(26) == 3) SetPanelMode(26, 0); break;
    // The shape panel's actions start without a parametric text, before the panel's set-up runs
    // "選択" (which may choose one).
    case 33: zukei_iko = 0; henkeiText.clear(); break;
    case 76: zukei_iko = 2; henkeiText.clear(); break;
    case 77: zukei_iko = 1; henkeiText.clear(); break;
    case 35: takaku_iko = 0; break;
    case 36: zokusei_seiriiko = 0; break;
    case 38: moku_iko = 0; break;
    case 39: buntoku_iko = 0; break;
    case 40: Mozikara_hiki = false; break;
    case 41: SetPanelMode(11, 1); break;
    case 46: case 53: SetPanelMode(14, 1); break;
    case 49: SetPanelMode(23, 1); break;
    case 58: fugo_iko = 0; torifugo_iko = 0; break;
    case 67: SetPanelMode(6, 1); break;
    case 79: zokukara_copy = true; SetPanelMode(13, 0); break;
    case 80: zokukara_copy = true; SetPanelMode(14, 0); break;
    case 82: zokukara_syokyo = true; break;
    case 83: zokusei_seiriiko = 1; break;
    case 84: zokusei_seiriiko = 2; break;
    case 85: Mozikara_hiki = true; break;
    case 86: zogen_iko = 1; break;
    case 87: fugo_iko = 1; break;
    case 88: buntoku_iko = 1; break;
    case 89: moku_iko = 1; break;
    case 90: moku_iko = 2; break;
    case 91: dot_iko = 1; break;
    case 92: dot_iko = 2; break;
    case 93: takaku_iko = 1; break;
    case 94: torifugo_iko = 1; break;
    case 95: SetPanelMode(3, 10); break;
    case 96: SetPanelMode(3, 8); break;
    case 97: SetPanelMode(9, 1); zokusei_seiriiko = 0; break;
    default: break;
  }
}

void TFKelvo1::OpenCommandPanel(int n, bool viaAction) {
  const ActionSpec& a = ActionSpecOf(n);
  TcadBox& canvas = canvas_->core();
  const int slot = a.slot;

  // Restarting the open command (Esc runs its action again): the panel keeps what was typed in it,
  // as any panel change does, so that the new panel shows the user's values and not older ones.
  if (MyFrame[slot]) ClosePanel(slot);
  const auto layer = [&] {
    if (!(a.flags & kNoLayer)) SetCommandLayer(viaAction ? a.tag : -1);
  };
  const auto cancel = [&] {
    if (!(a.flags & kNoCancel)) canvas.All_Esc(false);
  };
  const auto focus = [&] {
    if (a.flags & kNoFocus) return;
    if ((n == 25 || n == 91 || n == 92) && !_ParamStr.isEmpty()) return;
    if (n == 24 && !isActiveWindow()) return;
    cadBox1->setFocus();
  };
  if ((a.flags & kCancelFirst) && (a.flags & kFocusFirst)) {
    focus();
    cancel();
    if (n == 42 && ToolButtonOf[14]) ToolButtonOf[14]->setChecked(true);
    CloseCommandPanels(true);
    layer();
  } else if (a.flags & kCancelFirst) {
    cancel();
    CloseCommandPanels(true);
    layer();
    focus();
  } else if (a.flags & kFocusFirst) {
    CloseCommandPanels(true);
    layer();
    focus();
    cancel();
  } else {
    CloseCommandPanels(true);
    layer();
    cancel();
    focus();
  }
  ActionSettings(n);
  if (a.checks == 0) Actions[n]->setChecked(true);
  else if (a.checks > 0) Actions[a.checks]->setChecked(true);
  if (n == 46 && ToolButtonOf[19]) ToolButtonOf[19]->setChecked(true);

  // Everything the panel reads at set-up is in place: create it in the panel area, where its
  // first resize sets it up.
  CommandPanel* panel = makePanel ? makePanel(slot, *this) : nullptr;
  if (!panel) return;
  MyFrame[slot] = panel;
  panel->setParent(Panel4);
  // A panel is as wide as the window gives it; what does not fit is cut off at the right, never
  // pushed into the window's minimum width (the window would grow past the screen).
  panel->setSizePolicy(QSizePolicy::Ignored, panel->sizePolicy().verticalPolicy());
  Panel4->layout()->addWidget(panel);
  panel->setGeometry(Panel4->rect());
  panel->show();
  // A hidden window sends no resize yet; the set-up must still run now.
  panel->FrameResize();
  // The set-up has chosen the controls the panel shows: the area takes the height their rows
  // need, measured with the sizes the style gives them.
  panel->ensurePolished();
  if (QLayout* rows = panel->layout()) rows->activate();
  FitCommandPanelArea();
  if (n == 40 || n == 85) ShowLeaderTextForm(n);
  // The bulk-input hand-over goes straight on to the editor.
  if (n == 66)
    if (auto* special = qobject_cast<TFrame29*>(panel)) special->SpeedButton6Click();
  // "文字消" opens the text erase panel in its text erase mode.
  if (n == 42)
    if (auto* textErase = qobject_cast<TFrame6*>(panel)) textErase->PressMode(1);
  // "JW図" of the menu bar goes straight to the shape picker.
  if (n == 78)
    if (auto* jw = qobject_cast<TFrame19*>(panel)) {
      jw->SpeedButton9->setChecked(true);
      jw->SpeedButton9Click();
      jw->SpeedButton1Click();
    }

  if (a.cursor >= 0) canvas.FcursorHan = static_cast<uint8_t>(a.cursor);
  // A held hatch boundary gives way to the hatch command's own.
  if (n == 28 && canvas.FhatchHozi) {
    Speedhatchbtn1->setChecked(false);
    Hachiten_esc(1);
    canvas.FSenUrakesi = 0;
    canvas.FhatchHozi = false;
  }
}

// A panel switch is no change of the drawing: nothing here marks it changed (the close and discard
// questions ask only about unsaved changes), so `flag` no longer matters.
void TFKelvo1::CloseCommandPanels(bool /*flag*/) {
  TcadBox& canvas = canvas_->core();
  if (canvas.SunPo.Zikukaku == 0) zikuSpeedButton1->setChecked(false);
  canvas.FEnsyukiten = false;
  canvas.FHorakuHanDel = DHorakuHanDel;
  canvas.Fbubunhan = false;
  // A panel may have taken the undo action away while its measurement had results.
  EnableUndoAction(WindowCommandBuilt(1));

  if (Fhikid1 && Fhikid1->isVisible()) Fhikid1->hide();
  // The parametric shape being placed goes with the shape panel.
  henkeiText.clear();
  for (int slot = 1; slot < kPanelSlots; ++slot)
    if (MyFrame[slot]) ClosePanel(slot);
}

void TFKelvo1::ClosePanel(int slot) {
  CommandPanel* panel = MyFrame[slot];
  panel->BeforeClose();
  StorePanelLists(*panel);
  RetirePanel(slot);
}

void TFKelvo1::StorePanelLists(CommandPanel& panel) {
  // A number typed but not yet confirmed counts as confirmed: the box would take it only as the
  // panel goes, after its lists were stored.
  CalcComboBase::TakeTypedTexts(panel);
  const QString key = panel.PanelKey();
  if (!key.isEmpty()) FCombo_alldata.combo_data_write(key, 1, panel.StoredLists());
}

void TFKelvo1::RetirePanel(int slot) {
  CommandPanel* panel = MyFrame[slot];
  MyFrame[slot] = nullptr;
  // The close may come from the panel's own button or notification: it hears nothing more from
  // now on, and its memory goes once that handler has returned.
  panel->ReleaseHook();
  panel->hide();
  Panel4->layout()->removeWidget(panel);
  panel->deleteLater();
  FitCommandPanelArea();
}

void TFKelvo1::FitCommandPanelArea() {
  int height = kPanelAreaHeight;
  for (const CommandPanel* panel : MyFrame)
    if (panel && panel->parentWidget() == Panel4 && panel->isVisibleTo(Panel4))
      height = std::max(height, panel->heightForWidth(Panel4->width()));
  if (Panel4->height() != height || Panel4->minimumHeight() != height) Panel4->setFixedHeight(height);
}

void TFKelvo1::SetCommandLayer(int tag) {
  if (tag < 0) return;  // no sender: a panel's hand-over keeps the write position
  if (LGButtonHan) {
    LGButtonHan = false;
    return;
  }
  if (tag < 1 || tag > 38) return;
  const LayerCommandTable& t = settings().layerCommands;
  const uint8_t g = t.groupCode[tag - 1];
  const uint8_t l = t.layerCode[tag - 1];
  TcadBox& canvas = canvas_->core();
  if (g != 0) canvas.FWriteGrupe_No() = static_cast<uint8_t>(g - 1);
  if (l != 0) canvas.FWriteReiya_No() = static_cast<uint8_t>(l - 1);
  if (g != 0 || l != 0) ShowWritePositionChange();
}

void TFKelvo1::ShowLeaderTextForm(int n) {
  if (!Fhikid1) return;
  const QRect main = geometry();
  const MainWindowSettings& w = windowSettings;
  int left = 0, top = 0;
  if (n == 40) {
    // Beside the tool panel, at the stored height within the window.
    top = w.Hikimozi_top > main.height() ? main.height() - 8 : std::max(0, w.Hikimozi_top);
    left = Panel3->width() + 12;
    Fhikid1->Mozi_Okisa_Dai();
  } else {
    // Where the user left it, within the window; the text panel's text and style.
    left = w.HikiMozi_left > main.width() ? main.width() / 2 : w.HikiMozi_left;
    top = w.Hikimozi_top > main.height() ? main.height() - 10 : w.Hikimozi_top;
    Fhikid1->TakePickedText(mozihiki_text, canvas_->core().FMozi_No);
    Fhikid1->HikiBox1Enter();
    settings().RFirstData11.HikiMoziNo = canvas_->core().FMozi_No;
  }
  // The stored place may lie over the command panel and hide its controls: the form then opens
  // beside the panel instead, and always on the screen.
  Fhikid1->move(ToolWindowPlace(QPoint(main.left() + left, main.top() + top), Fhikid1->frameGeometry().size()));
  Fhikid1->show();
}

QPoint TFKelvo1::ToolWindowPlace(QPoint wish, QSize size) const {
  constexpr int kGap = 4;
  // The title, the menus, the tool bars above and the command panel, across the window.
  const QRect frame = frameGeometry();
  const int panelBottom = Panel4->mapToGlobal(QPoint(0, Panel4->height() - 1)).y();
  const QRect strip(frame.topLeft(), QPoint(frame.right(), std::max(frame.top(), panelBottom)));
  QPoint at = wish;
  if (QRect(wish, size).intersects(strip)) {
    // Just below the command panel, and right of the tool panel rather than over its buttons.
    const int toolsRight = Panel3->isVisible() ? Panel3->mapToGlobal(QPoint(Panel3->width() - 1, 0)).x() : frame.left();
    at = QPoint(std::max(wish.x(), toolsRight + 1 + kGap), strip.bottom() + 1 + kGap);
  }
  const QScreen* screen = this->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect(at, size);
  return PlaceBesidePanel(at, size, strip, area);
}

}  // namespace kelvo
