// The drawing values dialog: the type list, the real and paper values of the drawing types, and
// the all-or-nothing write of the values on OK.
#include "ui/panels/settings/drawing_values_dialog.h"

#include "calc_objects/continuous/continuous_drawing.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace kelvo {
namespace {

// The order of the texts is fixed by the two index functions below: an item's position is
// translated into the stored kind. An entry inserted or moved here would make saved kinds show
// under another text, unless both functions change with it.
const char* const kTypeItems[] = {" 単線", " ２線", " 始点←", " 終点→", " 始点←｜終点→", " 始点←｜終点○",
                                  " 階段", " 表", " 四角", " ×", "円(2点円）", "分割線(線上）",
                                  "分割線(円上）", "RC梁断面ﾘｽﾄ枠", "RC柱断面ﾘｽﾄ枠", "杭断面ﾘｽﾄ枠", "畳", "タイル"};

// A maxLength of 0 leaves the field's own length limit in place; it does not mean an empty field.
TSaEdit* Edit(QWidget* parent, int decimals, int maxLength) {
  auto* e = new TSaEdit(parent);
  e->setLimitDecimal(decimals);
  if (maxLength > 0) e->setMaxLength(maxLength);
  return e;
}

}  // namespace

// Items 0 to 15 are their own kind. A box without a current item reports -1, which the cast turns
// into 255.
uint8_t DrawingKindOfItem(int index) {
  if (index == 16) return 19;
  if (index == 17) return 20;
  return static_cast<uint8_t>(index);
}

// Inverse of DrawingKindOfItem for every listed item. Kinds without an item, such as 17 or 25,
// fall to item 0 so that the box still has a row to show: 20 gives 17, but 17 gives 0.
int ItemOfDrawingKind(uint8_t kind) {
  if (kind == 19) return 16;
  if (kind == 20) return 17;
  return kind <= 15 ? kind : 0;
}

