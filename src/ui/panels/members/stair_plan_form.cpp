// The stair plan form: the six stair sizes, the stair type and OK.
#include "ui/panels/members/stair_plan_form.h"

#include "calc_objects/figures/figure_kinds.h"
#include "canvas/canvas_types.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/enter_key_filter.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// The first of the three stair kinds (return, straight, with a landing), whose codes follow it.
constexpr int32_t kReturnStair = FigureCode(FigureKind::ReturnStair);

// The six sizes of the drawing values, in edit order.
std::array<double*, 6> StairValues() {
  // The pointers lead into the settings' own record, so writing through them changes the stored
  // values. Their order must match the labels, the digit limits, SaEdits and the indexes that
  // Button1Click uses.
  DrawingValuesRec& v = settings().drawingValues;
  return {&v.Kai_Fumi, &v.Kai_Keage, &v.Kai_Haba, &v.Kai_Odoriba, &v.Kai_Takasa, &v.Kai_Aki};
}

}  // namespace

// Builds the edits with "0" first, then fills them from the drawing settings and takes the stair
// type from `sunpo`. The sizes shown therefore come from the settings, not from `sunpo`.
TFwsen2::TFwsen2(RkoteiSun& sunpo, QWidget* parent) : QDialog(parent), sunpo_(sunpo) {
  setWindowTitle(QStringLiteral("階段平面の寸法入力(踏面、蹴上は、/コマンドと連動)"));
  auto* outer = new QVBoxLayout(this);
  auto* typeBox = new QGroupBox(QStringLiteral("階段ﾀｲﾌﾟ"), this);
  // The captions must stay in the order of the three kind codes, because a button's index is added
  // to kReturnStair to get its code.
  RadioGroup1 = NewRadioGroup(this, typeBox,
                              {QStringLiteral("折り返り階段"), QStringLiteral("直階段（中間踊場なし）"),
                               QStringLiteral("直階段（中間踊場あり）")});
  outer->addWidget(typeBox);
  auto* sizeBox = new QGroupBox(QStringLiteral("階段ｻｲｽﾞ"), this);
  auto* grid = new QGridLayout(sizeBox);
  auto* heightBox = new QGroupBox(QStringLiteral("高さ　"), this);
  auto* hGrid = new QGridLayout(heightBox);
  static const char16_t* kLabels[6] = {u"踏面", u"蹴上げ", u"階段幅", u"踊り場幅", u"階高", u"階段間の空き"};
  // Whole digits allowed per edit. The floor height is entered in metres and gets one digit; the
  // other sizes are in millimetres and get three or four.
  static const int kDigits[6] = {3, 3, 4, 4, 1, 4};
  int row = 0;
  for (int i = 0; i < 6; ++i) {
    auto* e = new TSaEdit(this);
    e->setNumberOnly(true);
    e->setDotEnabled(true);
    e->setLimitEnabled(true);
    e->setLimitInteger(kDigits[i]);
    e->setLimitDecimal(2);
    // Six characters hold three digits, the point and two decimals, as in "300.25".
    e->setMaxLength(6);
    e->setAlignment(Qt::AlignCenter);
    e->setText(QStringLiteral("0"));
    // Needed for eventFilter, which focuses an edit when the mouse moves onto it.
    e->installEventFilter(this);
    SaEdits[size_t(i)] = e;
    const QString label = QString::fromUtf16(kLabels[i]);
    // The floor height goes into its own box because of its unit. `row` does not advance for it,
    // so the gap, the sixth edit, lands in row 4 directly under the landing width.
    if (i == 4) {
      hGrid->addWidget(new QLabel(label, heightBox), 0, 0);
      hGrid->addWidget(e, 0, 1);
      hGrid->addWidget(new QLabel(QStringLiteral("ｍ"), heightBox), 0, 2);
    } else {
      grid->addWidget(new QLabel(label, sizeBox), row, 0);
      grid->addWidget(e, row, 1);
      ++row;
    }
  }
  grid->addWidget(new QLabel(QStringLiteral("mm"), sizeBox), 0, 2);
  outer->addWidget(sizeBox);
  outer->addWidget(heightBox);
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  AddOkCancelRow(this, outer, ok, cancel);
  Button1 = ok;
  Button2 = cancel;
  // Click focus keeps both buttons out of the Tab order, so Tab does not stop on them.
  Button1->setFocusPolicy(Qt::ClickFocus);
  Button2->setFocusPolicy(Qt::ClickFocus);

  // Creation.
  Sentaku_Han = false;
  const auto values = StairValues();
  for (int i = 0; i < 6; ++i) SaEdits[size_t(i)]->setText(ShortestText(*values[size_t(i)]));
  Kaidantyp = sunpo_.Buzaityp;
  // `sunpo_` may still hold the code of another member kind; that falls back to the return stair.
  // A code of kReturnStair + 2 is kept and checks the third button.
  if (Kaidantyp < kReturnStair || Kaidantyp > kReturnStair + 2) Kaidantyp = kReturnStair;
  CheckRadio(RadioGroup1, Kaidantyp - kReturnStair);

  connect(RadioGroup1, &QButtonGroup::idClicked, this, &TFwsen2::RadioGroup1Click);
  connect(Button1, &QPushButton::clicked, this, &TFwsen2::Button1Click, Qt::UniqueConnection);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject, Qt::UniqueConnection);
  EnterKeyFilter::Install(this);
}

// The clamp keeps the code inside the three stair kinds, whatever id arrives.
void TFwsen2::RadioGroup1Click(int index) { Kaidantyp = kReturnStair + std::clamp(index, 0, 2); }

void TFwsen2::Button1Click() {
  // Every edit is checked before anything is stored.
  std::array<double, 6> v{};
  // The first edit that fails gets the focus and the form stays open. At that point neither the
  // settings nor `sunpo_` has been touched, so a bad sixth value cannot leave five new ones
  // behind.
  for (int i = 0; i < 6; ++i) {
    const std::optional<double> n = PlainNumber(SaEdits[size_t(i)]->text());
    if (!n) {
      dialogs().message(QStringLiteral("寸法が数値ではありません。"), MsgKind::Error);
      SaEdits[size_t(i)]->setFocus();
      return;
    }
    v[size_t(i)] = *n;
  }
  Sentaku_Han = true;
  // The sizes go to two places: the drawing settings, from which the next opening fills the edits,
  // and `sunpo_`, which the caller handed in.
  const auto values = StairValues();
  for (int i = 0; i < 6; ++i) *values[size_t(i)] = v[size_t(i)];
  sunpo_.SB = v[0];
  sunpo_.SH = v[1];
  sunpo_.Stw = v[2];
  sunpo_.Stf = v[3];
  sunpo_.sr = v[4];
  sunpo_.sr2 = v[5];
  // Fits the byte, since the constructor and RadioGroup1Click both hold the code to the three
  // stair kinds.
  sunpo_.Buzaityp = uint8_t(Kaidantyp);
  accept();
}

// QEvent::Enter is the mouse pointer entering a widget, not the Enter key. Selecting the whole
// text lets the next typed digit replace the old size.
bool TFwsen2::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Enter) {
    // The cast is unchecked and relies on this filter being installed on the six TSaEdit boxes
    // alone; installing it on another kind of widget would break it.
    auto* edit = static_cast<TSaEdit*>(watched);
    edit->setFocus();
    edit->selectAll();
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
