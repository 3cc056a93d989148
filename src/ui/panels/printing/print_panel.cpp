// The print panel: the print frame's scale, angle, base point, page turn and type, the printer,
// printing one drawing or a list of drawing files page by page, the frame written into the
// drawing and the native save.
#include "ui/panels/printing/print_panel.h"

#include "canvas/commands/printing/print_frame_commands.h"
#include "files/native_file.h"
#include "geometry/point_angle.h"
#include "platform/file_write.h"
#include "platform/format.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/metafile.h"
#include "platform/gui/printer.h"
#include "platform/numeric.h"
#include "print/metafile_output.h"
#include "print/print_pass.h"
#include "render/colour_fills.h"
#include "render/pictures.h"
#include "settings/canvas_settings.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/base_point_picker.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/value_box.h"
#include "ui/controls/wrap_layout.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/settings/pitch_dialog.h"
#include "ui/panels/printing/print_dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QProgressBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

struct Preset {
  const char16_t* caption;
  int percent;  // 0: a separator
};
constexpr Preset kPresets[] = {
    {u"100%", 100},          {u"A2→B3  A3→B4  86%", 86}, {u"B4→A4  B5→A5  81%", 81},
    {u"A2→A3  A3→A4  70%", 70}, {u"A2→B4  A3→B5  61%", 61}, {u"A2→A4  A3→A5  50%", 50},
    {u"A2→B5  43%", 43},     {u"", 0},                   {u"A4→A2  B5→A3  200%", 200},
    {u"A3→A2  A4→A3  141%", 141}, {u"A4→B4  A5→B5  122%", 122}, {u"B3→A2  B4→A3  115%", 115},
};

}  // namespace

// One print run: the progress box shown while it lasts, and the printer document begun by Begin;
// on every way out the document is ended and the box closed.
class TFrame8::PrintRun {
 public:
  PrintRun(TFrame8& panel, int maximum) : panel_(panel), box_(&panel) {
    box_.Label1->clear();
    box_.ProgressBar1->setRange(0, std::max(maximum, 1));
    box_.ProgressBar1->setValue(0);
    box_.cancel_han = false;
    box_.show();
    panel_.progress_ = &box_;
    // Vector or raster pages, as the printer set-up last chose and the settings file keeps.
    if (const MainWindowSettings* ws = panel_.host.WindowSettings()) printer().SetVectorPages(ws->printVector);
  }
  ~PrintRun() {
    printer().EndDoc();
    panel_.progress_ = nullptr;
    box_.close();
  }
  PrintRun(const PrintRun&) = delete;
  PrintRun& operator=(const PrintRun&) = delete;

