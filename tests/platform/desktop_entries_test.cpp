// File associations and the desktop launcher written into a temporary home: the files pass
// desktop-file-validate, the program path with blanks and shell characters stays one word, and
// unregistering removes them.
#include "platform/desktop_entries.h"

#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Checks file type registration and the desktop launcher by writing them below a temporary
// directory and reading them back. The fixture gives each test fresh data and Desktop paths there,
// plus a program path that needs quoting and is not created on disk. Tests inspect the written
// text through ReadText, which yields an empty string for a file it cannot open, and pass entries
// to Validate, which runs an external checker and returns its output as the failure text.
QString ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// desktop-file-validate's verdict ("" when it is fine); skipped without the tool.
QString Validate(const QString& path) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  if (tool.isEmpty()) return {};
  QTemporaryDir out;
  ChildProcess p;
  // The shell gets the tool as $0 and the entry as $1, both quoted, so blanks, dollars or
  // backticks in the path are not interpreted. out.txt is a relative name: the run must take place
  // in the temporary folder, where ReadText looks for it.
  const ProcessResult r = p.Run({QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" > out.txt 2>&1"), tool, path},
                                 out.path()});
  return r.outcome == ProcessOutcome::Finished && r.exitCode == 0 ? QString() : ReadText(out.filePath("out.txt"));
}

class DesktopEntriesTest : public testing::Test {
 protected:
  // Must stay the first member: members are initialised in declaration order, and the others build
  // their paths from it.
  QTemporaryDir home;
  DesktopPaths paths{home.filePath("data"), home.filePath("Desktop")};
  // A program folder whose name needs quoting.
  QString program = home.filePath("my $dir \"x\" `y`/kelvo");
};

TEST_F(DesktopEntriesTest, ExecQuotesTheProgramAndPassesTheFileAsOneArgument) {
  EXPECT_EQ(ExecLine(QStringLiteral("/opt/k 1/kelvo")), QStringLiteral("\"/opt/k 1/kelvo\" %f"));
  // Quote, dollar, backtick and backslash each gain a backslash, and the percent sign is doubled
  // so the name's own %f is not expanded. Only the %f after the closing quote stands for the file.
  EXPECT_EQ(ExecLine(QStringLiteral("/a$b\"c`d\\e%f")), QStringLiteral("\"/a\\$b\\\"c\\`d\\\\e%%f\" %f"));
}

TEST_F(DesktopEntriesTest, RegisterWritesValidEntriesAndUnregisterRemovesThem) {
  struct Type {
    const char* ext;
    const char* name;
  };
  const Type types[] = {{"kdv", "KDV ファイル"}, {"jwc", "JWC ファイル"}, {"jww", "JWw ファイル"}};
  for (const Type& t : types) {
    QString error;
    ASSERT_TRUE(RegisterFileType(program, t.ext, QString::fromUtf8(t.name), QString::fromUtf8(t.name), paths, &error))
        << error.toStdString();
    const QString entry = AssociationEntryPath(paths, t.ext);
    EXPECT_EQ(Validate(entry), QString()) << entry.toStdString();
    const QString text = ReadText(entry);
    EXPECT_TRUE(text.contains(QStringLiteral("Name=") + QString::fromUtf8(t.name)));
    EXPECT_TRUE(text.contains(QStringLiteral("MimeType=application/x-kelvo-") + t.ext + ";"));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"") ));
    EXPECT_TRUE(text.contains(QStringLiteral("\" %f\n")));
    // The MIME package is well-formed and claims the extension.
    QXmlStreamReader xml(ReadText(MimePackagePath(paths, t.ext)));
    QString glob;
    // atEnd() also turns true on a parse error, so the loop ends on broken XML and hasError()
    // tells the two apart.
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("glob"))
        glob = xml.attributes().value(QStringLiteral("pattern")).toString();
    }
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(glob, QStringLiteral("*.") + t.ext);
  }
  ASSERT_TRUE(UnregisterFileType("jww", paths));
  EXPECT_FALSE(QFile::exists(AssociationEntryPath(paths, "jww")));
  EXPECT_FALSE(QFile::exists(MimePackagePath(paths, "jww")));
  EXPECT_TRUE(QFile::exists(AssociationEntryPath(paths, "kdv")));
  // Unregistering what is not registered succeeds and changes nothing.
  EXPECT_TRUE(UnregisterFileType("jww", paths));
}

TEST_F(DesktopEntriesTest, BadExtensionIsRefused) {
  QString error;
  EXPECT_FALSE(RegisterFileType(program, "../x", "x", "x", paths, &error));
  EXPECT_FALSE(error.isEmpty());
  // The fixture does not create this folder, so its absence shows the refusal came before anything
  // was written there.
  EXPECT_FALSE(QDir(paths.dataHome).exists());
}

TEST_F(DesktopEntriesTest, DesktopShortcutIsAValidExecutableLauncher) {
  const QString path = CreateDesktopShortcut(program, paths);
  ASSERT_FALSE(path.isEmpty());
  EXPECT_EQ(QFileInfo(path).fileName(), sizeof(void*) == 8 ? QStringLiteral("Kelvo64.desktop") : QStringLiteral("Kelvo32.desktop"));
  EXPECT_TRUE(QFileInfo(path).isExecutable());
  EXPECT_EQ(Validate(path), QString());
  EXPECT_TRUE(ReadText(path).contains(QStringLiteral("Path=") + QFileInfo(program).absolutePath()));
  // Written again over the old one.
  EXPECT_EQ(CreateDesktopShortcut(program, paths), path);
}

}  // namespace
}  // namespace kelvo
