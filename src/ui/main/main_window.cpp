// The main window: creation in the order its steps depend on, the close question, drops and the
// ordered shutdown that saves the settings.
#include "ui/main/main_window.h"

#include "ui/main/about_box.h"
#include "ui/main/application_events.h"
#include "ui/main/canvas_settings_copy.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/commands/picture_commands.h"
#include "files/drawing_session.h"
#include "canvas/selection/range_handlers.h"
#include "canvas/selection/previous_range.h"

#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "settings/dialog_settings_file.h"
#include "settings/group_layer_sections.h"
#include "settings/main_settings_file.h"
#include "ui/panels/dimensions/leader_text_form.h"
#include "ui/panels/files/file_list.h"
#include "settings/program_settings.h"
#include "ui/controls/layer_bar.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/list_typing.h"
#include "ui/controls/value_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStorageInfo>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace kelvo {
namespace {

const QString kNotWritable = QStringLiteral(
    "書き込めないフォルダです。\n\r管理者として実行するか、Kelvoの保存先を変更してください.");

// A program folder on an optical disc is never written, without a message.
bool IsOpticalDisc(const QString& folder) {
  const QByteArray type = QStorageInfo(folder).fileSystemType();
  return type == "iso9660" || type == "udf";
}

// The title of a drawing without a file, at start-up and after a new drawing alike.
const QString kUntitledTitle = QStringLiteral("Kelvo32");

}  // namespace

StartOptions StartOptionsFromApplication() {
  StartOptions o;
  o.programFile = QCoreApplication::applicationFilePath();
  o.arguments = QCoreApplication::arguments().mid(1);
  return o;
}

TFKelvo1::TFKelvo1(const StartOptions& options, QWidget* parent) : QMainWindow(parent) {
  // Every question and modal form stays in front of the window it blocks.
  KeepModalWindowsInFront();
  setWindowTitle(kUntitledTitle);
  // The list boxes of every panel and form choose by what is typed into them.
  WatchListTyping();
  BuildWindow();
  ConnectSettingsDialogs();
  // One leader-text form for the whole run, hidden until a leader panel opens.
  Fhikid1 = new TFhikid1(*this, this);
  Fhikid1->hide();
  FormCreate(options);
  InstallExternalProgramSteps();
  UpdateActionAvailability();
  // The program starts with the file panel ("ﾌｧｲﾙ" marked), its stock read off.
  if (Actions[24] && Actions[24]->isEnabled()) OpenCommandPanel(24, false);
  // The first keys go to the canvas, where the arrows pan: the scale box comes first in the tab
  // order and would otherwise take them as a new scale for the write group.
  cadBox1->setFocus();
}