  // Begins the run's document (ending any before it).
  bool Begin(const QString& title) {
    printer().EndDoc();
    begun_ = printer().BeginDoc(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    return begun_;
  }
  bool begun() const { return begun_; }
  Tprichk& box() { return box_; }
  void Step(int value) { box_.ProgressBar1->setValue(value); }
  // Stops at the user's request, saying so in the box.
  bool Cancelled() {
    if (!box_.cancel_han) return false;
    box_.Label1->setText(QStringLiteral("印刷を中止しました。"));
    return true;
  }

 private:
  TFrame8& panel_;
  Tprichk box_;
  bool begun_ = false;
};

TFrame8::TFrame8(PanelHost& host, QWidget* parent) : CommandPanel(host, parent), box_(host.PanelCanvas()) {
  // The strip wraps to a second row in a narrow window rather than cutting its captions.
  auto* row = new WrapLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  const auto button = [this](const QString& caption, const QString& hint) {
    return PanelButton(this, caption, hint);
  };
  SpeedButton1 = button(QStringLiteral("印刷実行"), QStringLiteral("|印刷実行"));
  SpeedButton2 = button(QStringLiteral("プリンター・用紙"), QStringLiteral("|用サイズ及びプリンタ－設定"));
  SpeedButton3 = button(QStringLiteral("90°回転"),
                        QStringLiteral("|90度回転印刷　[画像、ｸﾞﾗﾃﾞ-ｼｮﾝを90度回転させたい場合はﾌﾟﾘﾝﾀ-ﾄﾞﾗｲﾊﾞ-側で回転させてください]"));
  SpeedButton3->setCheckable(true);
  SpeedButton4 = button(QStringLiteral("ｸﾘｯﾌﾟ出力"),
                        QStringLiteral("|左クリック-印刷範囲をメタファイル形式でクリップボ－ドへコピー；右クリック-ファイル保存"));
  SpeedButton5 = button(QStringLiteral("範囲変更"), QStringLiteral("|印刷位置変更"));
  SpeedButton6 = button(QStringLiteral("ﾌｧｲﾙ化"), QString());
  SpeedButton7 = button(QStringLiteral("ﾌｧｲﾙ印刷"), QString());
  SpeedButton8 = button(QStringLiteral("枠書込"), QStringLiteral("|枠線出力"));
  SpeedButton9 = button(QStringLiteral("線幅"), QStringLiteral("|線幅の設定"));
  SpeedButton10 = button(QStringLiteral("角度取得"), QStringLiteral("|線角度取得または２点間角度"));
  SpeedButton11 = button(QStringLiteral("度"), QStringLiteral("|０度９０度切り替え"));
  SpeedButton12 = button(QStringLiteral("ﾋﾟｯﾁ"), QStringLiteral("|線種ﾋﾟｯﾁの設定"));
  SpeedButton13 = button(QStringLiteral("倍率"), QStringLiteral("倍率選択"));
  SpeedButton14 = button(QStringLiteral("枠"), QStringLiteral("|印刷範囲枠タイプの設定"));
  SpeedButton15 = button(QStringLiteral("連続"), QStringLiteral("|連続印刷するファイルを選択"));
  SpeedButton16 = button(QStringLiteral("分割保存"), QStringLiteral("|左クリック-印刷範囲をKelvoファイル形式で保存"));
  Label2 = new QLabel(QStringLiteral("%"), this);
  Label3 = new QLabel(QStringLiteral("基点"), this);
  ComboCalc1 = NewValueBox(this, QStringLiteral("|印刷部分倍率（単位パ－セント）"),
                           {"100", "82", "70", "50", "200", "141"}, QStringLiteral("100"));
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setRange(25, 500);
  SpinEdit1->setValue(100);
  ComboCalc2 = NewValueBox(this, QStringLiteral("|印刷範囲枠角度　　|印刷範囲枠角度　|画像、ｸﾞﾗﾃﾞ-ｼｮﾝは不可]"),
                           {"0", "15", "30", "45", "60", "90"}, QStringLiteral("0"));
  ComboCalc2->setMainasu(true);
  ComboBox1 = new TCombopiBox(this);
  SetHint(ComboBox1, QStringLiteral("|印刷範囲枠基準点位置"));
  PopupMenu1 = new QMenu(this);
  for (const Preset& p : kPresets) {
    if (p.percent == 0) {
      PopupMenu1->addSeparator();
      continue;
    }
    const int percent = p.percent;
    PopupMenu1->addAction(QString::fromUtf16(p.caption), this, [this, percent] { PresetClick(percent); });
  }
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton2, SpeedButton3, SpeedButton14, Label3, ComboBox1, ComboCalc1, Label2, SpinEdit1, SpeedButton13,
           ComboCalc2, SpeedButton11, SpeedButton10, SpeedButton9, SpeedButton12, SpeedButton5, SpeedButton1,
           SpeedButton8, SpeedButton4, SpeedButton16, SpeedButton15, SpeedButton7, SpeedButton6})
    row->addWidget(w);

  // Outputs wait for a fixed frame; "ﾌｧｲﾙ化" has no action.
  EnableOutputs(false);
  SpeedButton5->setEnabled(false);
  SpeedButton6->setEnabled(false);
  SpeedButton10->setEnabled(box_.handlers().Bound(dtkakudo));

  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame8::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame8::SpeedButton2Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame8::SpeedButton3Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TFrame8::SpeedButton5Click);
  connect(SpeedButton7, &QToolButton::clicked, this, &TFrame8::SpeedButton7Click);
  connect(SpeedButton8, &QToolButton::clicked, this, &TFrame8::SpeedButton8Click);
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { this->host.OpenPenWidthSettings(); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { box_.dtcommand_Stock(dtkakudo); });
  connect(SpeedButton11, &QToolButton::clicked, this, &TFrame8::SpeedButton11Click);
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame8::SpeedButton12Click);
  connect(SpeedButton13, &QToolButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
  connect(SpeedButton14, &QToolButton::clicked, this, &TFrame8::SpeedButton14Click);
  connect(SpeedButton16, &QToolButton::clicked, this, &TFrame8::SaveAsNativeFile);
  connect(SpeedButton15, &QToolButton::clicked, this, &TFrame8::SpeedButton15Click);
  connect(ComboCalc1, &TComboCalc::OnClick, this, &TFrame8::ComboCalc1Click);
  connect(ComboCalc1, &TComboCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) ComboCalc1Click();
    else if (CanvasKey(key)) this->host.FocusCanvas();
  });
  connect(ComboCalc2, &TComboCalc::OnClick, this, &TFrame8::ComboCalc2Click);
  connect(ComboCalc2, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { ComboCalc2Click(); });
  connect(ComboCalc2, &TComboCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (CanvasKey(key)) this->host.FocusCanvas();
  });
  connect(ComboCalc2, &TComboCalc::OnDblClick, this, [this] {
    TFcalc1 pad(this);
    if (dialogs().modal(pad) == QDialog::Accepted || pad.ok_cancel) {
      ComboCalc2->setEditText(pad.Edit1->text());
      ComboCalc2->Atai_Set();
      ComboCalc2Click();
    }
  });
  connect(SpinEdit1, &QSpinBox::editingFinished, this, &TFrame8::SpinEdit1Exit);
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i >= 0 && i <= 8) box_.SunPo.P_kiten = static_cast<uint8_t>(i);
  });
  connect(ComboBox1, &TCombopiBox::QubuClick, this, [this](QObject*) { kiten_r_hen(); });
  Label3->installEventFilter(this);
  SpeedButton4->installEventFilter(this);
}

