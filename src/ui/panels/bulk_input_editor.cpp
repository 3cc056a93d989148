#include "ui/panels/bulk_input_editor.h"

#include "ui/panels/command_panel.h"

namespace kelvo {

TFmemo1::TFmemo1(PanelHost& host, QWidget* parent) : QDialog(parent), host(host) {
  setWindowTitle(QStringLiteral("文字一括入力"));
}

}  // namespace kelvo
