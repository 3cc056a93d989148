// The comma text of a list of cells (a row of a grid kept in a settings or list file) and the
// whole-row reading and writing of a control grid through it.
#pragma once

#include <QString>
#include <QStringList>

namespace kelvo {

class TCtrlGrid;

// A row's cells as one comma text: a cell holding a character up to U+0020, a comma or a double
// quote is quoted with its quotes doubled; an empty cell is "".
QString CommaText(const QStringList& cells);
// The cells of a comma text: split at commas and at unquoted blanks; a quoted cell reads to its
// closing quote (an unbalanced quote to the end); a trailing comma adds an empty cell.
QStringList CommaItems(const QString& text);

// Row `row` of `grid` (every column, the title cell included) as comma text.
QString GridRowText(const TCtrlGrid& grid, int row);
// Fills row `row` of `grid` from a comma text: cells beyond the text are emptied and items beyond
// the grid's columns are left out.
void SetGridRow(TCtrlGrid& grid, int row, const QString& text);

}  // namespace kelvo
