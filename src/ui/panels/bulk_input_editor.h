// The bulk text editor (TFmemo1, "文字一括入力"): a modal window in which many lines of text are
// typed, loaded or calculated and then handed to the drawing as a table of texts. The editor never
// touches the drawing: on output it leaves its lines in the window's bulk text lines and closes;
// the special-text panel then writes them as a table.
#pragma once

#include <QDialog>
#include <QString>

namespace kelvo {

class PanelHost;

class TFmemo1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFmemo1(PanelHost& host, QWidget* parent = nullptr);

  QString EditFileName;  // the text file last opened or saved; the panel keeps it between openings
  bool Yes_NO = false;   // closed by "図面に出力": the lines are to be placed

 private:
  PanelHost& host;
};

}  // namespace kelvo
