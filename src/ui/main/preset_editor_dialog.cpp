// The numeric-box preset editor: the tree of commands and boxes, the memo of one box's list and
// the store's stored form in the main settings file.
#include "ui/main/preset_editor_dialog.h"

#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/combo_list_store.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace kelvo {
namespace {

// Lets the user edit the preset number lists of the numeric boxes. A click on a tree node picks a
// row of kTree, whose key and position address one line of MystrData: the key's own line plus the
// position. NodeClick shows that line in the memo, Button5Click puts the memo back into MystrData,
// and Button1Click writes MystrData to the settings file, so an edit lasts only if it is stored
// before it is saved. Items are parted by line feeds in the memo, carriage returns in MystrData
// and semicolons in the file.
constexpr PresetNode kTree[] = {
    {u"/", "sen_com", 0}, {u"傾き", "sen_com", 1}, {u"線長", "sen_com", 2}, {u"基点ずれ", "sen_com", 3},
    {u"間隔BXD(X,Y)", "sen_com", 4},
    {u"□", "sikaku_com", 0}, {u"任意BXD(X,Y)", "sikaku_com", 2}, {u"固定BXD(X,Y)", "sikaku_com", 1},
    {u"傾き", "sikaku_com", 5}, {u"距離", "sikaku_com", 3}, {u"XYずれ(X,Y)", "sikaku_com", 4},
    {u"○", "en_com", 0}, {u"半径", "en_com", 1}, {u"扁平", "en_com", 2}, {u"傾き", "en_com", 3},
    {u"文字", "mozi_com", 0}, {u"角度", "mozi_com", 1},
    {u"|→|", "fukusen_com", 0}, {u"間隔", "fukusen_com", 1}, {u"線本数", "fukusen_com", 2},
    {u"範囲-間隔", "fukusen_com", 3}, {u"2線化-間隔", "fukusen_com", 4}, {u"2線化-出寸法", "fukusen_com", 5},
    {u"点", "ten_com", 0}, {u"点範囲-分割数", "ten_com", 5}, {u"点範囲-半径", "ten_com", 6},
    {u"2点間-XYﾋﾟｯﾁ(X,Y)", "ten_com", 1}, {u"矢印-角度", "ten_com", 2}, {u"矢印-長さ", "ten_com", 3},
    {u"矢印-戻り距離", "ten_com", 4},
    {u"画像", "gazou_com", 0}, {u"BXDｻｲｽﾞ(X,Y)", "gazou_com", 1},
    {u"ハッチ", "hatch_com", 0}, {u"角度", "hatch_com", 1}, {u"間隔", "hatch_com", 2}, {u"厚み", "hatch_com", 3},
    {u"jw図", "jwzukei_com", 0}, {u"図形-XY倍率(X,Y)", "jwzukei_com", 1}, {u"図形-角度", "jwzukei_com", 3},
    {u"建具平断-W寸法", "jwzukei_com", 6}, {u"建具平断-見込み", "jwzukei_com", 4},
    {u"建具平断-枠巾", "jwzukei_com", 5}, {u"建具平断-芯ずれ", "jwzukei_com", 7},
    {u"建具平断-角度", "jwzukei_com", 8}, {u"建具立-BXD(X,Y)", "jwzukei_com", 2},
    {u"建具立-角度", "jwzukei_com", 9},
    {u"面取", "mentori_com", 0}, {u"辺･面･Ｒ寸法", "mentori_com", 1}, {u"Ｌ-XYｻｲｽﾞ(X,Y)", "mentori_com", 2},
    {u"△", "takakukei_com", 0}, {u"寸法", "takakukei_com", 4}, {u"角数", "takakukei_com", 2},
    {u"傾き", "takakukei_com", 3}, {u"2辺-2辺距離･角度(X,Y)", "takakukei_com", 1},
    {u"整理", "seiri_com", 0}, {u"円半径", "seiri_com", 3}, {u"フォントBXDｻｲｽﾞ(X,Y)", "seiri_com", 1},
    {u"フォント空き", "seiri_com", 2},
    {u"Qz図", "qzzukei_com", 0}, {u"XY倍率(X,Y)", "qzzukei_com", 1}, {u"角度", "qzzukei_com", 2},
    {u"引出", "hikidasi_com", 0}, {u"線長①", "hikidasi_com", 6}, {u"線長②", "hikidasi_com", 2},
    {u"角度1", "hikidasi_com", 1}, {u"角度2", "hikidasi_com", 4}, {u"離れ", "hikidasi_com", 7},
    {u"円半径", "hikidasi_com", 3}, {u"バルーン半径", "hikidasi_com", 5},
    {u"建具", "qztategu_com", 0}, {u"W寸法", "qztategu_com", 3}, {u"角度", "qztategu_com", 2},
    {u"WXH寸法(X,Y)", "qztategu_com", 1},
    {u"印刷", "insatu_com", 0}, {u"倍率%", "insatu_com", 1}, {u"角度", "insatu_com", 2},
    {u"中分", "cyubun_com", 0}, {u"中心線-分割割合", "cyubun_com", 3}, {u"中心線･分割距離-厚み", "cyubun_com", 4},
    {u"分割線-分割数", "cyubun_com", 1}, {u"分割線-厚み", "cyubun_com", 5}, {u"分割距離-間隔", "cyubun_com", 2},
    {u"円分割-間隔", "cyubun_com", 7}, {u"円分割-分割数", "cyubun_com", 6},
    {u"複写 移動", "fukusya_com", 0}, {u"角度", "fukusya_com", 1}, {u"XY倍率(X,Y)", "fukusya_com", 2},
    {u"ファイル", "fairu_com", 0}, {u"XY倍率(X,Y)", "fairu_com", 1}, {u"角度", "fairu_com", 2},
    {u"計算", "keisan_com", 0}, {u"符号", "keisan_com", 1},
    {u"接線", "sesen_com", 0}, {u"円半径", "sesen_com", 1}, {u"角度", "sesen_com", 2},
    {u"部材", "buzai_com", 0}, {u"XYずれ(X,Y)", "buzai_com", 1}, {u"角度1", "buzai_com", 2},
    {u"角度2", "buzai_com", 3},
    {u"文特", "buntoku_com", 0}, {u"XY倍率(X,Y)", "buntoku_com", 1}, {u"角度", "buntoku_com", 2},
    {u"寸法", "sunpo_com", 0}, {u"角度", "sunpo_com", 1}, {u"間隔①", "sunpo_com", 3}, {u"間隔②", "sunpo_com", 2},
};

const QString kSection = QStringLiteral("dmenu");
const QString kKey = QStringLiteral("suchibox_data");
// The label "最大入力数=15" in the constructor states the same limit as text, so the two change
// together. A longer list loses its last items without a message.
constexpr int kMaxItems = 15;

}  // namespace