QList<QComboBox*> TFrame8::StoredBoxes() const { return {ComboCalc1}; }

QWidget* TFrame8::FirstBox() const { return ComboCalc1; }

bool TFrame8::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Label3 && e->type() == QEvent::MouseButtonPress) ComboBox1->setCurrentIndex(4);
  // Either button released over "ｸﾘｯﾌﾟ出力" acts (a tool button reports only the left one).
  if (watched == SpeedButton4 && e->type() == QEvent::MouseButtonRelease && SpeedButton4->isEnabled()) {
    const auto* m = static_cast<QMouseEvent*>(e);
    if (SpeedButton4->rect().contains(m->position().toPoint())) {
      SpeedButton4->setDown(false);
      SpeedButton4MouseUp(m->button());
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, e);
}

void TFrame8::SetUpState() {
  box_.SunPo.pri_kakudo = 0;
  // The printer's page is taken over once, so that the frame has its size from the start.
  if (box_.Pmm_x == 0) ApplyPrinterGeometry();
  box_.SwitchCommand(dtprintsen, Keep::Everything);
  PrintFrameFloat(box_);
  ren_pri_han = false;
}

void TFrame8::ShowValues() {
  CommitText(ComboCalc1, ShortestText(box_.FPrintbairitu * 100));
  if (const auto v = PlainNumber(ComboCalc1->currentText())) SpinEdit1->setValue(static_cast<int>(Trunc(*v)));
  ComboBox1->setCurrentIndex(box_.SunPo.P_kiten <= 8 ? box_.SunPo.P_kiten : 4);
  CommitText(ComboCalc2, FormatG(box_.SunPo.pri_kakudo));
  SpeedButton3->setChecked(box_.FPrintKaiten);
}

