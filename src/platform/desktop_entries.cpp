// Writing and removing the freedesktop association files and the desktop launcher; every file is
// written whole through a temporary file.
#include "platform/desktop_entries.h"

#include "platform/file_write.h"
#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kelvo {
namespace {

QString Home() { return QDir::homePath(); }

// "$HOME/Desktop" style values of user-dirs.dirs.
QString DesktopFromUserDirs(const QString& configHome) {
  QFile f(configHome + QStringLiteral("/user-dirs.dirs"));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  static const QRegularExpression line(QStringLiteral("^XDG_DESKTOP_DIR=\"(.*)\"\\s*$"));
  while (!f.atEnd()) {
    const QString text = QString::fromUtf8(f.readLine()).trimmed();
    const QRegularExpressionMatch m = line.match(text);
    if (!m.hasMatch()) continue;
    QString value = m.captured(1);
    value.replace(QStringLiteral("$HOME"), Home());
    return value;
  }
  return {};
}

// A desktop entry string value: backslashes doubled, line breaks escaped.
QString EntryValue(const QString& s) {
  QString out = s;
  out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  return out;
}

QString XmlText(const QString& s) { return s.toHtmlEscaped(); }

bool WriteText(const QString& path, const QString& text, QString* error) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    if (error) *error = QStringLiteral("cannot create ") + QFileInfo(path).absolutePath();
    return false;
  }
  QString reason;
  const bool ok = WriteFileAtomically(path, text.toUtf8(), reason);
  if (!ok && error) *error = reason;
  return ok;
}

// The databases the desktop reads the entries through; their tools are optional.
void RefreshDatabases(const DesktopPaths& paths) {
  const auto run = [](const QString& tool, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty() || !QFileInfo(folder).isDir()) return;
    ChildProcess p;
    p.Run({program, {folder}, QString(), 20000});
  };
  run(QStringLiteral("update-mime-database"), paths.dataHome + QStringLiteral("/mime"));
  run(QStringLiteral("update-desktop-database"), paths.dataHome + QStringLiteral("/applications"));
}

}  // namespace

DesktopPaths DefaultDesktopPaths() {
  DesktopPaths p;
  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  p.dataHome = data.isEmpty() ? Home() + QStringLiteral("/.local/share") : data;
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  const QString desktop = DesktopFromUserDirs(config.isEmpty() ? Home() + QStringLiteral("/.config") : config);
  p.desktopFolder = desktop.isEmpty() ? Home() + QStringLiteral("/Desktop") : desktop;
  return p;
}

QString MimeTypeOfExtension(const QString& extension) {
  return QStringLiteral("application/x-kelvo-") + extension.toLower();
}

QString AssociationEntryPath(const DesktopPaths& paths, const QString& extension) {
  return paths.dataHome + QStringLiteral("/applications/kelvo-") + extension.toLower() + QStringLiteral(".desktop");
}

QString MimePackagePath(const DesktopPaths& paths, const QString& extension) {
  return paths.dataHome + QStringLiteral("/mime/packages/kelvo-") + extension.toLower() + QStringLiteral(".xml");
}

QString DesktopShortcutName() {
  return sizeof(void*) == 8 ? QStringLiteral("Kelvo64.desktop") : QStringLiteral("Kelvo32.desktop");
}

QString ExecLine(const QString& program) {
  // Inside the quotes '"', '`', '$' and '\' take a backslash; "%" is doubled so it is never a
  // field code. The string escaping of the entry comes on top (EntryValue).
  QString quoted;
  for (const QChar c : program) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
    quoted += c;
  }
  return QLatin1Char('"') + quoted + QStringLiteral("\" %f");
}

bool RegisterFileType(const QString& programPath, const QString& extension, const QString& typeName,
                      const QString& description, const DesktopPaths& paths, QString* error) {
  const QString ext = extension.toLower();
  if (ext.isEmpty() || ext.contains(QRegularExpression(QStringLiteral("[^a-z0-9]")))) {
    if (error) *error = QStringLiteral("bad extension ") + extension;
    return false;
  }
  const QString mime = MimeTypeOfExtension(ext);
  const QString package =
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                     "  <mime-type type=\"%1\">\n"
                     "    <comment>%2</comment>\n"
                     "    <glob pattern=\"*.%3\"/>\n"
                     "  </mime-type>\n"
                     "</mime-info>\n")
          .arg(mime, XmlText(description), ext);
  const QString entry = QStringLiteral("[Desktop Entry]\n"
                                       "Type=Application\n"
                                       "Name=%1\n"
                                       "Comment=%2\n"
                                       "Exec=%3\n"
                                       "Path=%4\n"
                                       "MimeType=%5;\n"
                                       "NoDisplay=true\n"
                                       "Terminal=false\n")
                            .arg(EntryValue(typeName), EntryValue(description), EntryValue(ExecLine(programPath)),
                                 EntryValue(QFileInfo(programPath).absolutePath()), mime);
  if (!WriteText(MimePackagePath(paths, ext), package, error)) return false;
  if (!WriteText(AssociationEntryPath(paths, ext), entry, error)) return false;
  RefreshDatabases(paths);
  return true;
}

bool UnregisterFileType(const QString& extension, const DesktopPaths& paths, QString* error) {
  bool ok = true;
  for (const QString& path : {MimePackagePath(paths, extension), AssociationEntryPath(paths, extension)}) {
    if (QFile::exists(path) && !QFile::remove(path)) {
      ok = false;
      if (error) *error = QStringLiteral("cannot remove ") + path;
    }
  }
  RefreshDatabases(paths);
  return ok;
}

QString CreateDesktopShortcut(const QString& programPath, const DesktopPaths& paths, QString* error) {
  const QString path = paths.desktopFolder + QLatin1Char('/') + DesktopShortcutName();
  const QString entry = QStringLiteral("[Desktop Entry]\n"
                                       "Type=Application\n"
                                       "Name=Kelvo\n"
                                       "Exec=%1\n"
                                       "Path=%2\n"
                                       "Terminal=false\n")
                            .arg(EntryValue(ExecLine(programPath).chopped(3)),
                                 EntryValue(QFileInfo(programPath).absolutePath()));
  if (!WriteText(path, entry, error)) return {};
  // Desktops start only launchers marked executable.
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
  return path;
}

}  // namespace kelvo