std::span<const PresetNode> PresetTree() { return kTree; }

TCmblst1::TCmblst1(const QString& settingsFile, bool writable, QWidget* parent)
    : QDialog(parent), settingsFile_(settingsFile), writable_(writable) {
  setWindowTitle(QStringLiteral("数値入力ﾎﾞｯｸｽの初期数値表示設定"));
  setObjectName(QStringLiteral("TCmblst1"));
  TreeView1 = new QTreeWidget(this);
  TreeView1->setHeaderHidden(true);
  QTreeWidgetItem* command = nullptr;
  for (int i = 0; i < static_cast<int>(std::size(kTree)); ++i) {
    const PresetNode& n = kTree[i];
    // Position 0 starts a top-level node and any other position hangs the box under the latest
    // command, so a command row has to stand before its boxes. The order of the boxes is free:
    // under "sikaku_com" the positions run 2, 1, 5, 3, 4.
    QTreeWidgetItem* item = n.position == 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(command);
    if (n.position == 0) command = item;
    item->setText(0, QString::fromUtf16(n.caption));
    // The table index travels with the item, since captions such as "角度" repeat under several
    // commands and cannot identify a box.
    item->setData(0, Qt::UserRole, i);
  }
  connect(TreeView1, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int) { NodeClick(item->data(0, Qt::UserRole).toInt()); });
  Memo1 = new QPlainTextEdit(this);
  Memo1->setAttribute(Qt::WA_InputMethodEnabled, false);
  // The memo opens disabled because no box is chosen yet: NO starts at 0, which is a command node.
  Memo1->setEnabled(false);
  auto* store = new QPushButton(QStringLiteral("上記ﾃﾞｰﾀｰに書き換え"), this);
  auto* clear = new QPushButton(QStringLiteral("ｸﾘｱ"), this);
  auto* save = new QPushButton(QStringLiteral("初期設定に登録(新規立上りで有効)"), this);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  connect(store, &QPushButton::clicked, this, &TCmblst1::Button5Click);
  connect(clear, &QPushButton::clicked, this, &TCmblst1::Button4Click);
  connect(save, &QPushButton::clicked, this, &TCmblst1::Button1Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("ｺﾏﾝﾄﾞ毎の数値入力ﾎﾞｯｸｽ"), this), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("選択数値ﾎﾞｯｸｽﾃﾞｰﾀｰ"), this), 0, 1);
  layout->addWidget(TreeView1, 1, 0, 6, 1);
  layout->addWidget(Memo1, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("最大入力数=15"), this), 2, 1);
  layout->addWidget(new QLabel(QStringLiteral("空白登録で既定値"), this), 3, 1);
  layout->addWidget(store, 4, 1);
  layout->addWidget(clear, 5, 1);
  layout->addWidget(save, 7, 0);
  layout->addWidget(cancel, 7, 1);
  resize(460, 420);
  LoadStore();
}

