// The main window's menu bar built from the menu table, the dialogs it opens through the factory
// with their steps before and after, the view toggles, help, and the new drawing.
#include "ui/main/main_window.h"
#include "ui/main/drawing_aid_dialogs.h"

#include "canvas/selection/range_selection.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/input_stand_ins.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "ui/controls/layer_bar.h"
#include "ui/controls/line_pickers.h"
#include "ui/main/application_events.h"
#include "ui/main/menu_table.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace kelvo {
namespace {

// The file panel's slot and action.
constexpr int kFilePanelSlot = 15;
constexpr int kFileAction = 24;

}  // namespace

std::function<void()> TFKelvo1::MenuHandler(const QString& name) {
  const auto dialog = [this](MenuDialogId id) -> std::function<void()> {
    if (!dialogBuilt || !dialogBuilt(id)) return {};
    return [this, id] { OpenMenuDialog(id); };
  };
  if (name == QLatin1String("Open1Click")) return [this] { Open1Click(); };
  if (name == QLatin1String("N15Click")) return [this] { N15Click(); };
  if (name == QLatin1String("N78Click")) return [this] { N78Click(); };
  if (name == QLatin1String("Exit1Click")) return [this] { Exit1Click(); };
  if (name == QLatin1String("N80Click")) return [this] { N80Click(); };
  if (name == QLatin1String("N82Click")) return [this] { N82Click(); };
  if (name == QLatin1String("N29Click")) return [this] { N29Click(); };
  if (name == QLatin1String("N83Click")) return [this] { N83Click(); };
  if (name == QLatin1String("N33Click")) return [this] { N33Click(); };
  if (name == QLatin1String("N35Click")) return [this] { N35Click(); };
  if (name == QLatin1String("N62Click")) return [this] { N62Click(); };
  if (name == QLatin1String("N66Click")) return dialog(MenuDialogId::Kensa);
  if (name == QLatin1String("N76Click")) return dialog(MenuDialogId::Cmblst);
  if (name == QLatin1String("About1Click")) return dialog(MenuDialogId::About);
  return {};
}

void TFKelvo1::BuildMainMenu() {
  QMenuBar* bar = menuBar();
  bar->clear();
  // Items with a caption or hint of their own stand for their action: the action keeps its
  // caption for the tool bar and the other menus.
  const auto item = [this](const MenuRow& row) -> QAction* {
    const QString caption = QString::fromUtf16(row.caption);
    const QString hint = QString::fromUtf16(row.hint);
    if (row.action != 0) {
      QAction* real = Actions[row.action];
      if (caption.isEmpty() && hint.isEmpty()) return real;
      auto* proxy = new QAction(caption.isEmpty() ? real->text() : caption, this);
      proxy->setProperty("Runs", ActionName(row.action));
      proxy->setEnabled(real->isEnabled());
      // Command actions show their state on the tool bar; only switches show a check here.
      proxy->setCheckable(real->isCheckable() && !real->actionGroup());
      proxy->setChecked(real->isChecked());
      // The item shows its action's keys, as the items that are the action itself do, and follows
      // the key settings and the text command's move onto Alt. The keys stay the action's: on the
      // item they act only inside its open menu, so the window's key stays unambiguous.
      proxy->setShortcutContext(Qt::WidgetShortcut);
      proxy->setShortcuts(real->shortcuts());
      connect(real, &QAction::changed, proxy, [real, proxy] {
        if (proxy->shortcuts() != real->shortcuts()) proxy->setShortcuts(real->shortcuts());
      });
      connect(real, &QAction::enabledChanged, proxy, &QAction::setEnabled);
      connect(real, &QAction::toggled, proxy, &QAction::setChecked);
      connect(proxy, &QAction::triggered, real, [real, proxy] {
        real->trigger();
        proxy->setChecked(real->isChecked());
      });
      if (!hint.isEmpty()) {
        proxy->setStatusTip(hint);
        connect(proxy, &QAction::hovered, this, [this, hint] { ShowTitle(LongHint(hint)); });
      }
      return proxy;
    }
    auto* a = new QAction(caption, this);
    const QString handler = QString::fromLatin1(row.handler);
    a->setProperty("Runs", handler);
    if (row.flags & kMenuCheckable) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    const std::function<void()> run = MenuHandler(handler);
    a->setEnabled(static_cast<bool>(run));
    if (run) connect(a, &QAction::triggered, this, run);
    return a;
  };

  QMenu* top = nullptr;
  QMenu* current = nullptr;
  for (const MenuRow& row : MainMenuTable()) {
    switch (row.kind) {
      case MenuRowKind::Menu: {
        const QString caption = QString::fromUtf16(row.caption);
        if (!top) {
          top = FileMenu;  // the first menu is the file menu, which the recent files follow
          top->clear();
          top->setTitle(caption);
        } else {
          top = new QMenu(caption, this);
        }
        bar->addMenu(top);
        current = top;
        break;
      }
      case MenuRowKind::SubMenu:
        current = top->addMenu(QString::fromUtf16(row.caption));
        break;
      case MenuRowKind::EndSubMenu:
        current = top;
        break;
      case MenuRowKind::Separator:
        current->addSeparator();
        break;
      case MenuRowKind::Item: {
        QAction* a = item(row);
        current->addAction(a);
        if (row.handler == QLatin1String("N33Click")) N33 = a;
        if (row.handler == QLatin1String("N35Click")) N35 = a;
        break;
      }
      case MenuRowKind::BarItem:
        bar->addAction(item(row));
        break;
    }
    // Opening the drawing menu starts the attribute command, as its designers meant.
    if (row.kind == MenuRowKind::Menu && QString::fromUtf16(row.caption) == QStringLiteral(" 作画 "))
      connect(top, &QMenu::aboutToShow, this, [this] { ActionExecute(3); });
  }
  // The running command's step prompt (the canvas's hint) shows in the caption; when the command
  // ends its prompt goes and the caption names the drawing again.
  connect(canvas_, &CanvasWidget::hintChanged, this, [this](const QString& hint) {
    if (!hint.trimmed().isEmpty()) ShowTitle(LongHint(hint));
    else ShowTitle();
  });
  // The floating command bar's action shows whether the bar is open.
  Actions[47]->setCheckable(true);
  // "ﾍﾟｲﾝﾄ" shows whether the fills are on (the paint button's state).
  Actions[2]->setCheckable(true);
}

