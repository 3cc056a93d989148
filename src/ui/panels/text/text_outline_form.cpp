// The text-to-lines form: its settings in [outLine_set] and the outline record, and the typed
// string's character outlines added to the copy buffer one character at a time.
#include "ui/panels/text/text_outline_form.h"

#include "canvas/cad_box.h"
#include "canvas/commands/text/text_outlines.h"
#include "canvas/path_capture.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/input_stand_ins.h"
#include "platform/inifile.h"
#include "platform/numeric.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/settings/settings_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kelvo {
namespace {

// Turns a typed string into outline lines in the canvas's copy buffer. The constructor builds the
// form, takes style and direction from the settings record and the rest from the ini section, and
// then connects the boxes, whose handlers keep the size, gap and precision members current. OK
// works from those members: it takes the path of one character at a time, hands its segments to
// Mozi_SenAdd with a running offset, and moves the offset on by OutlineStep. The ini section is
// written after that, so Cancel leaves it alone.
const QString kSection = QStringLiteral("outLine_set");
const QString kDefaultFont = QStringLiteral("ＭＳ ゴシック");

// A precision item as a number, 30 when it is none.
double PrecisionOf(const QString& text) { return PlainNumber(text).value_or(30); }

// A size read from the settings: a finite number above 0, else the default.
double SizeOr(double v, double def) { return std::isfinite(v) && v > 0 ? v : def; }

}  // namespace

// Sizes come in 0.1 mm and leave in device units. With w = h = 40 and p = 30 the height is 40 ×
// 0.1 × 30 = 120, stored as -120, since in GDI a negative height means the character height rather
// than the cell height.
GdiFont OutlineFont(const QString& face, double w, double h, double p, bool bold, bool italic) {
  GdiFont f;
  f.face = face;
  f.height = -static_cast<int32_t>(Trunc(h * 0.1 * p));
  // The factor is 0.05, half of 0.1, because a font's width is that of a half-width character: w =
  // 40 and p = 30 give 60 units, half of the 120 a double-width character takes.
  f.width = static_cast<int32_t>(Trunc(p * w * 0.05));
  f.escapement = 0;
  f.weight = bold ? 900 : 100;
  f.italic = italic;
  f.strikeOut = false;
  return f;
}

OutlineAdvance OutlineStep(char32_t c, double w, double h, double g, bool vertical) {
  if (vertical) return {0, (h + g) * 0.1};
  // With w = 40 and g = 5 a double-width character advances 4.5 mm and another one (5 + 20) × 0.1
  // = 2.5 mm.
  return {IsDoubleWidth(c) ? (g + w) * 0.1 : (g + w * 0.5) * 0.1, 0};
}

const QStringList& TFMozito1::PrecisionItems() {
  // The settings store an index into this list, not the number. Inserting or reordering items
  // changes what saved indexes mean and can move "30" away from kDefaultPrecision.
  static const QStringList items{"2", "4", "6", "8", "10", "15", "20", "25", "30", "35", "40", "45", "50"};
  return items;
}