// Gives the first line equal to the key, case included, or -1, which ListOf and PutList test for
// before they add a position.
int TCmblst1::KeyLine(const QString& key) const { return static_cast<int>(MystrData.indexOf(key)); }

// Builds a fresh default store on each call, so the answer does not depend on edits in MystrData.
// An unknown key or a position past the last line gives an empty string.
QString TCmblst1::DefaultList(const QString& key, int position) {
  ComboListStore defaults;
  defaults.DefaultComboLists();
  const int k = static_cast<int>(defaults.lines().indexOf(key));
  if (k < 0 || k + position >= defaults.lines().size()) return {};
  return defaults.lines()[k + position];
}

QString TCmblst1::ListOf(const QString& key, int position) const {
  const int k = KeyLine(key);
  if (k < 0 || k + position >= MystrData.size()) return {};
  QString list = MystrData[k + position];
  return list.replace(QLatin1Char('/'), QLatin1Char('\r'));
}

void TCmblst1::PutList(const QString& key, const QString& list, int position) {
  int k = KeyLine(key);
  if (k < 0) {
    // A store from another version may lack a block: it gets its defaults at the end.
    k = static_cast<int>(MystrData.size());
    // k was taken before this append, so it is the index of the key's new line. With 5 lines
    // present the block fills indexes 5 to 15, and position 3 lands on index 8.
    MystrData.append(key);
    for (int i = 1; i <= 10; ++i) MystrData.append(DefaultList(key, i));
  }
  while (MystrData.size() <= k + position) MystrData.append(QString());
  MystrData[k + position] = list;
}

void TCmblst1::LoadStore() {
  const MemIniFile ini(settingsFile_);
  ComboListStore store;
  store.LoadStored(ini.ReadString(kSection, kKey, QString()));
  MystrData = store.lines();
}

bool TCmblst1::SaveStore() {
  QString value;
  // Each line is taken by value so that replace leaves the carriage returns in MystrData alone.
  // The lines "sen_com", "" and "0\r45" become "sen_com//0;45/": an empty line still writes its
  // slash, which keeps the later positions right.
  for (QString line : MystrData) value += line.replace(QLatin1Char('\r'), QLatin1Char(';')) + QLatin1Char('/');
  MemIniFile ini(settingsFile_);
  ini.WriteString(kSection, kKey, value);
  if (ini.UpdateFile()) return true;
  dialogs().message(ini.ErrorString(), MsgKind::Error);
  return false;
}

void TCmblst1::NodeClick(int index) {
  // Button5Click indexes kTree with NO unchecked, so an index outside the table is refused before
  // NO changes.
  if (index < 0 || index >= static_cast<int>(std::size(kTree))) return;
  NO = index;
  const PresetNode& n = kTree[index];
  if (n.position == 0) {
    Memo1->clear();
    Memo1->setEnabled(false);
    return;
  }
  Memo1->setEnabled(true);
  QString list = ListOf(QString::fromLatin1(n.key), n.position);
  Memo1->setPlainText(list.replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TCmblst1::Button5Click() {
  const PresetNode& n = kTree[NO];
  if (n.position == 0) return;
  // A cleared memo splits into one empty string, which the next step removes; "0\n45\n" ends as
  // "0" and "45". Only one trailing empty item goes, and items beyond the cap are dropped before
  // the separator check sees them.
  QStringList items = Memo1->toPlainText().split(QLatin1Char('\n'));
  if (!items.isEmpty() && items.last().isEmpty()) items.removeLast();  // the memo's last line break
  while (items.size() > kMaxItems) items.removeLast();
  // The stored form separates lines with "/" and items with ";": an item holding either would
  // break the store at the next start.
  for (const QString& item : items) {
    if (item.contains(QLatin1Char('/')) || item.contains(QLatin1Char(';'))) {
      dialogs().message(QStringLiteral("「%1」は登録できません。/ と ; は使えません。").arg(item), MsgKind::Warning);
      return;
    }
  }
  QString list = items.join(QLatin1Char('\r'));
  const QString key = QString::fromLatin1(n.key);
  // trimmed() also strips carriage returns, so a memo of blank lines counts as empty and gets the
  // built-in list. This is how "ｸﾘｱ" followed by the store button restores the default.
  if (list.trimmed().isEmpty()) list = DefaultList(key, n.position);
  PutList(key, list, n.position);
  // Shows the line just stored, so this box's memo displays the default or the capped list. For
  // the other boxes the memo keeps the typed text until a node is clicked.
  if (key == QLatin1String("insatu_com") && n.position == 1) NodeClick(NO);
}

void TCmblst1::Button4Click() { Memo1->clear(); }

void TCmblst1::Button1Click() {
  // Without a writable folder the file is left alone, yet the dialog still ends as accepted, with
  // the edits left in MystrData.
  if (writable_) SaveStore();
  accept();
}

}  // namespace kelvo