void TFKelvo1::BuildWindow() {
  resize(1024, 720);

  FileMenu = menuBar()->addMenu(QStringLiteral(" ﾌｧｲﾙ "));

  Panel3 = new QToolBar(QStringLiteral("メイン作画編集コマンド"), this);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setMovable(false);
  Panel3->setMinimumWidth(64);
  addToolBar(Qt::LeftToolBarArea, Panel3);

  Panel2 = new QToolBar(QStringLiteral("グループ・レイヤ"), this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setMovable(false);
  addToolBar(Qt::BottomToolBarArea, Panel2);
  Panel2->addWidget(new QLabel(QStringLiteral("1/"), Panel2));
  ScaleBox1 = new TComboCalc(Panel2);
  ScaleBox1->setObjectName(QStringLiteral("ScaleBox1"));
  ScaleBox1->addItems({"1", "5", "10", "20", "25", "30", "50", "100", "200", "250", "300", "500",
                       "600", "800", "1000", "0.5", "0.3", "0.2", "0.1"});
  ScaleBox1->setMaxVisibleItems(25);
  // Positive scales with decimals; zero refused; Enter does not scale the value.
  ScaleBox1->setMainasu(false);
  ScaleBox1->setSeisu(false);
  ScaleBox1->setZerokyohi(true);
  ScaleBox1->setWenter(false);
  ScaleBox1->setMinimumWidth(80);
  Panel2->addWidget(ScaleBox1);
  Label9 = new QLabel(QStringLiteral(" 用紙 "), Panel2);
  Panel2->addWidget(Label9);
  Papabox1 = new QComboBox(Panel2);
  Papabox1->setObjectName(QStringLiteral("Papabox1"));
  Papabox1->addItems({"A0", "A1", "A2", "A3", "A4", "2A", "3A", "4A", "5A", "10m", "50m", "100m"});
  Papabox1->setMaxVisibleItems(13);
  Papabox1->setToolTip(QStringLiteral("用紙サイズ"));
  Panel2->addWidget(Papabox1);
  Leiya1 = new TLeiya(Panel2);
  Leiya1->setObjectName(QStringLiteral("Leiya1"));
  Leiya1->setFixedSize(430, 24);
  Panel2->addWidget(Leiya1);
  GLview1 = new QToolButton(Panel2);
  GLview1->setObjectName(QStringLiteral("GLview1"));
  GLview1->setText(QStringLiteral("[0]"));
  Panel2->addWidget(GLview1);
  CreateRegistrationMenu();
  MSpeedButton1 = new TMSpeedButton(Panel2);
  MSpeedButton1->setFixedSize(48, 22);
  Panel2->addWidget(MSpeedButton1);
  auto button = [this](const QString& caption) {
    auto* b = new QToolButton(Panel2);
    b->setText(caption);
    b->setCheckable(true);
    Panel2->addWidget(b);
    return b;
  };
  SpeedButton50 = button(QStringLiteral("Direct2D"));
  SpeedButton51 = button(QStringLiteral("滑"));
  zikuSpeedButton1 = button(QStringLiteral("軸角"));
  SpeedmemoButton1 = button(QStringLiteral("┷"));
  CreateDrawingSwitches();

  auto* centre = new QWidget(this);
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  Panel4 = new QWidget(centre);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  Panel4->setFixedHeight(kPanelAreaHeight);
  column->addWidget(Panel4);
  setCentralWidget(centre);
  CreateCanvas();
  column->addWidget(cadBox1, 1);

  const int widths[4] = {40, 86, 400, 50};
  for (int i = 0; i < 4; ++i) {
    StatusPanels[i] = new QLabel(statusBar());
    StatusPanels[i]->setFixedWidth(widths[i]);
    statusBar()->addWidget(StatusPanels[i]);
  }

  Timer1 = new QTimer(this);
  CreateActions();
  CreateCommandMenus();
  CreateStockActions();
  ConnectBarAndCanvas();
}

void TFKelvo1::CreateCanvas() {
  canvas_ = new CanvasWidget(nullptr, centralWidget());
  cadBox1 = canvas_;
  RegisterDrawingCommands(canvas_->core());
  RegisterRangeHandlers(canvas_->core().handlers());
  InstallSelectionAids(canvas_->core());
  Hachiten_esc = [this](int han) {
    TcadBox& c = canvas_->core();
    c.RunCommandOperation("Hachiten_esc", han != 0);
  };
  // The canvas's notifications come to this window, where the open panel's hook takes them.
  RegisterMessageWindow(this, QStringLiteral("TFKelvo1"));
  canvas_->core().Fmessage_name = QStringLiteral("TFKelvo1");
  canvas_->core().Fpmsg_on = true;
}

void TFKelvo1::CopySettingsToCanvas() {
  CopyCanvasSettingsInto(canvasSettings, canvas_->core());
  RefreshCanvas();
}

void TFKelvo1::RefreshCanvas() {
  TcadBox& c = canvas_->core();
  c.MResize();
  if (cadBox1->isVisible()) c.Paint_original(true);
}

void TFKelvo1::CopySettingsFromCanvas() { CopyCanvasSettingsFrom(canvas_->core(), canvasSettings); }

bool TFKelvo1::IsFolderWritable(const QString& folder) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
  const QByteArray name =
      QFile::encodeName(QDir(folder).filePath(QStringLiteral("writablecheck.temporary")));
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // Removed before it is closed, so it never outlives the check.
  ::unlink(name.constData());
  ::close(fd);
  return true;
}

int TFKelvo1::PaperBoxIndex(int paper) {
  if (paper >= 0 && paper <= 4) return paper;
  if (paper >= 8 && paper <= 11) return paper - 3;
  if (paper == 5 || paper == 12) return 9;
  if (paper == 6 || paper == 13) return 10;
  if (paper == 7 || paper == 14) return 11;
  return -1;
}

QString TFKelvo1::MainSettingsFile() const { return kelvo::MainSettingsFileName(programFile_); }

