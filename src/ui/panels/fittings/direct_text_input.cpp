// The direct input form.
#include "ui/panels/fittings/direct_text_input.h"

#include "platform/charset.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// Shifts the 26 letters that start at `from` by the distance to `to` and copies the rest as it is.
// With `from` 'A' and `to` 'a', 'C' is offset 2 and becomes 'c', while '[' lies just past the
// range and stays.
QString MapLatin(const QString& text, char16_t from, char16_t to) {
  QString out = text;
  for (QChar& c : out)
    if (c.unicode() >= from && c.unicode() < from + 26) c = QChar(char16_t(c.unicode() - from + to));
  return out;
}

QToolButton* Button(QWidget* parent, const QString& caption) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  return b;
}

}  // namespace

QString LatinToLower(const QString& text) { return MapLatin(text, u'A', u'a'); }
QString LatinToUpper(const QString& text) { return MapLatin(text, u'a', u'A'); }

TFinput1::TFinput1(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("直接入力"));
  auto* root = new QVBoxLayout(this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  // Without this, pressing Enter in the edit box would add the typed text to the drop-down list.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setMinimumWidth(260);
  root->addWidget(ComboBox1);
  auto* conversions = new QHBoxLayout;
  SpeedButton1 = Button(this, QStringLiteral("半角→全角"));
  SpeedButton2 = Button(this, QStringLiteral("全角→半角"));
  SpeedButton3 = Button(this, QStringLiteral("大文字→小文字"));
  SpeedButton4 = Button(this, QStringLiteral("小文字→大文字"));
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) conversions->addWidget(b);
  root->addLayout(conversions);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Button1->setDefault(true);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  root->addLayout(buttons);

  // The conversions take the whole text, however long (no conversion buffer here).
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { Convert(ToFullWidthForm); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { Convert(ToHalfWidthForm); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { Convert(LatinToLower); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { Convert(LatinToUpper); });
  // The text is taken before accept() closes the dialog, so the caller finds it in Finpmozi;
  // reject() leaves the old value there.
  connect(Button1, &QPushButton::clicked, this, [this] {
    Finpmozi = ComboBox1->currentText();
    accept();
  });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// The box is filled at each showing and not in the constructor, because the caller sets Finpmozi
// after constructing the form.
void TFinput1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ComboBox1->setEditText(Finpmozi);
}

// Replaces the whole text with the result of `how`, a plain function without state, then selects
// it so that typing overwrites it. lineEdit() is not null here because the constructor made the
// box editable.
void TFinput1::Convert(QString (*how)(const QString&)) {
  ComboBox1->setEditText(how(ComboBox1->currentText()));
  ComboBox1->lineEdit()->selectAll();
}

}  // namespace kelvo