namespace {

// The point construction an action starts; dtNo for other actions.
Sbuttontype PointConstructionOfAction(int number) {
  switch (number) {
    case 20: return dtNitenkan;    // "2点間": the point between two points
    case 21: return dtSenZyouTen;  // "線上点": a point on a picked line
    case 22: return dtEnZyouTen;   // "円上点": a point on a picked circle
    default: return dtNo;
  }
}

}  // namespace

bool TFKelvo1::WindowCommandBuilt(int number) const {
  if (number == 1 || number == 3 || number == 15 || number == 48 || number == 43 || number == 62) return true;
  if (PointConstructionOfAction(number) != dtNo) return true;
  if (SettingsHookAction(number)) return true;
  if (PenSwitchAction(number)) return true;
  if (number == 74) return ExternalProgramsBuilt();
  if (number == 75) return ExternalProgramsBuilt() && !Gaibu_fullname.isEmpty();
  if (const MenuDialogRow* row = MenuDialogOfAction(number)) return dialogBuilt && dialogBuilt(row->id);
  return false;
}

bool TFKelvo1::RunWindowCommand(int number) {
  // The point constructions interrupt the running command and hand their point back to it.
  if (const Sbuttontype construction = PointConstructionOfAction(number); construction != dtNo) {
    canvas_->core().dtcommand_Stock(construction);
    return true;
  }
  if (number == 43) {
    Action43Execute();
    return true;
  }
  // "属性取得": attribute reading as a sub-mode of the running command, which takes over again after.
  if (number == 3) {
    canvas_->core().dtcommand_Stock(dtzokusei);
    return true;
  }
  // "表示範囲固定": the action has already switched its check; the canvas's hold and "固" follow
  // it. Switching on keeps the held view the last zoom stored; switching off stores the current
  // view as the held view for the next time.
  if (number == 15) {
    TcadBox& c = canvas_->core();
    c.FView_hani_Kotei = Actions[15]->isChecked();
    koteiSpeedButton->setChecked(c.FView_hani_Kotei);
    c.Ldbai_keisanKotei();
    return true;
  }
  // The settings and pitch dialogs run from their own connection (ConnectSettingsDialogs).
  if (SettingsHookAction(number)) return true;
  if (RunPenSwitchAction(number)) return true;
  if (number == 52) {
    Action52Execute();
    return true;
  }
  if (number == 62) {
    Action62Execute();
    return true;
  }
  if (number == 74) {
    Action74Execute();
    return true;
  }
  if (number == 75) {
    Action75Execute();
    return true;
  }
  if (const MenuDialogRow* row = MenuDialogOfAction(number)) return OpenMenuDialog(row->id);
  return false;
}

