// The parametric text output settings: the ten controls, their set-up on every showing, "OK"
// into the window's settings and the register button into the main settings file.
#include "ui/panels/shapes/parametric_output_dialog.h"

#include "canvas/cad_box.h"
#include "platform/inifile.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/line_pickers.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_style_items.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {
namespace {

// The base point of each entry of the base-point box.
constexpr int kBasePointOfEntry[9] = {7, 8, 0, 5, 6, 1, 4, 3, 2};

// QButtonGroup gives -1 while no button is checked. That is raised to 0, so a setting read through
// here is never negative.
int Checked(const QButtonGroup* g) { return std::max(g->checkedId(), 0); }

}  // namespace

// An entry outside 0..8 gives 0, which is also the genuine number of entry 2, so the result alone
// does not tell a bad entry from that one. Entry 0 gives 7, entry 3 gives 5.
int TFPraset1::BasePointOfEntry(int entry) { return entry >= 0 && entry < 9 ? kBasePointOfEntry[entry] : 0; }

// The reverse lookup in the same table. The table holds each number 0..8 once, so the first match
// is the only one: 5 is found at entry 3. Any other number gives -1.
int TFPraset1::EntryOfBasePoint(int kiten) {
  for (int e = 0; e < 9; ++e)
    if (kBasePointOfEntry[e] == kiten) return e;
  return -1;
}

// `set` is kept by reference and must outlive the dialog. The controls work on their own state,
// and only "OK" assigns it back.
TFPraset1::TFPraset1(TcadBox& canvas, HenkeiSettings& set, const QString& settingsFile, bool writable,
                     QWidget* parent)
    : QDialog(parent), set_(set), file_(settingsFile), writable_(writable) {
  setWindowTitle(QStringLiteral("変形図形の作成設定"));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const QString keep = QStringLiteral("属性のまま作成");
  const struct {
    const char16_t* title;
    QStringList items;
  } groups[6] = {
      {u"線色属性処理", {keep, QStringLiteral("表示属性で作成"), QStringLiteral("指定線色で作成")}},
      {u"線種属性処理", {keep, QStringLiteral("表示属性で作成"), QStringLiteral("指定線種で作成")}},
      {u"文字処理", {keep, QStringLiteral("任意文字で作成"), QStringLiteral("指定文字ＮＯで作成")}},
      {u"数値丸め処理", {QStringLiteral("そのまま作成"), QStringLiteral("数値を丸めて作成")}},
      {u"数値ﾀｲﾌﾟ", {QStringLiteral("実寸で作成"), QStringLiteral("図寸で作成")}},
      {u"ﾚｲﾔ処理", {keep, QStringLiteral("無指定で作成")}},
  };
  // Three boxes to a row: i = 4 lands in row 1, column 1. The position in `groups` is also the
  // index into RadioGroups, so Activate and FromControls must keep the same order.
  for (int i = 0; i < 6; ++i) {
    auto* box = new QGroupBox(QString::fromUtf16(groups[i].title), this);
    RadioGroups[static_cast<size_t>(i)] = NewRadioGroup(this, box, groups[i].items);
    grid->addWidget(box, i / 3, i % 3);
  }
  outer->addLayout(grid);
  auto* boxes = new QGridLayout;
  MColorBox1 = new TMColorBox(this);
  MColorBox1->irocopy(canvas.Pen_color());
  LineBox1 = new TLineBox(this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems(TextStyleItems(canvas.FMyMoziRetu(), 60, QStringLiteral("%-4d  W=%-3.1f  H=%-3.1f  間隔=%-3.1fmm%s")));
  ComboBox1->setCurrentIndex(0);
  ComboBox1->view()->setMinimumWidth(240);
  CombopiBox1 = new TCombopiBox(this);
  boxes->addWidget(new QLabel(QStringLiteral("指定線色"), this), 0, 0);
  boxes->addWidget(MColorBox1, 0, 1);
  boxes->addWidget(new QLabel(QStringLiteral("指定線種"), this), 0, 2);
  boxes->addWidget(LineBox1, 0, 3);
  boxes->addWidget(new QLabel(QStringLiteral("指定文字"), this), 1, 0);
  boxes->addWidget(ComboBox1, 1, 1);
  boxes->addWidget(new QLabel(QStringLiteral("文字基点出力位置"), this), 1, 2);
  boxes->addWidget(CombopiBox1, 1, 3);
  outer->addLayout(boxes);
  auto* row = new QHBoxLayout;
  Button3 = new QPushButton(QStringLiteral("上記設定を新規立上り設定に登録"), this);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  row->addWidget(Button3);
  row->addStretch(1);
  row->addWidget(Button1);
  row->addWidget(Button2);
  outer->addLayout(row);

  // `activated` comes only from a choice by the user, not from setCurrentIndex. That is why
  // SetBasePoint sets M_kiten itself.
  connect(CombopiBox1, qOverload<int>(&QComboBox::activated), this, [this](int e) { M_kiten = BasePointOfEntry(e); });
  // The whole structure is replaced, so a field added to HenkeiSettings must also be read in
  // FromControls, or its value is lost here.
  connect(Button1, &QPushButton::clicked, this, [this] {
    set_ = FromControls();
    accept();
  });
  // Cancelling leaves the window's settings as they were, but does not take back a registration
  // already written to the file.
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, &TFPraset1::Register);
  // Set only now that every control exists, because Activate returns at once while the flag is
  // false.
  Active_han = true;
  Activate();
}

