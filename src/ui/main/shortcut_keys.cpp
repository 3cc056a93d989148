// Key names, the command numbers of the key settings and the key grid.
#include "ui/main/shortcut_keys.h"

#include "platform/inifile.h"

namespace kelvo {
namespace {

constexpr KeyCommand kCommands[] = {
    {1, u"01 線", 8},          {2, u"02 四角", 9},        {3, u"03 円", 13},
    {4, u"04 文字", 12},       {5, u"05 寸法", 7},        {6, u"06 複線", 16},
    {7, u"07 点", 25},         {8, u"08 画像", 23},       {9, u"09 ﾊｯﾁ", 28},
    {10, u"10 JW図形", 27},    {11, u"11 面取", 31},      {12, u"12 多角形", 35},
    {13, u"13 ﾃﾞ-ﾀ-整理", 36}, {14, u"14 Qz図形", 33},    {15, u"15 引出し", 40},
    {16, u"16 印刷", 18},      {17, u"17 伸縮", 17},      {18, u"18 中心･分割線", 11},
    {19, u"19 線文字消", 14},  {20, u"20 消去", 4},       {21, u"21 複写", 10},
    {22, u"22 移動", 19},      {23, u"23 ﾌｧｲﾙ", 24},      {24, u"24 属性変更", 26},
    {25, u"25 測定", 6},       {26, u"26 計算", 32},      {27, u"27 接線･接円", 34},
    {28, u"28 曲線", 37},      {29, u"29 部材", 38},      {30, u"30 文字特殊", 39},
    {31, u"31 ｺ-ﾅ-", 41},      {32, u"32 ﾊﾟﾗﾒﾄﾘｯｸ", 53},  {33, u"33 ｽﾄｯｸﾃﾞ-ﾀ-", 49},
    {34, u"34 建具", 58},      {35, u"35 外部変形", 57},  {36, u"36 JW建具", 67},
    {37, u"37 電卓", 59},      {38, u"38 線記変形", 60},  {39, u"39 変形図形直", 76},
    {40, u"40 Qz図形直", 77},  {41, u"41 jw図形直", 78},  {42, u"42 属性変更2", 81},
    {43, u"43 増減", 86},      {44, u"44 文回転", 83},    {45, u"45 文入替", 84},
    {46, u"46 範囲計算", 88},  {47, u"47 寸法修正", 95},  {48, u"48 寸法値変", 96},
    {49, u"49 位置整列", 97},
    {60, u"60 ﾍﾟｲﾝﾄ", 2},      {61, u"61 基本設定", 5},   {62, u"62 表示範囲固定", 15},
    {63, u"63 Back", 1},       {64, u"64 属性取得･変更", 3}, {65, u"65 ｸﾞﾘｯﾄﾞ設定", 44},
    {66, u"66 上書保存", 48},  {67, u"67 ﾚｲﾔｸﾞﾙ-ﾌﾟ表示", 54}, {68, u"68 軸角設定", 55},
    {69, u"69 ｵﾌｾｯﾄ設定", 56}, {70, u"70 線選択", 50},    {71, u"71 包絡設定", 45},
    {72, u"72 移動1", 68},     {73, u"73 移動2", 69},     {74, u"74 移動3", 70},
    {75, u"75 移動4", 71},     {76, u"76 移動5", 72},
};

const QLatin1String kAlt("alt+");

// The command number a cell's label starts with (its first two characters); 0 for none.
int CellNumber(const QString& cell) {
  if (cell.trimmed().isEmpty()) return 0;
  bool ok = false;
  const int n = cell.left(2).toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

QKeySequence KeySequenceOfName(const QString& name) {
  // Modifier words and key names in the form Qt reads: "Ctrl+", "Alt+", "Space", "F3", "L".
  const QStringList parts = name.trimmed().split(QLatin1Char('+'));
  if (parts.isEmpty() || parts.last().trimmed().isEmpty()) return {};
  QString text;
  for (int i = 0; i < parts.size(); ++i) {
    const QString p = parts[i].trimmed();
    if (i + 1 < parts.size()) {
      const QString m = p.toLower();
      if (m == QLatin1String("ctrl")) text += QStringLiteral("Ctrl+");
      else if (m == QLatin1String("alt")) text += QStringLiteral("Alt+");
      else if (m == QLatin1String("shift")) text += QStringLiteral("Shift+");
      else return {};
    } else {
      text += p.length() == 1 ? p.toUpper() : p.left(1).toUpper() + p.mid(1).toLower();
    }
  }
  const QKeySequence k(text, QKeySequence::PortableText);
  return k.count() == 1 && k[0].key() != Qt::Key_unknown ? k : QKeySequence();
}

QString WithAltPrefix(const QString& name) {
  // The prefix frees the keys that type into the text box; a function key types nothing there and
  // goes on starting its action wherever the focus is.
  return IsFunctionKeyName(name) ? name : kAlt + name;
}

bool IsFunctionKeyName(const QString& name) {
  const QString n = name.trimmed();
  if (n.size() < 2 || n.size() > 3 || n[0].toUpper() != QLatin1Char('F')) return false;
  for (qsizetype i = 1; i < n.size(); ++i)
    if (!n[i].isDigit()) return false;
  const int number = n.mid(1).toInt();
  return n[1] != QLatin1Char('0') && number >= 1 && number <= 12;
}

QString WithoutAltPrefix(const QString& name) {
  return name.startsWith(kAlt, Qt::CaseInsensitive) ? name.mid(kAlt.size()) : name;
}

std::span<const KeyCommand> KeyCommands() { return kCommands; }

QString KeyCommandLabel(int number) {
  for (const KeyCommand& c : kCommands)
    if (c.number == number) return QString::fromUtf16(c.label);
  return {};
}

int KeyCommandAction(int number) {
  for (const KeyCommand& c : kCommands)
    if (c.number == number) return c.action;
  return 0;
}

void KeyGrid::ClearLetters() {
  plain.fill(QString());
  ctrl.fill(QString());
}

void KeyGrid::ClearFunctions() {
  fkeys.fill(QString());
  fkeys[0] = kLeftClickLabel;
  fkeys[1] = kRightClickLabel;
}

KeyGrid GridFromActions(std::span<const ActionKeys> actions) {
  KeyGrid g;
  for (const ActionKeys& a : actions) {
    // A number's keys are read from its own action only (number 6: the offset command).
    if (a.number == 0 || KeyCommandAction(a.number) != a.action) continue;
    const QString label = KeyCommandLabel(a.number);
    for (const QString& name : a.names) {
      if (a.number >= 1 && a.number <= 49) {
        const QStringList parts = name.split(QLatin1Char('+'));
        QString modifier, key;
        if (parts.size() >= 2) {
          modifier = parts[0].trimmed().toUpper();
          key = parts[1].trimmed().toUpper();
        } else {
          key = parts[0].trimmed().toUpper();
        }
        if (key.isEmpty() || key[0] < QLatin1Char('A') || key[0] > QLatin1Char('Z')) continue;
        const int row = key[0].unicode() - 'A';
        if (modifier == QLatin1String("CTRL")) g.ctrl[row] = label;
        else if (modifier.isEmpty()) g.plain[row] = label;
      } else if (a.number >= 60 && a.number <= 76) {
        const QString k = name.trimmed().toUpper();
        bool ok = false;
        const int f = k.mid(1, 2).toInt(&ok);
        const int row = ok ? f : 13;  // rows counted from 1: F1 is 1, space 13
        if (row >= 1 && row <= 13) g.fkeys[row - 1] = label;
      }
    }
  }
  g.fkeys[0] = kLeftClickLabel;
  g.fkeys[1] = kRightClickLabel;
  return g;
}

KeyGrid DefaultKeyGrid() {
  static const int plain[26] = {4, 2, 21, 20, 3, 23, 14, 15, 18, 10, 26, 1, 22,
                                25, 16, 32, 27, 11, 5, 17, 7, 31, 6, 33, 8, 24};
  static const int ctrl[26] = {30, 29, 34, 19, 35, 36, 0, 9, 37, 38, 0, 0, 0,
                               0, 0, 0, 0, 28, 13, 12, 0, 0, 0, 0, 0, 0};
  KeyGrid g;
  for (int i = 0; i < 26; ++i) {
    g.plain[i] = KeyCommandLabel(plain[i]);
    g.ctrl[i] = KeyCommandLabel(ctrl[i]);
  }
  for (int i = 0; i < 12; ++i) g.fkeys[i] = KeyCommandLabel(60 + i);
  g.fkeys[12].clear();
  // F1 and F2 stay the pointer's clicks whatever the default table names for them.
  g.fkeys[0] = kLeftClickLabel;
  g.fkeys[1] = kRightClickLabel;
  return g;
}

QStringList KeyNamesFromGrid(const KeyGrid& grid, int number) {
  QStringList names;
  if (number <= 0) return names;
  for (int i = 0; i < 26; ++i) {
    const QChar letter(u'A' + i);
    if (CellNumber(grid.plain[i]) == number) names.append(letter);
    if (CellNumber(grid.ctrl[i]) == number) names.append(QStringLiteral("CTRL+") + letter);
  }
  for (int row = 3; row <= 12; ++row)
    if (CellNumber(grid.fkeys[row - 1]) == number) names.append(QStringLiteral("F%1").arg(row));
  if (CellNumber(grid.fkeys[12]) == number) names.append(QStringLiteral("space"));
  return names;
}

void WriteKeySet(MemIniFile& ini, std::span<const ActionKeys> actions) {
  const QString section = QStringLiteral("Key_Set");
  ini.EraseSection(section);
  int n = 0;
  for (const ActionKeys& a : actions) {
    if (a.number == 0) continue;
    QString line = QLatin1Char(',') + QString::number(a.number);
    for (const QString& name : a.names) line += QLatin1Char(',') + name;
    ini.WriteString(section, QString::number(++n), line);
  }
  ini.WriteInteger(section, QStringLiteral("KTotal"), n);
}

}  // namespace kelvo