void TFKelvo1::FormCreate(const StartOptions& options) {
  // The program folder and whether it may be written.
  ExePath = options.programFile.isEmpty() ? QDir::currentPath()
                                          : QFileInfo(options.programFile).absolutePath();
  if (!ExePath.endsWith(QLatin1Char('/'))) ExePath += QLatin1Char('/');
  programFile_ = options.programFile.isEmpty() ? ExePath + QStringLiteral("kelvo")
                                               : QFileInfo(options.programFile).absoluteFilePath();
  const bool writable = IsFolderWritable(ExePath);
  DriveKakikomi = !IsOpticalDisc(ExePath);
  if (!writable) {
    DriveKakikomi = false;
    dialogs().message(kNotWritable, MsgKind::Error, MsgButtons::Ok);
  }
  if (!DriveKakikomi) {
    // Nothing in the program folder is read or written for the whole run.
    ApplyBuiltInSettings();
    return;
  }

  LoadIniSettings(true);
  TakeStartupNames();
  FileNameKeep1.MDriveKakikomi = true;
  FileNameKeep1.SetIniFileName(MainSettingsFile());
  ini_load_set();
  ReadKListSettings();

  session.update_data = true;
  setAcceptDrops(true);

  _ParamStr = options.arguments.isEmpty() ? QString() : options.arguments.first();
  // Read at the first show (showEvent): its messages then appear over the window.
  argumentPending_ = !_ParamStr.isEmpty();
  LGButtonHan = false;
  SpeedmemoButton1->setChecked(settings().ruler.Memori_hyozi);
  StatusPanels[2]->clear();
  StatusPanels[0]->setText(TAboutBox::WordWidthText());

  SpeedButton50->setChecked(canvasSettings.FDi2D_han);
  if (SpeedButton50->isChecked()) {
    SpeedButton51->setEnabled(true);
    SpeedButton51->setChecked(canvasSettings.FDi2Dsai_han);
  } else {
    SpeedButton51->setEnabled(false);
    SpeedButton51->setChecked(false);
    canvasSettings.FDi2Dsai_han = false;
  }
  session.CheckDatacount = 0;
  Stock_Mozi_bai = 1.0;
  RestoreFloatingBar();
}

void TFKelvo1::ApplyBuiltInSettings() {
  // The records take the values every key has without a settings file; no file is read.
  const MemIniFile none;
  kelvo::LoadIniSettings(none, false, canvasSettings, windowSettings, FCombo_alldata, settings());
  ini_load_set();
  CopySettingsToCanvas();
  ShowCanvasState();
}

void TFKelvo1::ShowCanvasState() {
  Papabox1->setCurrentIndex(PaperBoxIndex(canvasSettings.FPapa_No));
  ScaleBox1->Anser = canvasSettings.FGrupe_Scale[canvasSettings.FWriteGrupe_No];
  ScaleBox1->setEditText(FormatG(ScaleBox1->Anser));
  // The pen the next line is drawn with: the canvas's current pen and line type.
  MSpeedButton1->setBackcolor(canvasSettings.Color);
  ShowPenOnButtons();
  ShowDrawingOnBar();
}

void TFKelvo1::LoadIniSettings(bool restoreWindow) {
  const MemIniFile ini(MainSettingsFile());
  const QPoint canvasAt = cadBox1->mapTo(this, QPoint());
  windowSettings.canvasLeft = canvasAt.x();
  windowSettings.canvasTop = canvasAt.y();
  kelvo::LoadIniSettings(ini, restoreWindow, canvasSettings, windowSettings, FCombo_alldata,
                         settings());
  session.SaveFilePath = windowSettings.SaveFilePath;
  Panel3->setVisible(windowSettings.toolPanelShown);
  Panel2->setVisible(windowSettings.bottomBarShown);
  Timer1->setInterval(windowSettings.backupInterval);
  if (restoreWindow) ApplyWindowPlacement();
  // The bar and the boxes show the canvas, so the canvas takes the settings first.
  CopySettingsToCanvas();
  ShowCanvasState();
  ApplyKeySet();
}

void TFKelvo1::ApplyWindowPlacement() {
  const MainWindowSettings& w = windowSettings;
  // The stored point is the frame's corner, as the window's own position is: placing the inside
  // there would put the title bar above the screen, and there it comes back when the window is
  // restored from maximised. The size is the inside's.
  move(w.Main_Left, w.Main_top);
  resize(w.Main_width, w.Main_Height);
  if (w.Main_State != 0) setWindowState(Qt::WindowMaximized);
}

