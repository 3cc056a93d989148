// The comma text of a row of cells and a control grid's rows read and written through it.
#include "ui/controls/comma_text.h"

#include "ui/controls/control_grid.h"

namespace kelvo {
namespace {

bool NeedsQuotes(const QString& s) {
  for (const QChar c : s)
    if (c.unicode() <= u' ' || c == u'"' || c == u',') return true;
  return false;
}

bool IsBlank(QChar c) { return c.unicode() <= u' '; }

}  // namespace

QString CommaText(const QStringList& cells) {
  QStringList out;
  for (const QString& c : cells) {
    if (c.isEmpty()) out.append(QStringLiteral("\"\""));
    else if (NeedsQuotes(c)) out.append(u'"' + QString(c).replace(u'"', QStringLiteral("\"\"")) + u'"');
    else out.append(c);
  }
  return out.join(u',');
}

QStringList CommaItems(const QString& text) {
  QStringList items;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  while (i < n) {
    QString item;
    if (text[i] == u'"') {
      ++i;
      while (i < n) {
        if (text[i] == u'"') {
          if (i + 1 < n && text[i + 1] == u'"') {
            item += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < n && text[i] != u',' && !IsBlank(text[i])) item += text[i++];
    }
    items.append(item);
    while (i < n && IsBlank(text[i])) ++i;
    if (i < n && text[i] == u',') {
      ++i;
      while (i < n && IsBlank(text[i])) ++i;
      if (i == n) items.append(QString());  // a trailing comma ends with an empty item
    }
  }
  return items;
}

QString GridRowText(const TCtrlGrid& grid, int row) {
  QStringList cells;
  for (int c = 0; c < grid.ColCount(); ++c) cells.append(grid.Cells(c, row));
  return CommaText(cells);
}

void SetGridRow(TCtrlGrid& grid, int row, const QString& text) {
  if (row < 0 || row >= grid.RowCount()) return;
  const QStringList cells = CommaItems(text);
  for (int c = 0; c < grid.ColCount(); ++c) grid.SetCells(c, row, c < cells.size() ? cells[c] : QString());
}

}  // namespace kelvo
