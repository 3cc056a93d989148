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

namespace {

// Qt's Japanese file lacks some texts its print dialog shows (the page range's "Pages", the
// printer properties' "Advanced" tab, the two-sided choices and the conflict warnings): they are
// answered here for Qt's print dialog classes when the file has nothing for them.
class QtJapaneseTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override {
    QString t = QTranslator::translate(context, sourceText, disambiguation, n);
    if (!t.isEmpty() || !context || !sourceText) return t;
    const QLatin1String ctx(context);
    if (!ctx.startsWith(QLatin1String("QPrint")) && !ctx.startsWith(QLatin1String("QUnixPrint")) &&
        !ctx.startsWith(QLatin1String("QPageSetup")) && !ctx.startsWith(QLatin1String("QCups")))
      return t;
    struct Entry {
      const char* source;
      const char16_t* text;
    };
    static constexpr Entry kPrintTexts[] = {
        {"Pages", u"ページ指定"},
        {"Advanced", u"詳細設定"},
        {"Double Sided Printing", u"両面印刷"},
        {"Long side binding", u"長辺綴じ"},
        {"Short side binding", u"短辺綴じ"},
        {"Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
         "hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         u"ページまたは範囲をカンマで区切って指定します。範囲はハイフンでつないだ二つの数で指定します。"
         u"例: 3,5-7,9 は 3、5、6、7、9 ページを印刷します。"},
        {"Invalid Pages Definition", u"ページ指定が正しくありません"},
        {"%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define "
         "ranges and make sure ranges do not intersect with each other.",
         u"%1 は正しい書き方ではありません。範囲とページは ',' で区切り、範囲は '-' で示し、範囲どうしが重ならないようにしてください。"},
        {"Page Setup Conflicts", u"ページ設定の競合"},
        {"There are conflicts in page setup options. Do you want to fix them?",
         u"ページ設定のオプションに競合があります。修正しますか?"},
        {"Advanced Option Conflicts", u"詳細オプションの競合"},
        {"There are conflicts in some advanced options. Do you want to fix them?",
         u"詳細オプションの一部に競合があります。修正しますか?"},
        {"Duplex Settings Conflicts", u"両面印刷設定の競合"},
        {"There are conflicts in duplex settings. Do you want to fix them?",
         u"両面印刷の設定に競合があります。修正しますか?"},
    };
    for (const Entry& e : kPrintTexts)
      if (qstrcmp(e.source, sourceText) == 0) return QString::fromUtf16(e.text);
    return t;
  }
};

}  // namespace

QTranslator* InstallQtJapanese(QCoreApplication& app) {
  // One translator for the whole run, owned by the application.
  auto* translator = new QtJapaneseTranslator(&app);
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
