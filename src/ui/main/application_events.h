// The application-wide events of the main window: the hint shown in the caption, the
// exception box for an error that escapes an event handler, and Qt's Japanese translation.
#pragma once

#include <QApplication>
#include <QTranslator>

#include <functional>

namespace kelvo {

// The long part of a hint: the text after "|", or the whole hint without one.
QString LongHint(const QString& hint);

// Runs `deliver` (an event's delivery); an exception escaping it is shown in the error box and
// the event counts as not handled, so the program goes on.
bool DeliverShowingException(const std::function<bool()>& deliver);

// Loads Qt's own Japanese translation (qtbase_ja, from Qt's translations folder) into `app`, so
// that the buttons of message boxes and of Qt's print and file dialogs speak Japanese. Returns the
// installed translator (owned by `app`), or null when the translation is not installed (the
// dialogs then stay in English).
QTranslator* InstallQtJapanese(QCoreApplication& app);

// The application: every event goes through DeliverShowingException.
class KelvoApplication : public QApplication {
 public:
  KelvoApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kelvo
