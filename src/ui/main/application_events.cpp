// The hint's long part, the exception box and Qt's Japanese translation.
#include "ui/main/application_events.h"

#include "platform/gui/dialogs.h"

#include <QLibraryInfo>
#include <QLocale>

#include <exception>

namespace kelvo {

QString LongHint(const QString& hint) {
  const int bar = hint.indexOf(QLatin1Char('|'));
  return bar < 0 ? hint : hint.mid(bar + 1);
}

bool DeliverShowingException(const std::function<bool()>& deliver) {
  try {
    return deliver();
  } catch (const std::exception& e) {
    dialogs().message(QString::fromLocal8Bit(e.what()), MsgKind::Error, MsgButtons::Ok);
  } catch (...) {
    dialogs().message(QStringLiteral("不明なエラーが発生しました。"), MsgKind::Error, MsgButtons::Ok);
  }
  return false;
}

QTranslator* InstallQtJapanese(QCoreApplication& app) {
  // One translator for the whole run, owned by the application.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

bool KelvoApplication::notify(QObject* receiver, QEvent* event) {
  // Every event passes here: the plain call wraps no closure; only a thrown exception goes on to
  // the box (rethrown from inside the handler, where it is still the current one).
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    return DeliverShowingException([]() -> bool { throw; });
  }
}

}  // namespace kelvo