TFwsen1::TFwsen1(TcadBox& box, QWidget* parent) : PointerLeaveDialog(parent, QMargins(0, 0, 5, 5)) {
  setWindowTitle(QStringLiteral("作画数値設定"));
  const DrawingValuesRec& v = settings().drawingValues;
  auto* top = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  ComboBox1 = new QComboBox(this);
  for (const char* s : kTypeItems) ComboBox1->addItem(QString::fromUtf8(s));
  // Types whose figures are not drawn yet are listed disabled.
  if (auto* model = qobject_cast<QStandardItemModel*>(ComboBox1->model()))
    for (int i = 0; i < ComboBox1->count(); ++i)
      model->item(i)->setEnabled(FigureKindBuilt(DrawingKindOfItem(i)));
  // Disabling an item only stops the user from picking it, so a stored kind that is not drawn yet
  // is still shown here.
  ComboBox1->setCurrentIndex(ItemOfDrawingKind(v.RenSakuga_Typ));
  form->addRow(QStringLiteral("作画ﾀｲﾌﾟ"), ComboBox1);
  top->addLayout(form);

  auto* real = new QGroupBox(QStringLiteral("実寸法（ｽｹ-ﾙ寸法）"), this);
  auto* realForm = new QFormLayout(real);
  SaEdit3 = Edit(real, 2, 0);
  ComboBCalc1 = new TComboBCalc(real);
  ComboBCalc1->SetHistory({QStringLiteral("50,50"), QStringLiteral("75,75"), QStringLiteral("100,100")});
  SaEdit4 = Edit(real, 2, 6);
  SaEdit5 = Edit(real, 2, 6);
  SaEdit6 = Edit(real, 2, 6);
  SaEdit8 = Edit(real, 2, 2);
  SaEdit9 = Edit(real, 2, 0);
  ComboCalc1 = new TComboCalc(real);
  ComboCalc1->SetHistory(QStringList{"1", "0.8", "0.6", "0.4", "0.2", "1.2", "1.4", "1.6", "1.8"});
  ComboBox3 = new QComboBox(real);
  ComboBox3->addItems({QStringLiteral("4.5帖（1）"), QStringLiteral("4.5帖（2）"), QStringLiteral("6帖"),
                       QStringLiteral("8帖"), QStringLiteral("10帖")});
  realForm->addRow(QStringLiteral("偏芯距離"), SaEdit3);
  realForm->addRow(QStringLiteral("2線間隔 / 分割線長 / ﾀｲﾙ　X、Y"), ComboBCalc1);
  realForm->addRow(QStringLiteral("階段踏面 (mm)"), SaEdit4);
  realForm->addRow(QStringLiteral("階段蹴上 (mm)"), SaEdit5);
  realForm->addRow(QStringLiteral("ｹｺﾐ奥行 (mm)"), SaEdit6);
  realForm->addRow(QStringLiteral("分割線分割数 / ﾘｽﾄ階分割数"), SaEdit8);
  realForm->addRow(QStringLiteral("分割線分割間隔 (mm)"), SaEdit9);
  realForm->addRow(new QLabel(QStringLiteral("*分割間隔が＞0の時は分割間隔優先"), real));
  realForm->addRow(QStringLiteral("分割線収束比"), ComboCalc1);
  realForm->addRow(QStringLiteral("畳種類"), ComboBox3);
  top->addWidget(real);

  auto* paper = new QGroupBox(QStringLiteral("図寸法"), this);
  auto* paperForm = new QFormLayout(paper);
  SaEdit7 = Edit(paper, 2, 5);
  SaEdit1 = Edit(paper, 2, 5);
  SaEdit2 = Edit(paper, 2, 5);
  SaEdit10 = Edit(paper, 2, 5);
  SaEdit11 = Edit(paper, 2, 5);
  ComboBox2 = new QComboBox(paper);
  ComboBox2->view()->setMinimumWidth(200);
  paperForm->addRow(QStringLiteral("円半径"), SaEdit7);
  paperForm->addRow(QStringLiteral("矢印長さ"), SaEdit1);
  paperForm->addRow(QStringLiteral("矢印角度"), SaEdit2);
  paperForm->addRow(QStringLiteral("表線間隔"), SaEdit10);
  paperForm->addRow(QStringLiteral("ﾘｽﾄ枠間隔"), SaEdit11);
  paperForm->addRow(QStringLiteral("文字NO"), ComboBox2);
  top->addWidget(paper);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  top->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &TFwsen1::Button1Click);
  // Leaves without calling Apply, so the settings keep their old values whatever was typed.
  connect(cancel, &QPushButton::clicked, this, [this] {
    Handan = false;
    reject();
  });

  // Creation: every box shows its value.
  const ProgramSettings& s = settings();
  // Apply writes these two copies, not the text of the spacing box, so the pair is loaded here and
  // then kept up to date by the two handlers at the end.
  _W1 = v.W1;
  _W2 = v.W2;
  SaEdit3->setText(FormatG(v.Hensin_L));
  ComboBCalc1->setEditText(FormatG(_W1) + QLatin1Char(',') + FormatG(_W2));
  CommitPair(ComboBCalc1);
  SaEdit4->setText(FormatG(v.Kai_Fumi));
  SaEdit5->setText(FormatG(v.Kai_Keage));
  SaEdit6->setText(FormatG(v.Kai_Kekomi));
  SaEdit8->setText(QString::number(v.Bun_Kazu));
  SaEdit9->setText(FormatG(v.Bun_Pitch));
  ComboCalc1->setEditText(FormatG(v.Bun_SyusokuHi));
  // Apply reads Anser and not the text, so both are set together; with the text alone, confirming
  // an untouched box would not be sure to write the shown ratio back.
  ComboCalc1->Anser = v.Bun_SyusokuHi;
  ComboBox3->setCurrentIndex(v.Tatami_Typ < 5 ? v.Tatami_Typ : 0);
  SaEdit7->setText(FormatG(v.Ya_EnR));
  // Arrow length and angle belong to the dimension settings, not to the drawing values, so
  // changing them here changes them for everything that reads those settings.
  SaEdit1->setText(FormatG(s.dimension.YaNagasa()));
  SaEdit2->setText(FormatG(s.dimension.YaKakudo()));
  SaEdit10->setText(FormatG(v.Hyou_Kan));
  SaEdit11->setText(QString::number(s.rcList.Rclistw));
  const auto& styles = box.FMyMoziRetu();
  // Style numbers start at 1 and entry 0 is skipped, so style n sits in row n - 1. The list ends
  // at 60 or at the last style in the table, whichever comes first.
  for (int n = 1; n <= 60 && n < static_cast<int>(styles.size()); ++n) {
    const Rmoziretu2& st = styles[static_cast<size_t>(n)];
    // The sizes are stored in tenths of a millimetre: a width of 35 is listed as 3.5.
    ComboBox2->addItem(FormatS(QString::number(n), -4) +
                       QStringLiteral("W=%1  H=%2  間隔=%3 mm")
                           .arg(FormatF(st.Haba / 10.0, 1), FormatF(st.takasa / 10.0, 1), FormatF(st.Pitch / 10.0, 1)));
  }
  ComboBox2->setCurrentIndex(s.rcList.RcMozino >= 1 ? s.rcList.RcMozino - 1 : 0);
  // A division count of 0 or nothing reads as 1.
  connect(SaEdit8, &QLineEdit::textEdited, this, [this](const QString& t) {
    // textEdited fires for the user's typing only, so the setText below does not call this handler
    // again.
    const auto n = WholeNumber(t);
    if (t.trimmed().isEmpty() || (n && *n == 0)) SaEdit8->setText(QStringLiteral("1"));
  });
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, [this] {
    _W1 = ComboBCalc1->Anser_B;
    _W2 = ComboBCalc1->Anser_H;
  });
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    // Other keys leave the pair alone, so a half-typed entry is not taken over.
    if (!IsEnterKey(key)) return;
    _W1 = ComboBCalc1->Anser_B;
    _W2 = ComboBCalc1->Anser_H;
  });
}

