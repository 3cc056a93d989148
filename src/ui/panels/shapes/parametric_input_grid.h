// The input area the parametric shape forms share: the script's description, the grid of its
// input lines with the cell buttons "－", "＋" and "参照", and the values written back into the
// script text.
#pragma once

#include "drawing/drawing.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class QDialog;
class QLabel;
class QPushButton;

namespace kelvo {

class PanelHost;
class TCtrlGrid;

// One input line of a script as the grid shows it.
struct ParametricInput {
  QString name;    // the variable with its leading "%"
  QString value;
  QString prompt;
  QString kind;    // "0" a number, "1" a text
};

// The input lines of a script (the interpreter's input records, four entries each).
std::vector<ParametricInput> ScriptInputs(const QStringList& lines, double scale,
                                          std::span<const Rmoziretu2> styles);
// The description of a script: its first line without its first character when that line holds
// "#" anywhere, else empty.
QString ScriptDescription(const QStringList& lines);
// The script lines with the input values written back: every line holding both "input" and "%"
// (in any case) takes the next row, as input"prompt"%name=value, a text value in double quotes.
QStringList WriteInputsBack(const QStringList& lines, const std::vector<ParametricInput>& rows);
// The value of the first input stepped by its last character (up or down), written into its line;
// `_str` gets the new value, or "増減" when that is empty. Nothing for a script without inputs.
void Memo_kakikae_GaibuNanbaling(QStringList& text, bool Lbuton, QString& _str, double scale,
                                 std::span<const Rmoziretu2> styles);

class ParametricInputGrid : public QWidget {
  Q_OBJECT

 public:
  // `host` gives the registered strings of "参照" (none without it).
  ParametricInputGrid(PanelHost* host, QWidget* parent = nullptr);

  QLabel* Panel3;        // the description
  TCtrlGrid* CtrlGrid1;  // the input grid
  QPushButton* Button1;  // "＋"
  QPushButton* Button2;  // "－"
  QPushButton* Button3;  // "参照"
  int32_t sRow1 = 1;     // the row the buttons act on

  // Fills the description and the grid from the script; false (grid hidden) without inputs.
  bool LoadScript(const QStringList& lines, double scale, std::span<const Rmoziretu2> styles);
  // Empties the description and hides the grid.
  void ClearInput();
  bool HasInputs() const;
  // The rows as they stand in the grid.
  std::vector<ParametricInput> Rows() const;
  // The widths of the prompt and value columns.
  void SetColumnWidths(int prompt, int value);

  // "＋" and "－" on row sRow1.
  void StepValue(bool up);
  // "参照": the registered-strings dialog, placed by `placeRefer`, and its text into the grid.
  void Refer();
  // The registered-strings result: a list "a..b..c" fills the rows from row 1, any other text goes
  // into row sRow1 before (1), after (2) or in place of its value.
  void ApplyReferText(const QString& text, uint8_t mtype);
  std::function<void(QDialog&)> placeRefer;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  PanelHost* host_;
};

}  // namespace kelvo