void TFrame8::EnableOutputs(bool on) {
  SpeedButton1->setEnabled(on);
  SpeedButton8->setEnabled(on);
  SpeedButton16->setEnabled(on);
  SpeedButton4->setEnabled(on);
}

bool TFrame8::CadMessage(int code) {
  switch (code) {
    case panel_note::kRangeFixed:
      EnableOutputs(true);
      // A fixed frame can be placed again without choosing the printer first.
      SpeedButton5->setEnabled(true);
      return true;
    case panel_note::kRunEnded:
      EnableOutputs(false);
      return true;
    case panel_note::kValueRead:
      if (box_.Fprint_htyp == 3) {
        SetAngle(0);
      } else {
        const double a = WrapAngle360Once(box_.SunPo.H_kakudo);
        CommitText(ComboCalc2, ShortestText(a));
        box_.SunPo.pri_kakudo = a;
      }
      box_.SunPo.H_kakudo = 0;
      return true;
    default:
      return false;
  }
}

void TFrame8::SetAngle(double a) {
  ComboCalc2->setEditText(FormatG(a));
  ComboCalc2->Anser = a;
  box_.SunPo.pri_kakudo = a;
}

void TFrame8::kiten_r_hen() {
  ComboCalc1->setFocus();
  const KitenChoice c = RunKitenPicker(this, box_.SunPo.P_kiten, false);
  if (c.KitenNo >= 0 && c.KitenNo <= 8) {
    ComboBox1->setCurrentIndex(c.KitenNo);
    box_.SunPo.P_kiten = static_cast<uint8_t>(c.KitenNo);
  }
}

void TFrame8::FloatFrameAgain() {
  Print_HaniHen(box_);
  PrintFrameFloat(box_);
}

void TFrame8::ApplyPrinterGeometry() {
  Printer& p = printer();
  const QSizeF tenth = p.PageSizeTenthMm();
  const QSize pixels = p.PageSizePixels();
  box_.Pmm_x = p.DpiX() / 25.4;
  box_.Pmm_y = p.DpiY() / 25.4;
  box_.Print_HeightPixel = pixels.height();
  box_.FPrintbairitu = SpinEdit1->value() * 0.01;
  box_.Print_width = tenth.width() / 10;
  box_.Print_Height = tenth.height() / 10;
  Print_KaitenHen(box_);
  FloatFrameAgain();
}

void TFrame8::SpeedButton2Click() {
  MainWindowSettings* ws = host.WindowSettings();
  if (ws) printer().SetVectorPages(ws->printVector);
  // The dialog starts on the drawing's paper and orientation; opened again for the same paper it
  // keeps what the user chose there. A cancelled dialog changes nothing, so the next one starts on
  // the drawing's paper again.
  const Rpapa& paper = box_.Fpapa[std::min<size_t>(box_.FPapa_No(), box_.Fpapa.size() - 1)];
  const QSizeF sheet(paper.w, paper.h);
  if (sheet != presetSheet_) printer().SetSheet(sheet);
  if (!printer().Setup(this)) return;
  presetSheet_ = sheet;
  if (ws) ws->printVector = printer().VectorPages();
  ApplyPrinterGeometry();
  EnableOutputs(false);
  SpeedButton5->setEnabled(true);
  SpeedButton3->setEnabled(true);
  if (box_.FButonType != dtprintsen) {
    box_.SwitchCommand(dtprintsen);
  }
  if (box_.Fprint_htyp == 3) SetAngle(0);
}

void TFrame8::SpeedButton3Click() {
  box_.FPrintKaiten = SpeedButton3->isChecked();
  Print_KaitenHen(box_);
  FloatFrameAgain();
  EnableOutputs(false);
}

