// The comma text of a grid row: quoting, reading back, and whole rows of a control grid.
#include "ui/controls/comma_text.h"

#include "ui/controls/control_grid.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(CommaText, CellsWithBlanksQuotesAndCommasRoundTrip) {
  const QStringList rows[] = {{"a b", "say \"hi\"", "1,5", "", "x"},
                              {"\t", "\"", " lead", "trail ", "全角　空白"},
                              {"plain"}};
  for (const QStringList& r : rows) EXPECT_EQ(CommaItems(CommaText(r)), r) << qPrintable(CommaText(r));
  EXPECT_EQ(CommaText({"a b", "say \"hi\"", "", "c"}), QStringLiteral("\"a b\",\"say \"\"hi\"\"\",\"\",c"));
  // Unquoted blanks split too; a trailing comma adds an empty cell; an open quote reads to the end.
  EXPECT_EQ(CommaItems(QStringLiteral("a b,c,")), (QStringList{"a", "b", "c", ""}));
  EXPECT_EQ(CommaItems(QStringLiteral("a,\"b,c")), (QStringList{"a", "b,c"}));
  EXPECT_TRUE(CommaItems(QStringLiteral(" ")).isEmpty());
}

TEST(CommaText, WholeGridRows) {
  TCtrlGrid grid;
  grid.SetColCount(3);
  grid.SetRowCount(2);
  grid.SetCells(0, 1, QStringLiteral("t"));
  grid.SetCells(1, 1, QStringLiteral("a, b"));
  EXPECT_EQ(GridRowText(grid, 1), QStringLiteral("t,\"a, b\",\"\""));
  SetGridRow(grid, 0, QStringLiteral("1,2,3,4,5"));  // items beyond the columns are left out
  EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("3"));
  SetGridRow(grid, 0, QStringLiteral("x"));  // cells beyond the text are emptied
  EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("x"));
  EXPECT_TRUE(grid.Cells(1, 0).isEmpty());
  SetGridRow(grid, 5, QStringLiteral("y"));  // no such row: nothing
  SetGridRow(grid, 1, GridRowText(grid, 1));
  EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("a, b"));
}

}  // namespace
}  // namespace kelvo