TFMozito1::TFMozito1(TcadBox& box, PanelHost& host, QWidget* parent) : QDialog(parent), box_(box), host_(host) {
  setWindowTitle(QStringLiteral("文字線分化"));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  const auto tool = [this](const char* caption) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf8(caption));
    b->setCheckable(true);
    return b;
  };
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setMinimumWidth(160);
  grid->addWidget(new QLabel(QStringLiteral("フォント"), this), 0, 0);
  grid->addWidget(SpeedButton1, 0, 1, 1, 3);
  SpeedButton2 = tool("標準");
  SpeedButton3 = tool("斜体");
  SpeedButton4 = tool("太字");
  // Though hidden, its checked state carries the bold half of the style; StyleClick and
  // Button1Click read it.
  SpeedButton4->setVisible(false);
  // A button group is exclusive, so normal and italic switch each other off. SpeedButton4 stays
  // outside the group because bold combines with either.
  auto* styles = new QButtonGroup(this);
  styles->addButton(SpeedButton2);
  styles->addButton(SpeedButton3);
  SpeedButton6 = tool("横");
  SpeedButton7 = tool("縦");
  auto* directions = new QButtonGroup(this);
  directions->addButton(SpeedButton6);
  directions->addButton(SpeedButton7);
  auto* buttons = new QHBoxLayout;
  for (QToolButton* b : {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton6, SpeedButton7}) buttons->addWidget(b);
  buttons->addStretch(1);
  grid->addLayout(buttons, 1, 0, 1, 4);

  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->setZerokyohi(true);
  ComboBCalc1->addItems({"40,40", "45,45", "50,50", "55,55", "60,60", "65,65", "70,70", "75,75", "80,80"});
  grid->addWidget(new QLabel(QStringLiteral("幅X高"), this), 2, 0);
  grid->addWidget(ComboBCalc1, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("X0.1 mm"), this), 2, 2);
  ComboCalc1 = NewValueBox(this, QString(), {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, QStringLiteral("5"));
  grid->addWidget(new QLabel(QStringLiteral("空き"), this), 3, 0);
  grid->addWidget(ComboCalc1, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("X0.1 mm"), this), 3, 2);
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems(PrecisionItems());
  grid->addWidget(new QLabel(QStringLiteral("出力精度"), this), 4, 0);
  grid->addWidget(ComboBox1, 4, 1);
  Edit1 = new QLineEdit(this);
  grid->addWidget(new QLabel(QStringLiteral("出力文字列"), this), 5, 0);
  grid->addWidget(Edit1, 5, 1, 1, 3);
  AddOkCancelRow(this, outer, Button1, Button2);
  Button1->setText(QStringLiteral("OK"));
  Button2->setText(QStringLiteral("ｷｬﾝｾﾙ"));
  Button1->setDefault(true);

  // The record's style and direction.
  OutlineTextSettingsRec& rec = settings().outlineText;
  // In the style number the units digit is italic and the tens digit is bold: 11 is bold italic. A
  // value other than 1, 10 or 11 shows as plain.
  switch (rec.Style()) {
    case 1: SpeedButton3->setChecked(true); break;
    case 10: SpeedButton2->setChecked(true), SpeedButton4->setChecked(true); break;
    case 11: SpeedButton3->setChecked(true), SpeedButton4->setChecked(true); break;
    default: SpeedButton2->setChecked(true); break;
  }
  (rec.Vertical() == 1 ? SpeedButton7 : SpeedButton6)->setChecked(true);
  ReadSettings();

  for (QToolButton* b : {SpeedButton2, SpeedButton3, SpeedButton4}) connect(b, &QToolButton::clicked, this, &TFMozito1::StyleClick);
  // Button1Click uses the members and not the boxes, so both a list choice and a key must copy the
  // box's values here.
  const auto size = [this] {
    MHaba = ComboBCalc1->Anser_B;
    MTakasa = ComboBCalc1->Anser_H;
  };
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, size);
  connect(ComboBCalc1, &TComboBCalc::OnKeyUp, this, [size](int, Qt::KeyboardModifiers) { size(); });
  const auto gap = [this] { MAki = ComboCalc1->Anser; };
  connect(ComboCalc1, &TComboCalc::OnClick, this, gap);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [gap](int, Qt::KeyboardModifiers) { gap(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Mseido = PrecisionOf(ComboBox1->currentText()); });
  connect(SpeedButton1, &QToolButton::clicked, this, &TFMozito1::FontClick);
  connect(Button1, &QPushButton::clicked, this, &TFMozito1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFMozito1::Button2Click);
  Edit1->setFocus();
}

TFMozito1::~TFMozito1() { CloseInputMethod(); }

void TFMozito1::ReadSettings() {
  const MemIniFile ini(DialogSettingsFileName(host_.ProgramFolder()));
  MHaba = SizeOr(ini.ReadFloat(kSection, QStringLiteral("Haba"), 40.0), 40.0);
  MTakasa = SizeOr(ini.ReadFloat(kSection, QStringLiteral("Takasa"), 40.0), 40.0);
  const double aki = ini.ReadFloat(kSection, QStringLiteral("Aki"), 5.0);
  // Zero and negative gaps are accepted, unlike the sizes; only a value that is not finite falls
  // back to 5.
  MAki = std::isfinite(aki) ? aki : 5.0;
  MseidoNo = ini.ReadInteger(kSection, QStringLiteral("Seido"), kDefaultPrecision);
  // An index outside the list falls back to the default precision.
  if (MseidoNo < 0 || MseidoNo >= PrecisionItems().size()) MseidoNo = kDefaultPrecision;
  const QString text = ini.ReadString(kSection, QStringLiteral("Mozi"), QString());
  Fontname = ini.ReadString(kSection, QStringLiteral("FontName"), kDefaultFont);
  if (Fontname.isEmpty()) Fontname = kDefaultFont;

  ComboBCalc1->setEditText(FormatG(MHaba) + u',' + FormatG(MTakasa));
  // Set beside the text because the size handler copies Anser_B and Anser_H, not the text.
  ComboBCalc1->Anser_B = MHaba;
  ComboBCalc1->Anser_H = MTakasa;
  ComboCalc1->setEditText(FormatG(MAki));
  ComboCalc1->Anser = MAki;
  ComboBox1->setCurrentIndex(MseidoNo);
  // Assigned directly, as the constructor calls this method before the precision box's change
  // signal is connected.
  Mseido = PrecisionOf(ComboBox1->currentText());
  Edit1->setText(text);
  ShowFont();
}