void TFrame8::SpeedButton5Click() {
  EnableOutputs(false);
  FloatFrameAgain();
}

void TFrame8::SpeedButton7Click() {
  TFprint1 form(this);
  if (QWidget* w = window()) form.move(w->x() + (w->width() - form.sizeHint().width()) / 2, w->y() + 76);
  dialogs().modal(form);
}

void TFrame8::SpeedButton8Click() {
  PrintWaku_Add(box_);
  FloatFrameAgain();
  EnableOutputs(false);
  host.RefreshWriteGroupContent();
}

void TFrame8::SpeedButton11Click() {
  SetAngle(0);
  ComboCalc2->lineEdit()->selectAll();
  host.FocusCanvas();
}

void TFrame8::SpeedButton12Click() {
  Tsendot form(box_, host.ProgramFolderWritable(), host.SettingsFilePath(), this);
  form.move(mapToGlobal(QPoint(width() / 4, 80)));
  dialogs().modal(form);
}

void TFrame8::SpeedButton14Click() {
  TFprintbun1 form(this);
  form.move(QCursor::pos() + QPoint(10, 25));
  form.Fh_typ = box_.Fprint_htyp;
  form.aki_x = box_.Fpaki_x, form.aki_y = box_.Fpaki_y;
  form.Fmaisu_x = box_.Fpr_mai_x, form.Fmaisu_y = box_.Fpr_mai_y;
  dialogs().modal(form);
  if (form.FHan) {
    box_.Fprint_htyp = static_cast<uint8_t>(std::clamp(form.Fh_typ, 0, 3));
    box_.Fpaki_x = form.aki_x, box_.Fpaki_y = form.aki_y;
    box_.Fpr_mai_x = std::clamp(form.Fmaisu_x, 1, 50);
    box_.Fpr_mai_y = std::clamp(form.Fmaisu_y, 1, 30);
  }
  if (box_.Fprint_htyp == 3) SetAngle(0);
}

void TFrame8::SpinEdit1Exit() { box_.FPrintbairitu = SpinEdit1->value() * 0.01; }

void TFrame8::ComboCalc1Click() {
  // A text that is no whole number keeps the scale as it is.
  const auto v = WholeNumber(ComboCalc1->currentText().trimmed());
  if (!v) return;
  SpinEdit1->setValue(*v);  // held within 25..500
  const double scale = SpinEdit1->value() * 0.01;
  if (box_.FPrintbairitu != scale) {
    box_.FPrintbairitu = scale;
    FloatFrameAgain();
    EnableOutputs(false);
  }
}

void TFrame8::PresetClick(int percent) {
  CommitText(ComboCalc1, QString::number(percent));
  ComboCalc1Click();
}

void TFrame8::ComboCalc2Click() {
  if (box_.Fprint_htyp == 3) return SetAngle(0);
  if (const auto a = PlainNumber(ComboCalc2->currentText())) box_.SunPo.pri_kakudo = *a;
}

int TFrame8::PageWait(int fallback) const {
  const MainWindowSettings* ws = host.WindowSettings();
  const int64_t ms = ws ? Trunc(ws->t_time * 1000) : 0;
  return ms > 0 ? static_cast<int>(std::min<int64_t>(ms, 600000)) : fallback;
}