void TFKelvo1::SaveIniSettings() {
  if (!DriveKakikomi) return;
  // A number typed into a panel's box and not yet confirmed is taken first: what it sets is
  // written with the rest.
  for (CommandPanel* panel : MyFrame)
    if (panel) CalcComboBase::TakeTypedTexts(*panel);
  CopySettingsFromCanvas();
  MainWindowSettings& w = windowSettings;
  w.SaveFilePath = session.SaveFilePath;
  w.toolPanelShown = !Panel3->isHidden();
  w.bottomBarShown = !Panel2->isHidden();
  KeepFloatingBar();
  const QPoint canvasAt = cadBox1->mapTo(this, QPoint());
  w.canvasLeft = canvasAt.x();
  w.canvasTop = canvasAt.y();
  const Qt::WindowStates state = windowState();
  w.Main_State = state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0;
  if (w.Main_State == 0) {
    w.Main_Left = frameGeometry().x();
    w.Main_top = frameGeometry().y();
    w.Main_width = geometry().width();
    w.Main_Height = geometry().height();
  }
  w.backupInterval = Timer1->interval();
  MemIniFile ini(MainSettingsFile());
  kelvo::SaveIniSettings(ini, canvasSettings, w, settings());
  // The value boxes' lists, with what the open panel's boxes hold now, for the next start.
  for (CommandPanel* panel : MyFrame)
    if (panel) StorePanelLists(*panel);
  ini.WriteString(QStringLiteral("dmenu"), QStringLiteral("suchibox_data"), FCombo_alldata.StoredForm());
  if (!ini.UpdateFile()) std::fprintf(stderr, "kelvo: %s\n", qPrintable(ini.ErrorString()));
}

void TFKelvo1::ini_load_set() {
  kelvo::ini_load_set(settings().sd, canvasSettings, windowSettings, settings());
}

void TFKelvo1::sd_cadbox_copy(bool viewer) {
  kelvo::sd_cadbox_copy(settings().sd, canvasSettings, viewer, windowSettings, settings());
  CopySettingsToCanvas();
}

void TFKelvo1::ReadKListSettings() {
  // Without the file the site tables start from the same values a missing file gives.
  if (!DriveKakikomi) KListDefaults(settings().RFirstData22);
  else kelvo::ReadKListSettings(DialogSettingsFileName(ExePath), settings().RFirstData22);
  // The area panel's symbol box and the site tables count from one number.
  settings().command.AreaSymbolStart = settings().RFirstData22.SMen_Ban;
}

QString TFKelvo1::DocumentTitle() const {
  const QString& name = session.SaveFileName;
  return name.isEmpty() ? kUntitledTitle : QFileInfo(name).fileName();
}

void TFKelvo1::ShowTitle(const QString& prompt) {
  const QString& name = session.SaveFileName;
  const QString title = DocumentTitle();
  setWindowTitle(prompt.trimmed().isEmpty() ? title : title + QStringLiteral(" - ") + prompt);
  StatusPanels[2]->setText(name.isEmpty() ? QString() : title);
}

QString TFKelvo1::DrawingFolder() const {
  if (!session.SaveFileName.isEmpty()) return QFileInfo(session.SaveFileName).absolutePath();
  return session.SaveFilePath;
}

void TFKelvo1::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!argumentPending_) return;
  argumentPending_ = false;
  // After this show has been painted: a message of the open then stands over the window.
  QTimer::singleShot(0, this, &TFKelvo1::OpenArgumentFile);
}

void TFKelvo1::OpenArgumentFile() {
  // The name becomes the current file only when the drawing was read: a later save must never
  // write the empty drawing over a file that could not be opened.
  if (!_ParamStr.isEmpty()) OpenDrawingFile(_ParamStr);
}

std::unique_ptr<Drawing> TFKelvo1::FreshDrawing() const {
  // A file replaces the elements, paper and scales; the look the user configured stays, and so
  // does the grid unless the file holds one.
  const TcadBox& c = canvas_->core();
  const Drawing& current = c.drawing();
  auto fresh = std::make_unique<Drawing>();
  fresh->CopyLookFrom(current);
  fresh->FPapa_No = current.FPapa_No;
  fresh->grid = c.Grid();
  // The screen colour the user sees, which a file's background replaces only where its open
  // switch asks, and which a native save writes as the drawing's background.
  fresh->Color = c.drawSettings.Color;
  return fresh;
}

bool TFKelvo1::OpenDrawingFile(const QString& path) { return OpenDrawingFile(path, true); }

bool TFKelvo1::OpenDrawingFile(const QString& path, bool ask) {
  return AdoptOpenedDrawing(session.OpenFile(path, canvas_->core().drawing(), [this] { return FreshDrawing(); }, ask));
}