bool TFwsen1::Apply(QString* error) {
  struct Field {
    TSaEdit* edit;
    const char* label;
  };
  // Every value is read before anything is written, so a bad entry changes nothing.
  std::optional<double> reals[] = {PlainNumber(SaEdit3->text()), PlainNumber(SaEdit4->text()), PlainNumber(SaEdit5->text()),
                                   PlainNumber(SaEdit6->text()), PlainNumber(SaEdit9->text()), PlainNumber(SaEdit7->text()),
                                   PlainNumber(SaEdit1->text()), PlainNumber(SaEdit2->text()), PlainNumber(SaEdit10->text())};
  // Runs parallel to reals: entry i must name the box parsed at position i, and the writes below
  // use the same positions, for example reals[4] for the division spacing. A new value has to be
  // added at the same place in both.
  const Field fields[] = {{SaEdit3, "偏芯距離"}, {SaEdit4, "階段踏面"}, {SaEdit5, "階段蹴上"},
                          {SaEdit6, "ｹｺﾐ奥行"}, {SaEdit9, "分割線分割間隔"}, {SaEdit7, "円半径"},
                          {SaEdit1, "矢印長さ"}, {SaEdit2, "矢印角度"}, {SaEdit10, "表線間隔"}};
  const auto count = WholeNumber(SaEdit8->text());
  const auto fail = [&](const char* label, const QString& text) {
    if (error) *error = QStringLiteral("%1: '%2' は有効な数値ではありません").arg(QString::fromUtf8(label), text);
    return false;
  };
  // Stops at the first unreadable box, so the message names one field even when several are wrong.
  for (size_t i = 0; i < std::size(reals); ++i)
    if (!reals[i]) return fail(fields[i].label, fields[i].edit->text());
  // The upper bound is that of the 16-bit setting; without it the cast below would turn 65536 into
  // 0.
  if (!count || *count < 0 || *count > 65535) return fail("分割線分割数", SaEdit8->text());

  // Nothing from here on can fail, which is what keeps the write all or nothing.
  DrawingValuesRec& v = settings().drawingValues;
  ProgramSettings& s = settings();
  const uint8_t kind = DrawingKindOfItem(ComboBox1->currentIndex());
  // A kind that is not drawn yet is not written, so the stored one stays.
  if (FigureKindBuilt(kind)) v.RenSakuga_Typ = kind;
  v.Hensin_L = *reals[0];
  v.W1 = _W1;
  v.W2 = _W2;
  // A 0 is replaced by a usable value here and for the riser, circle radius and table row spacing;
  // offset, kick depth and division spacing may stay 0.
  v.Kai_Fumi = *reals[1] == 0 ? 30 : *reals[1];
  v.Kai_Keage = *reals[2] == 0 ? 30 : *reals[2];
  v.Kai_Kekomi = *reals[3];
  v.Bun_Kazu = static_cast<uint16_t>(*count);
  v.Bun_Pitch = *reals[4];
  v.Bun_SyusokuHi = ComboCalc1->Anser;
  v.Tatami_Typ = static_cast<uint8_t>(std::max(0, ComboBox3->currentIndex()));
  v.Ya_EnR = *reals[5] == 0 ? 1 : *reals[5];
  s.dimension.set_YaNagasa(static_cast<float>(*reals[6]));
  s.dimension.set_YaKakudo(static_cast<float>(*reals[7]));
  v.Hyou_Kan = *reals[8] == 0 ? 2 : *reals[8];
  // This field is outside the check above: an empty, unreadable, zero, negative or too large entry
  // becomes 36 instead of stopping the write.
  const auto frame = WholeNumber(SaEdit11->text());
  s.rcList.Rclistw = (!frame || *frame <= 0 || *frame > 65535) ? 36 : static_cast<uint16_t>(*frame);
  // Turns the row back into a style number: row 2 stores 3. An empty list reports -1, which is
  // raised to 0 and stores 1.
  s.rcList.RcMozino = static_cast<uint8_t>(std::max(0, ComboBox2->currentIndex()) + 1);
  return true;
}

// PointerLeft also ends here, so that path writes the values just as the OK button does.
void TFwsen1::Button1Click() {
  QString error;
  if (!Apply(&error)) {
    dialogs().message(error, MsgKind::Error);
    return;
  }
  // Set before accept, because handlers of the dialog's finished signal run inside that call and
  // may read it.
  Handan = true;
  accept();
}

}  // namespace kelvo
