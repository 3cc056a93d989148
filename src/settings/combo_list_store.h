// The numeric-box list store: for each panel key a block of eleven lines (the key, then lists
// 1..10), each list holding the items of one box separated by line breaks.
#pragma once

#include <QString>
#include <QStringList>

namespace kelvo {

class ComboListStore {
 public:
  const QStringList& lines() const { return lines_; }
  void clear() { lines_.clear(); }

  // Rebuilds the store from the settings value "suchibox_data": lines cut at "/", ";" within a
  // line becomes a carriage return; a store without the key "buntoku_com" gets the defaults.
  void LoadStored(const QString& suchibox_data);
  // The store in the form LoadStored reads back line for line: lines joined by "/", carriage
  // returns as ";".
  QString StoredForm() const;

  // Clears the store and fills it with the built-in lists (25 blocks).
  void DefaultComboLists();

  // Finds `key`; when found, `result` := line (key + offset), a single blank for an empty line,
  // and `position` := the key line's index. Otherwise both stay unchanged.
  void combo_data_read(const QString& key, int& position, QString& result, int offset) const;
  // `result` := line n (a single blank when empty) when n is a line of the store.
  void combo_data_read_next(int n, QString& result) const;
  // Finds `key`; when found, line (key + offset + i - 1) := list i, or when list i is blank,
  // "1" for list 1, "2" for list 2 and a single blank for the others.
  void combo_data_write(const QString& key, int offset, const QStringList& lists);

 private:
  int FindKey(const QString& key) const;
  QStringList lines_;
};

}  // namespace kelvo
