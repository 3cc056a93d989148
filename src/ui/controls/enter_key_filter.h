// The forms' key preview: Enter moves the focus to the next control (Shift alone: the previous
// one) and is consumed before the control sees it.
#pragma once

#include <QObject>

class QWidget;

namespace kelvo {

// Installed on a form and every control in it at the time of the call.
class EnterKeyFilter : public QObject {
 public:
  // Installs one filter, owned by `form`, on the form and its present child widgets.
  static EnterKeyFilter* Install(QWidget* form);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  explicit EnterKeyFilter(QWidget* form);
  QWidget* form_;
};

}  // namespace kelvo