bool TFKelvo1::AdoptOpenedDrawing(DrawingSession::Result r) {
  if (r.outcome != DrawingSession::Outcome::Done || !r.drawing) return false;
  // The file dialog starts next time with the type of the drawing opened last, by whatever way
  // it was opened (the dialog, the recent files, a drop, the command line).
  settings().nativeOpen.fileType = static_cast<uint8_t>(FileDialogTypeOf(r.path));
  TcadBox& c = canvas_->core();
  c.iro_cls();  // the fills of the drawing that goes
  c.AdoptDrawing(std::move(r.drawing));
  scaleStep_.Forget();
  c.All_Esc(false);
  SpeedButtong1->setChecked(c.FGridview != 0);  // the file's grid may be shown or hidden
  // The screen takes the background the open gave the drawing (the file's, where asked).
  if (c.drawSettings.Color != c.drawing().Color) {
    c.drawSettings.Color = c.drawing().Color;
    MSpeedButton1->setBackcolor(c.drawSettings.Color);
  }
  session.update_data = false;
  RefreshCanvas();
  Papabox1->setCurrentIndex(PaperBoxIndex(c.FPapa_No()));
  ShowDrawingOnBar();
  ShowWriteGroupScale();
  ShowTitle();
  // Keys go to the drawing just opened (arrows pan it), not to a box of the status strip.
  cadBox1->setFocus();
  session.MarkUnchanged(c.drawing());
  // The drawing just read has no step to take back, whatever the one before it had; no click or
  // key may follow the open to look again (the command line, a drop, Enter in a dialog).
  ShowUndoState();
  return true;
}

int TFKelvo1::DrawingElementCount() const {
  return static_cast<int>(canvas_->core().drawing().store.Fdata.size());
}

bool TFKelvo1::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    statusBar()->showMessage(LongHint(static_cast<QStatusTipEvent*>(e)->tip()));
    return true;
  }
  return QMainWindow::event(e);
}

void TFKelvo1::closeEvent(QCloseEvent* e) {
  // The wait for an external program runs inside this window's events: it closes afterwards.
  if (ExternalProgramRunning()) {
    e->ignore();
    StatusPanels[2]->setText(QStringLiteral("外部プログラムの実行中です"));
    return;
  }
  // A drawing of pictures alone counts, and so does a change the element list does not show
  // (update_data: a group's new scale, a save that left out what no file holds, or a drawing never
  // opened or saved); a panel switch is no change.
  if (!session.HasUnsavedChanges(canvas_->core().drawing())) {
    e->accept();
    return;
  }
  const MsgAnswer a = dialogs().message(QStringLiteral("現図面を保存しますか？"), MsgKind::Warning,
                                        MsgButtons::YesNoCancel);
  if (a == MsgAnswer::No) {
    e->accept();
    return;
  }
  // A save-as that wrote the whole drawing closes the window. A cancelled or failed one, or one
  // that left something out (the drawing still holds what no file has), keeps the window open and
  // the drawing unsaved: the next close asks again, and いいえ there lets the rest go knowingly.
  if (a == MsgAnswer::Yes && N15Click() && !session.HasUnsavedChanges(canvas_->core().drawing())) e->accept();
  else e->ignore();
}

void TFKelvo1::dragEnterEvent(QDragEnterEvent* e) {
  if (DriveKakikomi && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TFKelvo1::dropEvent(QDropEvent* e) {
  if (!DriveKakikomi) return;
  QStringList files;
  for (const QUrl& url : e->mimeData()->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  if (files.isEmpty()) return;
  e->acceptProposedAction();
  TcadBox& c = canvas_->core();
  DrawingSession::Result r = session.DropFiles(files, c.drawing(), [this] { return FreshDrawing(); });
  if (r.outcome != DrawingSession::Outcome::AttachPicture) {
    AdoptOpenedDrawing(std::move(r));
    return;
  }
  // A picture joins the drawing with the picture panel open, rather than being read as a drawing.
  ActionExecute(23);
  pictureAdd(c, r.path);
  c.SwitchCommand(dtpictureMove);
  RefreshCanvas();
}

void TFKelvo1::Exit1Click() { close(); }

TFKelvo1::~TFKelvo1() {
  // Settings first, while every part of the window still exists.
  SaveIniSettings();
  // Hidden while the window is whole: the focus leaving a box on the way out still reaches a
  // live window's handlers rather than a half-destroyed one.
  hide();
  Timer1->stop();
  CloseCommandPanels(false);
  // The canvas outlives this part of the window and clears its prompt as it goes: no caption then.
  disconnect(canvas_, nullptr, this, nullptr);
}

}  // namespace kelvo
