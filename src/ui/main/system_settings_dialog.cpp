// The system settings dialog's three tabs.
#include "ui/main/system_settings_dialog.h"

#include "platform/gui/dialogs.h"
#include "platform/format.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvo {

const std::array<Tbackset::FileType, 3> Tbackset::kTypes = {{
    {"kdv", u"KDV ファイル"},
    {"jwc", u"JWC ファイル"},
    {"jww", u"JWw ファイル"},
}};

Tbackset::Tbackset(QTimer* timer, const QString& programPath, const DesktopPaths& paths, QWidget* parent)
    : QDialog(parent), timer_(timer), programPath_(programPath), paths_(paths) {
  setWindowTitle(QStringLiteral("システム設定"));
  setObjectName(QStringLiteral("Tbackset"));
  Tabs = new QTabWidget(this);
  Tabs->setDocumentMode(true);
  // The pages' wrapped notes would let the dialog shrink below its row of tabs, which then
  // scrolls and cuts "ファイル関連付け設定" off: the whole row, unelided, sets the least width.
  Tabs->tabBar()->setUsesScrollButtons(false);
  Tabs->tabBar()->setElideMode(Qt::ElideNone);

  // The backup interval.
  auto* backup = new QWidget(Tabs);
  auto* b = new QVBoxLayout(backup);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("保存間隔"), backup));
  SaEdit2 = new QLineEdit(backup);
  SaEdit2->setAlignment(Qt::AlignCenter);
  SaEdit2->setMaxLength(3);
  SaEdit2->setValidator(new QIntValidator(0, 999, SaEdit2));
  SaEdit2->setText(QString::number(timer_ ? timer_->interval() / 60000 : 15));
  row->addWidget(SaEdit2);
  row->addWidget(new QLabel(QStringLiteral("分"), backup));
  row->addStretch();
  b->addLayout(row);
  for (const char16_t* text :
       {u"この間隔で、開いているKelvoファイルと同じフォルダにバックアップファイル（拡張子 kvb）を保存します。",
        u"新規の未保存図面は、プログラムのフォルダに NONAME.kvb として保存します。",
        u"CDやリムーバブルディスクから開いたファイルはバックアップしません。",
        u"Kelvo・JWCファイルの上書き保存では、元のファイルを拡張子 .k$$・.j$$ で残します。"}) {
    auto* l = new QLabel(QString::fromUtf16(text), backup);
    l->setWordWrap(true);
    b->addWidget(l);
  }
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), backup);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), backup);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &Tbackset::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  b->addLayout(buttons);
  Tabs->addTab(backup, QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ保存間隔設定"));

  // The associations.
  auto* assoc = new QWidget(Tabs);
  auto* a = new QVBoxLayout(assoc);
  auto* group = new QGroupBox(QStringLiteral("関連付け(解除)拡張子"), assoc);
  auto* g = new QVBoxLayout(group);
  const char16_t* boxes[3] = {u"kdv　ファイル", u"jwc　ファイル", u"jww　ファイル"};
  for (int i = 0; i < 3; ++i) {
    TypeBoxes[i] = new QCheckBox(QString::fromUtf16(boxes[i]), group);
    g->addWidget(TypeBoxes[i]);
  }
  a->addWidget(group);
  for (QLabel*& l : StatusLines) {
    l = new QLabel(assoc);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(15);
    l->setFont(f);
    a->addWidget(l);
  }
  auto* ab = new QHBoxLayout;
  auto* reg = new QPushButton(QStringLiteral("拡張子の登録"), assoc);
  auto* unreg = new QPushButton(QStringLiteral("登録を解除"), assoc);
  auto* close = new QPushButton(QStringLiteral("閉じる"), assoc);
  connect(reg, &QPushButton::clicked, this, &Tbackset::SpeedButton1Click);
  connect(unreg, &QPushButton::clicked, this, &Tbackset::SpeedButton2Click);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  ab->addWidget(reg);
  ab->addWidget(unreg);
  ab->addStretch();
  ab->addWidget(close);
  a->addLayout(ab);
  Tabs->addTab(assoc, QStringLiteral("ファイル関連付け設定"));

  // The desktop launcher.
  auto* link = new QWidget(Tabs);
  auto* l = new QVBoxLayout(link);
  l->addWidget(new QLabel(QStringLiteral("デスクトップにショートカットを作成する。"), link));
  auto* make = new QPushButton(QStringLiteral("作成"), link);
  connect(make, &QPushButton::clicked, this, &Tbackset::ShortcutClick);
  l->addWidget(make);
  ShortcutStatus = new QLabel(link);
  l->addWidget(ShortcutStatus);
  l->addStretch();
  Tabs->addTab(link, QStringLiteral("ショートカット"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs);
  ClearStatus();
}

void Tbackset::OkClick() {
  int64_t minutes = 0;
  if (!TryStrToInt(SaEdit2->text().trimmed(), minutes)) {
    dialogs().message(QStringLiteral("'%1' は整数ではありません").arg(SaEdit2->text()), MsgKind::Error);
    return;
  }
  if (minutes < 10 || minutes > 480) {
    dialogs().message(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ間隔は 10分～480分です"), MsgKind::Warning);
    return;
  }
  if (timer_) timer_->setInterval(static_cast<int>(minutes * 60000));
  accept();
}

void Tbackset::ClearStatus() {
  for (QLabel* l : StatusLines) {
    l->clear();
    l->setStyleSheet(QStringLiteral("color: black;"));
  }
}

void Tbackset::ShowStatus(int i, bool ok, const QString& text) {
  StatusLines[i]->setText(text);
  StatusLines[i]->setStyleSheet(ok ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
}

void Tbackset::ForTickedTypes(const QString& done, const QString& failed,
                              const std::function<bool(const QString& extension, const QString& name, QString* error)>& run) {
  ClearStatus();
  for (int i = 0; i < 3; ++i) {
    if (!TypeBoxes[i]->isChecked()) continue;
    const QString name = QString::fromUtf16(kTypes[i].name);
    QString error;
    const bool ok = run(QString::fromLatin1(kTypes[i].extension), name, &error);
    ShowStatus(i, ok, ok ? name + done : name + failed + error);
  }
}

void Tbackset::SpeedButton1Click() {
  ForTickedTypes(QStringLiteral(" を登録しました"), QStringLiteral(" を登録できません: "),
                 [this](const QString& ext, const QString& name, QString* error) {
                   return RegisterFileType(programPath_, ext, name, name, paths_, error);
                 });
}

void Tbackset::SpeedButton2Click() {
  ForTickedTypes(QStringLiteral(" の登録を解除しました"), QStringLiteral(" の登録を解除できません: "),
                 [this](const QString& ext, const QString&, QString* error) {
                   return UnregisterFileType(ext, paths_, error);
                 });
}

void Tbackset::ShortcutClick() {
  QString error;
  const QString path = CreateDesktopShortcut(programPath_, paths_, &error);
  ShortcutStatus->setText(path.isEmpty() ? QStringLiteral("作成できません: ") + error : path);
  ShortcutStatus->setStyleSheet(path.isEmpty() ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

}  // namespace kelvo