void TFrame8::Wait(int ms) {
  if (printSleep) return printSleep(ms);
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

namespace {

// While it lives, the message boxes that only inform (an OK button alone) are kept in `said`
// instead of shown; anything that asks still reaches the user through the dialogs in place before.
class KeptMessages : public Dialogs {
 public:
  KeptMessages() : outer_(&dialogs()) { SetDialogs(this); }
  ~KeptMessages() override { SetDialogs(outer_); }
  KeptMessages(const KeptMessages&) = delete;
  KeptMessages& operator=(const KeptMessages&) = delete;

  MsgAnswer message(const QString& text, MsgKind kind, MsgButtons buttons, const QString& caption) override {
    if (buttons != MsgButtons::Ok) return outer_->message(text, kind, buttons, caption);
    said << text;
    return MsgAnswer::Ok;
  }
  std::optional<QString> prompt(const QString& caption, const QString& label, const QString& initial) override {
    return outer_->prompt(caption, label, initial);
  }
  std::optional<QString> fileName(bool save, const QString& caption, const QString& filter,
                                  const QString& initial) override {
    return outer_->fileName(save, caption, filter, initial);
  }
  std::optional<QString> folderName(const QString& caption, const QString& initial) override {
    return outer_->folderName(caption, initial);
  }
  int modal(QDialog& form) override { return outer_->modal(form); }
  std::optional<FontChoice> font(const QString& initialFace) override { return outer_->font(initialFace); }

  QStringList said;

 private:
  Dialogs* outer_;
};

}  // namespace

void TFrame8::SpeedButton15Click() {
  ren_pri_han = false;
  firstNotes_.clear();
  if (!host.ChoosePrintFiles()) return;
  const QList<QPair<QString, QString>> files = host.PrintRunFiles();
  if (files.isEmpty()) return;
  // The first drawing is loaded now, so that the frame is placed on it; what its load has to say
  // waits for the run's one message.
  QStringList said;
  bool loaded = false;
  {
    KeptMessages kept;
    loaded = host.LoadPrintFile(files.front().second);
    said = kept.said;
  }
  if (!loaded) {
    // A first drawing that cannot be read starts no run: the drawing on the canvas is never
    // printed as if it were that file.
    said.prepend(QStringLiteral("%1 を読み込めないため、連続印刷を開始しません。").arg(files.front().second));
    ShowMessage(said.join(QStringLiteral("\n")));
    return;
  }
  firstNotes_ = said;
  ren_pri_han = true;
  PlaceFrameOnNewDrawing();
}

void TFrame8::PlaceFrameOnNewDrawing() {
  // Loading a drawing ends the canvas's command: the frame floats again on the new drawing, and
  // the outputs wait until it is fixed there.
  box_.SwitchCommand(dtprintsen, Keep::Everything);
  box_.FB_Switch = _off;
  box_.P_Switch = true;
  PrintFrameFloat(box_);
  EnableOutputs(false);
}

void TFrame8::SpeedButton1Click() {
  if (ren_pri_han) {
    if (dialogs().message(QStringLiteral("ファイル連続印刷を開始します。\n\r\n\r"), MsgKind::Question,
                          MsgButtons::YesCancel) == MsgAnswer::Yes)
      PrintFileList();
    return;
  }
  PrintOneDrawing();
}

namespace {

// What a pass takes beside the frame: the window's print widths and the shadow switch. The
// colour rules in force are those of the settings, which the canvas holds.
PrintPassOptions PassOptions(PanelHost& host, TcadBox& box) {
  PrintPassOptions o;
  // The fills of whatever boundary list the drawing on the canvas holds, switches or not.
  o.fills = [&box](DeviceContext& dc, const PrintMapping& map, uint8_t) {
    PrintPageFills(dc, box.FillSourceOf(&map), box.drawSettings);
  };
  // The pictures the canvas holds, with its transparency switch.
  o.pictures = [&box](DeviceContext& dc, const PrintMapping& map, uint8_t) {
    PicturePrintDraw(dc, map, box.MyDraw1(), box.PictureOptionsOf());
  };
  if (const MainWindowSettings* ws = host.WindowSettings()) {
    o.Pw_NO = static_cast<uint8_t>(std::clamp(ws->ppen_wno, 0, 255));
    o.ppen_w = ws->ppen_w;
  }
  o.kage_on = settings().sd.kage_on;
  return o;
}

void TakeColourRules(TcadBox& box) {
  box.drawing().pens.FPrintSeniro = box.FPrintSeniro;
  box.drawing().pens.FPrintMoziiro = box.FPrintMoziiro;
}

}  // namespace

void TFrame8::PrintOneDrawing() {
  const PrintPassOptions options = PassOptions(host, box_);
  const int ms = PageWait(100);
  const uint8_t htyp = box_.Fprint_htyp;
  const int cols = std::max(box_.Fpr_mai_x, 1), rows = std::max(box_.Fpr_mai_y, 1);
  const int steps = htyp == 2 ? 4 : htyp == 3 ? cols * rows : 2;
  bool refused = false;
  {
    PrintRun run(*this, steps);
    run.Begin(host.DocumentTitle());
    TakeColourRules(box_);
    const PrintMapping map = box_.PrintFields();
    const Drawing& drawing = box_.drawing();
    const auto part = [&](uint8_t n) {
      if (DeviceContext* dc = printer().Page()) PrintDrawit(drawing, map, *dc, n, options);
    };
    // Each further page: the wait, the new page; false when the printer refused it or the user
    // asked to stop.
    const auto nextPage = [&] {
      Wait(ms);
      if (run.Cancelled()) return false;
      if (!printer().NewPage()) return !(refused = true);
      return true;
    };
    if (!run.begun()) {
      refused = true;
    } else if (htyp == 1 || htyp == 2) {
      const int parts = htyp == 1 ? 2 : 4;
      part(1);
      bool going = true;
      for (int p = 2; p <= parts && going; ++p) {
        going = nextPage();
        run.Step(p - 1);
        if (going) part(static_cast<uint8_t>(p));
      }
      if (going) run.Step(parts);
    } else if (htyp == 3) {
      bool first = true, previousEmpty = false, going = true;
      int done = 0;
      for (int ix = 1; ix <= cols && going; ++ix)
        for (int iy = 1; iy <= rows && going; ++iy) {
          // A tile that printed nothing leaves its page to the next tile.
          if (!first && !previousEmpty && !printer().NewPage()) {
            going = !(refused = true);
            break;
          }
          first = false;
          DeviceContext* dc = printer().Page();
          previousEmpty = dc ? PrintDrawit_misusitei(drawing, map, *dc, ix, iy, options) : true;
          Wait(ms);
          run.Step(++done);
          if (run.Cancelled()) going = false;
        }
    } else {
      run.Step(1);
      part(0);
      run.Step(2);
    }
    if (!refused) Wait(ms);
  }
  if (refused) ShowMessage(QStringLiteral("プリンターが印刷を受け付けませんでした。"));
}

void TFrame8::PrintFileList() {
  const QList<QPair<QString, QString>> files = host.PrintRunFiles();
  const int n = static_cast<int>(files.size());
  const PrintPassOptions options = PassOptions(host, box_);
  const int ms = PageWait(1000);
  // What the run has to say is kept for its end: a message box during the run would stop it, or
  // stand behind the progress box where it can be neither read nor answered.
  QStringList skipped, notes = firstNotes_;
  firstNotes_.clear();
  bool refused = false, printedAny = false, loadedAnother = false;
  {
    PrintRun run(*this, n);
    for (int i = 0; i < n && !refused; ++i) {
      run.box().Label1->setText(files[i].first);
      // A file that cannot be read is left out: the drawing before it is not printed again.
      if (i > 0) {
        QStringList said;
        bool loaded = false;
        {
          KeptMessages kept;
          loaded = host.LoadPrintFile(files[i].second);
          said = kept.said;
        }
        loadedAnother = loadedAnother || loaded;
        if (!loaded) {
          said.prepend(files[i].second);
          skipped << said.join(QStringLiteral("\n  "));
          run.Step(i + 1);
          continue;
        }
        notes << said;
        Wait(ms);
      }
      if (run.Cancelled()) break;
      // One document for the whole run, named with the program's title; a drawing after the
      // first printed starts on a new page (a file left out adds no blank page).
      if (!run.begun() && !run.Begin(QGuiApplication::applicationDisplayName())) {
        refused = true;
        break;
      }
      if (printedAny) {
        Wait(ms);
        if (!printer().NewPage()) {
          refused = true;
          break;
        }
      }
      printedAny = true;
      TakeColourRules(box_);
      const PrintMapping map = box_.PrintFields();
      const Drawing& drawing = box_.drawing();
      const auto part = [&](uint8_t p) {
        if (DeviceContext* dc = printer().Page()) PrintDrawit(drawing, map, *dc, p, options);
      };
      const uint8_t htyp = box_.Fprint_htyp;
      if (htyp == 1 || htyp == 2) {
        part(1);
        for (uint8_t p = 2; p <= (htyp == 1 ? 2 : 4); ++p) {
          Wait(ms);
          if (!printer().NewPage()) {
            refused = true;
            break;
          }
          part(p);
        }
      } else {
        // Tiles print as the one frame in a file list.
        part(0);
      }
      run.Step(i + 1);
    }
  }
  // The run is over: the list starts again only when chosen again, since its first drawing is no
  // longer the one on the canvas; the frame is placed on the drawing the run left there.
  ren_pri_han = false;
  if (loadedAnother) PlaceFrameOnNewDrawing();
  // Said once, after the progress box has gone.
  QStringList text;
  if (refused) text << QStringLiteral("プリンターが印刷を受け付けませんでした。");
  if (!skipped.isEmpty())
    text << QStringLiteral("次のファイルは読み込めなかったため印刷しませんでした。\n") + skipped.join(u'\n');
  if (!notes.isEmpty()) text << notes.join(QStringLiteral("\n\n"));
  if (!text.isEmpty()) ShowMessage(text.join(QStringLiteral("\n\n")));
}

void TFrame8::SaveAsNativeFile() {
  const MainWindowSettings* ws = host.WindowSettings();
  const auto name = dialogs().fileName(true, QStringLiteral("分割保存"), QStringLiteral("Kelvoファイル(*.kdv)"),
                                       ws ? ws->SaveFilePath : QString());
  if (!name) return;
  QString path = *name;
  if (!path.endsWith(QStringLiteral(".kdv"), Qt::CaseInsensitive)) path += QStringLiteral(".kdv");
  const DrawingFileResult r = Qz_save_bk(path, box_.DrawingToSave());
  if (!r.ok) ShowMessage(r.message);
}

MetafileBytes TFrame8::PrintRangeMetafile() {
  TakeColourRules(box_);
  const PrintPassOptions options = PassOptions(host, box_);
  // The sheet's whole extent in printer pixels, drawn as the page prints it.
  MetafileCanvas canvas(printer().PaperSizePixels(), printer().DpiX(), printer().DpiY());
  DrawitMeta2(box_.drawing(), box_.PrintFields(), canvas.dc(), 0, options);
  return canvas.End();
}

void TFrame8::SpeedButton4MouseUp(Qt::MouseButton button) {
  if (button == Qt::LeftButton) {
    if (!SetMetafilePicture(clipboard(), PrintRangeMetafile(), false, printer().PaperSizePixels()))
      ShowMessage(QStringLiteral("クリップボードに書き込めません。"));
    return;
  }
  // The dialog starts beside the drawing, where its pictures belong.
  const QString folder = host.DrawingFolder();
  const QString initial = folder.isEmpty() ? QStringLiteral("printdata.emf") : QDir(folder).filePath(QStringLiteral("printdata.emf"));
  const auto name = dialogs().fileName(true, QStringLiteral("ｸﾘｯﾌﾟ出力"), QStringLiteral("画像ファイル（emf） (*.emf)"), initial);
  if (!name) return;
  QString path = *name;
  if (!path.endsWith(QStringLiteral(".emf"), Qt::CaseInsensitive)) path += QStringLiteral(".emf");
  QString reason;
  if (!WriteFileAtomically(path, PrintRangeMetafile().emf, reason))
    ShowMessage(QStringLiteral("%1 に保存できません：%2").arg(path, reason));
}

}  // namespace kelvo