bool TFKelvo1::OpenMenuDialog(MenuDialogId id) {
  if (!dialogBuilt || !dialogBuilt(id) || !makeDialog) return false;
  const MenuDialogRow& row = MenuDialogRowOf(id);
  if (id == MenuDialogId::Kensa && Fkensa1) return false;  // one search window at a time
  if (id == MenuDialogId::Mquick && mquick2) {
    mquick2->close();
    delete mquick2.data();
    Actions[47]->setChecked(false);
    return true;
  }
  if (id == MenuDialogId::MoziSet) CloseInputMethod();
  QDialog* d = makeDialog(id, *this);
  if (!d) return false;
  const DialogPlaceInput in{frameGeometry(), Panel3->isHidden() ? 0 : Panel3->width(),
                            cadBox1->mapToGlobal(QPoint(0, 0)), d->size()};
  if (const std::optional<QPoint> at = MenuDialogPosition(row, in)) d->move(*at);
  if (!row.modal) {
    // A tool window: it frees itself when closed and the window forgets it.
    d->setAttribute(Qt::WA_DeleteOnClose);
    (id == MenuDialogId::Kensa ? Fkensa1 : mquick2) = d;
    if (id == MenuDialogId::Mquick) {
      QAction* bar = Actions[47];
      connect(d, &QObject::destroyed, bar, [bar] { bar->setChecked(false); });
    }
    d->show();
    if (id == MenuDialogId::Mquick) Actions[47]->setChecked(true);
    return true;
  }
  QPointer<QDialog> guard(d);
  const int result = d->exec();
  const auto* axis = qobject_cast<TFZikukaku1*>(guard.data());
  const bool zikuSet = axis && axis->Ziku_Set;
  delete guard.data();
  TcadBox& c = canvas_->core();
  switch (id) {
    case MenuDialogId::Pages:
    case MenuDialogId::PaintPages:
      MSpeedButton1->setBackcolor(c.drawSettings.Color);
      ShowPenOnButtons();
      break;
    case MenuDialogId::Grid:
      SpeedButtong1->setChecked(c.FGridview != 0);
      c.Paint_original(true);
      break;
    case MenuDialogId::Zikukaku:
      zikuSpeedButton1->setChecked(zikuSet);
      break;
    case MenuDialogId::Hensyu:
      DHorakuHanDel = c.FHorakuHanDel;
      break;
    case MenuDialogId::Cmblst:
      // The lists registered there are the value boxes' lists from now on (and are what the
      // settings file keeps at the end).
      if (result == QDialog::Accepted && DriveKakikomi) {
        const MemIniFile ini(MainSettingsFile());
        FCombo_alldata.LoadStored(ini.ReadString(QStringLiteral("dmenu"), QStringLiteral("suchibox_data"), QString()));
      }
      break;
    default:
      break;
  }
  return true;
}

void TFKelvo1::N33Click() {
  if (ToolButtonOf[kFileAction]) ToolButtonOf[kFileAction]->click();
  Panel3->setVisible(Panel3->isHidden());
}

void TFKelvo1::N35Click() { Panel2->setVisible(Panel2->isHidden()); }

void TFKelvo1::N62Click() {
  dialogs().message(QStringLiteral("現在はヘルプファイルは有りません。\n\rKelvoのHPの気ままに解説をご覧ください。"),
                    MsgKind::Question, MsgButtons::Ok);
}

void TFKelvo1::N82Click() {
  TcadBox& c = canvas_->core();
  c.MyDraw1().glplay_saikochiku();
  LeiyabaSakugasyori();
}

void TFKelvo1::N83Click() { kioku_Cls(canvas_->core()); }

void TFKelvo1::N66Click() { OpenMenuDialog(MenuDialogId::Kensa); }

void TFKelvo1::N76Click() { OpenMenuDialog(MenuDialogId::Cmblst); }

void TFKelvo1::About1Click() { OpenMenuDialog(MenuDialogId::About); }

void TFKelvo1::Action43Execute() {
  if (!session.ConfirmDiscard(canvas_->core().drawing())) return;
  for (QStringList* l : {&MyHyoustr, &MyMemostr, &Myzahyostr, &Yazirusistr, &henkeiText, &Myhenmozi, &MyFhenmozi})
    l->clear();
  canvas_->core().DataAllclear();
  canvas_->update();
  paintSpeedButton->setChecked(false);
  Actions[2]->setChecked(false);
  LeiyabaSakugasyori();
  if (DriveKakikomi) {
    // The settings file holds the folder of the run that wrote it: the file dialogs go on starting
    // where this run last opened or saved.
    const QString folder = session.SaveFilePath;
    LoadIniSettings(false);
    session.SaveFilePath = folder;
  }
  ResetToEmptyDrawing();
}

void TFKelvo1::ResetToEmptyDrawing() {
  TcadBox& c = canvas_->core();
  if (!c.drawing().store.Fdata.empty()) c.DataAllclear();
  scaleStep_.Forget();
  Drawing& d = c.drawing();
  d.names.group.fill(QStringLiteral(" "));
  d.names.layer.fill(QStringLiteral(" "));
  // A new drawing has no comment of its own yet: the save dialog and the backup start empty.
  d.JwFile_Koment.clear();
  // Every group and layer editable, writing into group 0, layer 0.
  d.FWriteGrupe_No = 0;
  d.FWriteReiya_No = 0;
  d.layerBar.FR_ban.fill(0);
  d.layerBar.LGCheck.fill(2);
  d.layerBar.LCheck.fill(2);
  for (auto& s : d.store.FRead_Check) s = 2;
  Leiya1->FRG_ban = 0;
  Leiya1->Read_Check.fill(OON2);
  ShowDrawingOnBar();
  Papabox1->setCurrentIndex(PaperBoxIndex(c.FPapa_No()));
  c.Paint_original(true);
  canvas_->update();
  session.SaveFileName.clear();
  ShowTitle();
  Speed_GL_hyozi();
  N71Click();
  if (!MyFrame[kFilePanelSlot] && ToolButtonOf[kFileAction]) ToolButtonOf[kFileAction]->click();
  session.CheckDatacount = 0;
  session.MarkUnchanged(c.drawing());
}

}  // namespace kelvo