// Every showing reloads the controls from the window's settings, so edits abandoned by a cancel do
// not reappear when the same dialog is shown again.
void TFPraset1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Activate();
}

void TFPraset1::Activate() {
  if (!Active_han) return;
  // The order has to match RadioGroups, as built in the constructor and read back in FromControls.
  const int32_t values[6] = {set_.sencolSyori, set_.sentypSyori, set_.mozinoSyori,
                             set_.marumeSyori, set_.suchiSyori,  set_.leiyaSyori};
  for (size_t i = 0; i < 6; ++i) CheckRadio(RadioGroups[i], values[i]);
  // The stored numbers count from 1 and the box entries from 0: number 3 selects entry 2. Clamping
  // sends 0 to the first entry and a number past the end to the last.
  MColorBox1->setCurrentIndex(std::clamp(set_.siteicol_no - 1, 0, MColorBox1->count() - 1));
  LineBox1->setCurrentIndex(std::clamp(set_.siteityp_no - 1, 0, LineBox1->count() - 1));
  ComboBox1->setCurrentIndex(std::clamp(set_.siteimozi_no - 1, 0, ComboBox1->count() - 1));
  SetBasePoint(set_.mozikiten_no);
}

void TFPraset1::SetBasePoint(int32_t kiten) {
  const int e = EntryOfBasePoint(kiten);
  // A number without an entry leaves the picture as it is but is still kept in M_kiten, so
  // FromControls hands it back unchanged.
  if (e >= 0) CombopiBox1->setCurrentIndex(e);
  M_kiten = kiten;
}

// Builds a fresh structure and touches neither the window's settings nor the file, so both "OK"
// and Register can use it.
HenkeiSettings TFPraset1::FromControls() const {
  HenkeiSettings s;
  s.sencolSyori = Checked(RadioGroups[0]);
  s.sentypSyori = Checked(RadioGroups[1]);
  s.mozinoSyori = Checked(RadioGroups[2]);
  s.marumeSyori = Checked(RadioGroups[3]);
  s.suchiSyori = Checked(RadioGroups[4]);
  s.leiyaSyori = Checked(RadioGroups[5]);
  // Back from entries to numbers counted from 1: entry 2 becomes 3. A box with nothing selected
  // has index -1 and gives 0.
  s.siteicol_no = MColorBox1->currentIndex() + 1;
  s.siteityp_no = LineBox1->currentIndex() + 1;
  s.siteimozi_no = ComboBox1->currentIndex() + 1;
  s.mozikiten_no = M_kiten;
  return s;
}

// Writes what the controls show, not what the window holds, and leaves the window's settings alone
// until "OK". Without write permission or a file name it returns silently.
void TFPraset1::Register() {
  if (!writable_ || file_.isEmpty()) return;
  const HenkeiSettings s = FromControls();
  MemIniFile ini(file_);
  const QString section = QStringLiteral("henkeizukei_set");
  const auto put = [&](const char* key, int32_t v) {
    // The value is narrowed to one byte before it is written, so only 0..255 survive unchanged;
    // 256 would be stored as 0.
    ini.WriteInteger(section, QString::fromLatin1(key), static_cast<uint8_t>(v));
  };
  put("sencolSyori", s.sencolSyori);
  put("sentypSyori", s.sentypSyori);
  put("mozinoSyori", s.mozinoSyori);
  put("marumeSyori", s.marumeSyori);
  put("suchiSyori", s.suchiSyori);
  put("leiyaSyori", s.leiyaSyori);
  put("siteicol_no", s.siteicol_no);
  put("siteityp_no", s.siteityp_no);
  put("siteimozi_no", s.siteimozi_no);
  put("mozikiten_no", s.mozikiten_no);
  ini.UpdateFile();
}

}  // namespace kelvo