void TFMozito1::WriteSettings() {
  // Without a writable program folder the choices last only as long as the form; the outlines are
  // made all the same.
  if (!host_.ProgramFolderWritable()) return;
  MseidoNo = ComboBox1->currentIndex();
  MemIniFile ini(DialogSettingsFileName(host_.ProgramFolder()));
  ini.WriteFloat(kSection, QStringLiteral("Haba"), MHaba);
  ini.WriteFloat(kSection, QStringLiteral("Takasa"), MTakasa);
  ini.WriteFloat(kSection, QStringLiteral("Aki"), MAki);
  ini.WriteInteger(kSection, QStringLiteral("Seido"), MseidoNo);
  ini.WriteString(kSection, QStringLiteral("Mozi"), Edit1->text());
  ini.WriteString(kSection, QStringLiteral("FontName"), Fontname);
  ini.UpdateFile();
}

void TFMozito1::ShowFont() {
  SpeedButton1->setText(Fontname);
  // The name is shown in its own typeface, at the dialog's point size so that the button keeps its
  // scale.
  SpeedButton1->setFont(QFont(Fontname, font().pointSize()));
}

// The reverse of the switch in the constructor: bold gives 10 or 11, else 0 or 1. The record
// changes at the click itself, while the direction is stored on OK.
void TFMozito1::StyleClick() {
  OutlineTextSettingsRec& rec = settings().outlineText;
  if (SpeedButton4->isChecked()) rec.set_Style(SpeedButton2->isChecked() ? 10 : 11);
  else if (SpeedButton2->isChecked()) rec.set_Style(0);
  else if (SpeedButton3->isChecked()) rec.set_Style(1);
}

void TFMozito1::FontClick() {
  Tfontmei picker(this);
  picker.move(QCursor::pos());
  dialogs().modal(picker);
  fonthandan = picker.handan;
  // A picker closed without a choice leaves the present font and its button untouched.
  if (!fonthandan) return;
  Fontname = picker.Fontnamae;
  ShowFont();
}

void TFMozito1::Button1Click() {
  const QString text = Edit1->text();
  // An empty string keeps the form open with the focus in the text box; neither the copy buffer
  // nor the settings are touched.
  if (text.isEmpty()) {
    Edit1->setFocus();
    return;
  }
  Yes_NO = true;
  const double w = MHaba, h = MTakasa, g = MAki, p = Mseido;
  const bool vertical = SpeedButton7->isChecked() && !SpeedButton6->isChecked();
  settings().outlineText.set_Vertical(vertical ? 1 : 0);

  QImage scratch(1, 1, QImage::Format_RGB32);  // the paths are recorded, never painted
  DeviceContext dc(&scratch);
  dc.font = OutlineFont(Fontname, w, h, p, SpeedButton4->isChecked(), SpeedButton3->isChecked());
  dc.brush.style = BrushStyle::Clear;
  // These offsets are in millimetres while the path points are in device units, which is why
  // Mozi_SenAdd gets p as well.
  double x = 0, y = 0;
  // Whole characters: a pair of surrogates is one character and one outline.
  const QList<uint> chars = text.toUcs4();
  for (const uint c : chars) {
    // The length 1 is required: c is a single value with no terminator behind it for fromUcs4 to
    // find.
    const TPath path = CharacterPath(dc, QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
    WalkOutline(path, [&](QPoint a, QPoint b, bool han) {
      Mozi_SenAdd(box_, a.x(), a.y(), b.x(), b.y(), han, 0, x, y, p);
    });
    // Advancing after the character puts the first one at offset 0. In a horizontal text of
    // default size, a character after 漢 starts at x = 4.5 mm.
    const OutlineAdvance step = OutlineStep(c, w, h, g, vertical);
    x += step.x;
    y += step.y;
  }
  WriteSettings();
  accept();
}

void TFMozito1::Button2Click() {
  Yes_NO = false;
  reject();
}

}  // namespace kelvo
