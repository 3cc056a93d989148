// The clipboard text import form: its controls, [Clip_set], the import and the hand-over of the
// produced elements to the canvas's copy buffer.
#include "ui/panels/text/clipboard_import_dialog.h"

#include "canvas/commands/areas/area_output.h"
#include "calc_objects/text/drawing_command_text.h"
#include "canvas/cad_box.h"
#include "canvas/commands/calc_notices.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/settings_register.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvo {

namespace {

// Builds the sixteen labels "0" to "F" by formatting each index in base 16, so entry 10 reads "A".
// The form stores the index of the chosen entry and not its label, so the order of the list must
// stay as it is.
QStringList LayerItems() {
  QStringList items;
  for (int i = 0; i < 16; ++i) items << QString::number(i, 16).toUpper();
  return items;
}

// The 1e-9 tolerance keeps the last entry when repeated addition drifts slightly above the end
// value. Steps(4, 9, 0.5) gives eleven entries: 4, 4.5 and so on up to 9. The step must be
// positive, or the loop would not reach its end.
QStringList Steps(double from, double to, double step) {
  QStringList items;
  for (double v = from; v <= to + 1e-9; v += step) items << ShortestText(v);
  return items;
}

}  // namespace

// Builds every control first, then connects the buttons, then switches the canvas to its copy
// command, and loads the stored settings last. Constructing the form therefore changes the canvas
// even if the dialog is never shown, which is how callers that only want the import use it.
TFexel1::TFexel1(TcadBox& box, const QString& settingsFile, bool writable, QWidget* parent)
    : QDialog(parent), box_(box), settingsFile_(settingsFile), writable_(writable) {
  setWindowTitle(QStringLiteral("クリップボード（テキスト）設定・罫線設定"));
  auto* outer = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* g2 = new QGroupBox(QStringLiteral("文字列の場合の基点位置"), this);
  RadioGroup2 = NewRadioGroup(this, g2, {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")}, false);
  auto* g3 = new QGroupBox(QStringLiteral("数値の場合の基点位置"), this);
  RadioGroup3 = NewRadioGroup(this, g3, {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")}, false);
  auto* g1 = new QGroupBox(QStringLiteral("線の出力指定"), this);
  RadioGroup1 = NewRadioGroup(this, g1,
                       {QStringLiteral("線を全て出力"), QStringLiteral("ヨコ線・外周線のみ出力"),
                        QStringLiteral("タテ線・外周線のみ出力"), QStringLiteral("外周線のみ出力"),
                        QStringLiteral("線を出力しない")},
                       true);
  auto* left = new QVBoxLayout;
  left->addWidget(g2);
  left->addWidget(g3);
  top->addLayout(left);
  top->addWidget(g1);
  outer->addLayout(top);

  auto* place = new QGroupBox(QStringLiteral("文字位置設定"), this);
  auto* pl = new QGridLayout(place);
  pl->addWidget(new QLabel(QStringLiteral("*文字間隔より文字長が長い場合下記の数値"), place), 0, 0, 1, 4);
  ComboCalc3 = NewValueBox(place, QString(), Steps(0, 8, 1), QStringLiteral("2"));
  ComboCalc4 = NewValueBox(place, QString(), Steps(0, 8, 1), QStringLiteral("2"));
  pl->addWidget(new QLabel(QStringLiteral("左の空き\n（図寸法）"), place), 1, 0);
  pl->addWidget(ComboCalc3, 1, 1);
  pl->addWidget(new QLabel(QStringLiteral("あいうえ\n最大長文字列"), place), 1, 2);
  pl->addWidget(new QLabel(QStringLiteral("右の空き\n（図寸法）"), place), 1, 3);
  pl->addWidget(ComboCalc4, 1, 4);
  outer->addWidget(place);

  auto* lines = new QGridLayout;
  const QString rows[] = {QStringLiteral("外周線色種"), QStringLiteral("ヨコ線色種"), QStringLiteral("タテ線色種")};
  // The arrays hold the addresses of the member pointers, so one loop can create and assign all
  // three pairs. Index 0 is the outer border, 1 the horizontal lines and 2 the vertical lines; the
  // captions in rows must keep the same order, as Settings() reads the members by that meaning.
  TLineBox** lineBoxes[] = {&LineBox1, &LineBox2, &LineBox3};
  TMColorBox** colourBoxes[] = {&MColorBox1, &MColorBox2, &MColorBox3};
  for (int i = 0; i < 3; ++i) {
    *colourBoxes[i] = new TMColorBox(this);
    (*colourBoxes[i])->irocopy(box.Pen_color());
    *lineBoxes[i] = new TLineBox(this);
    lines->addWidget(new QLabel(rows[i], this), i, 0);
    lines->addWidget(*colourBoxes[i], i, 1);
    lines->addWidget(*lineBoxes[i], i, 2);
  }
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItems(LayerItems());
  lines->addWidget(new QLabel(QStringLiteral("線ﾚｲﾔ番号"), this), 0, 3);
  lines->addWidget(ComboBox2, 0, 4);
  outer->addLayout(lines);

  auto* texts = new QGridLayout;
  ComboBox1 = new QComboBox(this);
  // The labels start at 1 but the index starts at 0: choosing "3" is stored as 2 in Mozi_NO.
  for (int i = 1; i <= kClipStyles; ++i) ComboBox1->addItem(QString::number(i));
  ComboBox3 = new QComboBox(this);
  ComboBox3->addItems(LayerItems());
  ComboCalc1 = NewValueBox(this, QString(), Steps(4, 9, 0.5), QStringLiteral("6"));
  ComboCalc2 = NewValueBox(this, QString(), Steps(10, 50, 5), QStringLiteral("15"));
  texts->addWidget(new QLabel(QStringLiteral("文字NO"), this), 0, 0);
  texts->addWidget(ComboBox1, 0, 1);
  texts->addWidget(new QLabel(QStringLiteral("文字ﾚｲﾔ番号"), this), 0, 2);
  texts->addWidget(ComboBox3, 0, 3);
  texts->addWidget(new QLabel(QStringLiteral("文字行間\n（図寸法）"), this), 1, 0);
  texts->addWidget(ComboCalc1, 1, 1);
  texts->addWidget(new QLabel(QStringLiteral("文字間隔\n（図寸法）"), this), 1, 2);
  texts->addWidget(ComboCalc2, 1, 3);
  outer->addLayout(texts);

  CheckBox1 = new QCheckBox(QStringLiteral("文字先頭がｍまたは㎡の場合左に線を引かない"), this);
  CheckBox2 = new QCheckBox(QStringLiteral("文字列が下記ﾊﾞｲﾄ以上の文字は間隔計算を無視"), this);
  // The caption of CheckBox2 refers to the byte count "below", so this box has to stay under it in
  // the layout.
  ComboCalc5 = NewValueBox(this, QString(), Steps(10, 50, 5), QStringLiteral("11"));
  outer->addWidget(CheckBox1);
  outer->addWidget(CheckBox2);
  auto* maxRow = new QHBoxLayout;
  maxRow->addWidget(ComboCalc5);
  maxRow->addWidget(new QLabel(QStringLiteral("ﾊﾞｲﾄ"), this));
  maxRow->addStretch(1);
  outer->addLayout(maxRow);

  auto* buttons = new QHBoxLayout;
  Button3 = new QPushButton(QStringLiteral("OK"), this);
  Button3->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  buttons->addStretch(1);
  buttons->addWidget(Button3);
  buttons->addWidget(Button2);
  outer->addLayout(buttons);
  // The import runs from the callers only; the dialog never shows it.
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setVisible(false);

  connect(Button3, &QPushButton::clicked, this, &TFexel1::Button3Click);
  connect(Button2, &QPushButton::clicked, this, &TFexel1::Button2Click);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  // Creating the form already leaves the canvas placing an (empty) copy buffer.
  box_.SwitchCommand(dtCopyZukei);
  box_.SunPo.b_x = 1.0;
  box_.SunPo.b_y = 1.0;
  // Must come after all controls exist, because ShowSettings() writes to each of them. The values
  // read here replace the initial texts given above, such as "6" and "15".
  LoadSettings();
}

// Takes the canvas's pen, text style, group and layer at the moment of the call, so an import
// follows the current drawing state and not that of the form's creation. A write group of 16 or
// more takes the scale of group 0, while writeGroup still carries the number as it is.
ClipImportContext TFexel1::Context() const {
  ClipImportContext ctx;
  ctx.scale = box_.FGrupe_Scale()[box_.FWriteGrupe_No() < 16 ? box_.FWriteGrupe_No() : 0];
  // Written as a negated comparison so that a NaN scale is replaced by 1 as well as zero and
  // negative ones.
  if (!(ctx.scale > 0)) ctx.scale = 1;
  ctx.styles = box_.FMyMoziRetu();
  ctx.penColour = box_.FPencol;
  ctx.penType = box_.FPentyp;
  ctx.textStyle = box_.FMozi_No;
  ctx.writeGroup = box_.FWriteGrupe_No();
  ctx.writeLayer = box_.FWriteReiya_No();
  return ctx;
}

// Returns true only once the elements have been handed to the canvas; no clipboard text or an
// import error gives false after a message. The table is built from what the controls show now,
// whether or not it was saved.
bool TFexel1::Button1Click() {
  const std::optional<QString> text = clipboard().text();
  if (!text) {
    dialogs().message(QStringLiteral("クリップボードにテキストデーターがありません。"), MsgKind::Information,
                      MsgButtons::Ok);
    close();
    return false;
  }
  const QStringList Clipstr = ClipboardLines(*text);
  const ClipImportContext ctx = Context();
  ClipImportResult result;
  // Drawing command text is tried first. If the lines are not accepted as such, they are laid out
  // as a table, and the assignment replaces whatever the first attempt left in result.
  if (!ReadCommandText(Clipstr, ctx, result)) {
    result = BuildTable(Clipstr, Settings(), ctx);
    // The reset values go into the controls only; the settings file keeps the old ones until
    // SaveSettings() runs.
    if (result.rowPitchReset) ComboCalc1->setEditText(QStringLiteral("6"));
    if (result.minWidthReset) ComboCalc2->setEditText(QStringLiteral("6"));
  }
  // Closing comes before the messages, so they don't appear over the form. Notices are shown even
  // when an error follows, and an error returns before anything reaches the canvas.
  close();
  ShowCalcNotices(result.notices);
  if (!result.error.isEmpty()) {
    dialogs().message(result.error, MsgKind::Error, MsgButtons::Ok);
    return false;
  }
  SendToCanvas(result, 2);
  return true;
}

void TFexel1::SendToCanvas(const ClipImportResult& result, uint8_t mode) {
  // The namespace qualifier is needed: inside this method the plain name finds the two-parameter
  // member, which hides the free function.
  kelvo::SendToCanvas(box_, result.records, result.strings, mode);
}

// Accepts the dialog even when saving fails; SaveSettings() has by then shown the error itself.
void TFexel1::Button3Click() {
  SaveSettings();
  accept();
}

void TFexel1::Button2Click() { reject(); }

// Counterpart of ShowSettings(): a new setting has to be added to both, and to the reading and
// writing of the settings file. Sizes are passed on as the typed text, with no check here, and a
// radio group with nothing checked yields -1.
ClipTableSettings TFexel1::Settings() const {
  ClipTableSettings s;
  s.Mkiten = RadioGroup2->checkedId();
  s.Skiten = RadioGroup3->checkedId();
  s.Senout = RadioGroup1->checkedId();
  s.L_aki = ComboCalc3->currentText();
  s.R_aki = ComboCalc4->currentText();
  s.GaiSen_typ = LineBox1->currentIndex();
  s.GaiSen_col = MColorBox1->currentIndex();
  s.Sen_Lay = ComboBox2->currentIndex();
  s.YokoSen_typ = LineBox2->currentIndex();
  s.YokoSen_col = MColorBox2->currentIndex();
  s.TateSen_typ = LineBox3->currentIndex();
  s.TateSen_col = MColorBox3->currentIndex();
  s.Mozi_NO = ComboBox1->currentIndex();
  s.Mozi_Lay = ComboBox3->currentIndex();
  s.Mozi_kan = ComboCalc1->currentText();
  s.Mozi_pt = ComboCalc2->currentText();
  s.M_KeiHan = CheckBox1->isChecked();
  s.M_cyouHan = CheckBox2->isChecked();
  s.M_Maxl = ComboCalc5->currentText();
  return s;
}

// The editable boxes are set by text, not by index, so a stored value outside the drop-down steps,
// such as 4.25 for the row pitch, still shows.
void TFexel1::ShowSettings(const ClipTableSettings& s) {
  CheckRadio(RadioGroup2, s.Mkiten);
  CheckRadio(RadioGroup3, s.Skiten);
  CheckRadio(RadioGroup1, s.Senout);
  ComboCalc3->setEditText(s.L_aki);
  ComboCalc4->setEditText(s.R_aki);
  LineBox1->setCurrentIndex(s.GaiSen_typ);
  MColorBox1->setCurrentIndex(s.GaiSen_col);
  ComboBox2->setCurrentIndex(s.Sen_Lay);
  LineBox2->setCurrentIndex(s.YokoSen_typ);
  MColorBox2->setCurrentIndex(s.YokoSen_col);
  LineBox3->setCurrentIndex(s.TateSen_typ);
  MColorBox3->setCurrentIndex(s.TateSen_col);
  ComboBox1->setCurrentIndex(s.Mozi_NO);
  ComboBox3->setCurrentIndex(s.Mozi_Lay);
  ComboCalc1->setEditText(s.Mozi_kan);
  ComboCalc2->setEditText(s.Mozi_pt);
  CheckBox1->setChecked(s.M_KeiHan);
  CheckBox2->setChecked(s.M_cyouHan);
  ComboCalc5->setEditText(s.M_Maxl);
}

// Reads the file anew at each call, so edits on the form that were not saved are overwritten.
void TFexel1::LoadSettings() { ShowSettings(ReadClipSettings(MemIniFile(settingsFile_))); }

// The controls are read before the file is touched, and the callback only writes that copy. The
// empty string it returns means no error; any error text that comes back is shown here and not
// passed to the caller.
void TFexel1::SaveSettings() {
  const ClipTableSettings s = Settings();
  const QString error = RegisterInSettingsFile(writable_, settingsFile_, [&](MemIniFile& ini) {
    WriteClipSettings(ini, s);
    return QString();
  });
  if (!error.isEmpty()) dialogs().message(error, MsgKind::Error);
}

}  // namespace kelvo
