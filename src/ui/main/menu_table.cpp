// The main menu's table and the dump of a built menu bar.
#include "ui/main/menu_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kelvo {
namespace {

using K = MenuRowKind;

constexpr MenuRow M(const char16_t* caption) { return {K::Menu, caption, 0, "", 0, u""}; }
// Leaving out the caption stores an empty string, not null, which is the sign to show the action's
// own caption.
constexpr MenuRow A(int action, const char16_t* caption = u"") {
  return {K::Item, caption, action, "", 0, u""};
}
// The action stays 0 here, so the handler name alone tells what the item runs.
constexpr MenuRow H(const char16_t* caption, const char* handler, uint8_t flags = 0) {
  return {K::Item, caption, 0, handler, flags, u""};
}
constexpr MenuRow S() { return {K::Separator, u"", 0, "", 0, u""}; }
// A bar item also ends the menu before it, so placing one among a menu's rows would cut the later
// rows off from that menu.
constexpr MenuRow B(int action, const char16_t* caption = u"", const char16_t* hint = u"") {
  return {K::BarItem, caption, action, "", 0, hint};
}

// The order of the rows is the structure: an item belongs to the nearest menu above it, and
// SubMenu needs its EndSubMenu or the following items would land inside it. An action may appear
// more than once with different captions, as 3 and 48 do in a menu and on the bar. The
// history-clearing item stays last in the file menu because the recent files follow it.
constexpr MenuRow kMenu[] = {
    M(u" ﾌｧｲﾙ "),
    A(43, u"新規作成"), S(),
    H(u"ﾌｧｲﾙを開く", "Open1Click"), A(49, u"ｽﾄｯｸﾃﾞ-ﾀ-を開く"), S(),
    A(48), S(),
    H(u"名前をつけて保存", "N15Click"), S(),
    A(2), A(65), A(18), S(),
    H(u"コピー（メタファイル）", "N78Click"), S(),
    A(57, u"外部変形"), S(),
    H(u"終了", "Exit1Click"), S(),
    H(u"経歴のクリア", "N80Click"),

    M(u" 編集 "),
    A(10), A(19), A(53, u"ﾊﾟﾗﾒﾄﾘｯｸ変形"), S(),
    A(62), S(),
    A(4), A(14, u"線消・文字消"), S(),
    A(17, u"線伸縮"), A(41), A(31), S(),
    A(3, u"個別属性取得・変更"), A(26, u"一括属性変更"), S(),
    A(36, u"デ－タ－整理"), H(u"グループレイヤ再整理", "N82Click"), H(u"文字列位置検索", "N66Click"),
    H(u"選択状態を解除", "N29Click"), H(u"前範囲保持データを削除", "N83Click"),

    M(u" 作画 "),
    A(8, u"／　線"), A(9, u"□　四角"), A(13, u"○　円"), A(35, u"△　多角形"), A(37), A(34), A(12),
    A(39, u"文字特殊"), S(),
    A(11, u"中心線・分割線"), A(16, u"|→|　複線"), A(7), A(23), A(25), A(28),
    {K::SubMenu, u"図形", 0, "", 0, u""}, A(27, u"JW図形"), A(33, u"Qz・変形図形"),
    {K::EndSubMenu, u"", 0, "", 0, u""},
    A(6), A(32), A(40, u"引出線"), A(38), A(58),

    M(u" 設定 "),
    A(5), A(64), A(29, u"線種ﾋﾟｯﾁ設定"), A(30, u"システム設定"), A(63), A(45, u"包絡・裏線消設定"),
    A(52, u"ｼｮ-ﾄｶｯﾄｷ-設定"), A(61, u"ｸﾞﾙ-ﾌﾟﾚｲﾔ設定"), A(55), A(44, u"ｸﾞﾘｯﾄﾞ設定"),
    H(u"数値入力ﾎﾞｯｸｽ設定", "N76Click"),

    M(u" 表示 "),
    H(u"ﾒｲﾝ作画編集ｺﾏﾝﾄﾞ", "N33Click", kMenuCheckable), H(u"ｸﾞﾙ-ﾌﾟﾚｲﾔ表示ｺﾏﾝﾄﾞ", "N35Click", kMenuCheckable),
    A(47, u"ｻﾌﾞ作画編集ｺﾏﾝﾄﾞ"), S(),
    A(54, u"ｸﾞﾙ-ﾌﾟ表示"), A(73), A(56, u"ｵﾌｾｯﾄ表示･解除"), A(15), A(59),

    M(u"外部"),
    A(74, u"外部ﾌﾟﾛｸﾞﾗﾑを選択"), A(75),

    B(1, u"元に戻す"),
    B(3, u"属性", u"属性取得|要素を左ｸﾘｯｸ「属性取得」　　要素を右ｸﾘｯｸ「属性変更」"),
    B(48, u"", u"|上書保存"),
    B(76, u"変形図"), B(77), B(78), B(68), B(69), B(70), B(71), B(72),

    M(u"ヘルプ"),
    H(u"ヘルプ", "N62Click"), H(u"バージョン情報", "About1Click"),
};

// Prefers the dynamic property "Runs" and falls back to the object name when it was never set. A
// property set to an empty string still counts as valid and prints nothing.
QString Runs(const QAction* a) {
  const QVariant runs = a->property("Runs");
  return runs.isValid() ? runs.toString() : a->objectName();
}

// Appends to the caller's string and calls itself one level deeper for each sub-menu, so depth 2
// indents by four blanks. The recent-file test comes before the plain item, which would otherwise
// print the entry as a caption and what it runs.
void DumpMenu(const QMenu& menu, int depth, QString& out) {
  const QString indent(depth * 2, QLatin1Char(' '));
  for (const QAction* a : menu.actions()) {
    if (a->isSeparator()) {
      out += indent + QStringLiteral("-\n");
    } else if (a->menu()) {
      out += indent + QLatin1Char('[') + a->text() + QStringLiteral("]\n");
      DumpMenu(*a->menu(), depth + 1, out);
    } else if (a->property("RecentFile").isValid()) {
      out += indent + QStringLiteral("recent: ") + a->property("RecentFile").toString() + QLatin1Char('\n');
    } else {
      out += indent + a->text() + QStringLiteral(" = ") + Runs(a) + QLatin1Char('\n');
    }
  }
}

}  // namespace

// The span points into a constant array with static storage, so it stays valid for the whole run.
std::span<const MenuRow> MainMenuTable() { return kMenu; }

QString DumpMenuBar(const QMenuBar& bar) {
  QString out;
  for (const QAction* a : bar.actions()) {
    if (a->menu()) {
      out += QLatin1Char('[') + a->text() + QStringLiteral("]\n");
      // Depth 1 indents the items by two blanks below their menu's unindented caption.
      DumpMenu(*a->menu(), 1, out);
    } else {
      out += a->text() + QStringLiteral(" = ") + Runs(a) + QLatin1Char('\n');
    }
  }
  return out;
}

}  // namespace kelvo
