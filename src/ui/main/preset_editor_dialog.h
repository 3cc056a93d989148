// The numeric-box preset editor "数値入力ﾎﾞｯｸｽの初期数値表示設定": edits a copy of the
// numeric-box list store and writes it to the main settings file for the next start.
#pragma once

#include <QDialog>
#include <QStringList>

#include <span>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelvo {

// One node of the editor's tree: a command (position 0) or one of its boxes.
struct PresetNode {
  const char16_t* caption;
  const char* key;   // the panel key of the store
  int position;      // the box's line after the key line; 0 for a command node
};

// The tree in order: each command node followed by its box nodes.
std::span<const PresetNode> PresetTree();

class TCmblst1 : public QDialog {
  Q_OBJECT

 public:
  // `settingsFile`: the main settings file; `writable`: the program folder may be written.
  TCmblst1(const QString& settingsFile, bool writable, QWidget* parent = nullptr);

  QStringList MystrData;  // the dialog's copy of the store
  int NO = 0;             // the tree node last clicked (its index in PresetTree())

  // The list at `position` after `key`'s line, items one per line; "" when empty or missing.
  QString ListOf(const QString& key, int position) const;
  // Replaces that line (`list`: items separated by carriage returns). A store that lacks `key`
  // gets the key's default block appended first; never another key's lines.
  void PutList(const QString& key, const QString& list, int position);
  void LoadStore();
  bool SaveStore();
  // The built-in list of `key` at `position` (items separated by carriage returns).
  static QString DefaultList(const QString& key, int position);

  void NodeClick(int index);   // a click on tree node `index`
  void Button5Click();         // "上記ﾃﾞｰﾀｰに書き換え"
  void Button4Click();         // "ｸﾘｱ"
  void Button1Click();         // "初期設定に登録(新規立上りで有効)"

  QTreeWidget* TreeView1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

 private:
  int KeyLine(const QString& key) const;

  QString settingsFile_;
  bool writable_;
};

}  // namespace kelvo
