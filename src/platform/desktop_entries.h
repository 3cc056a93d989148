// File associations and the desktop shortcut as freedesktop entries: a shared-MIME-info package
// and a desktop entry per file type in the user's data folder, a launcher on the desktop.
#pragma once

#include <QString>

namespace kelvo {

// Where the entries go.
struct DesktopPaths {
  QString dataHome;       // $XDG_DATA_HOME, or ~/.local/share
  QString desktopFolder;  // the user's desktop folder (XDG user dirs), or ~/Desktop
};

// The paths of the running user.
DesktopPaths DefaultDesktopPaths();

// The MIME type a drawing extension is registered under ("application/x-kelvo-kdv").
QString MimeTypeOfExtension(const QString& extension);
// The desktop entry of the association ("<dataHome>/applications/kelvo-kdv.desktop") and the
// MIME package ("<dataHome>/mime/packages/kelvo-kdv.xml").
QString AssociationEntryPath(const DesktopPaths& paths, const QString& extension);
QString MimePackagePath(const DesktopPaths& paths, const QString& extension);
// The launcher's file name: "Kelvo64.desktop" for a 64-bit program, "Kelvo32.desktop" otherwise.
QString DesktopShortcutName();

// The Exec value that runs `program` with one file: the path quoted and escaped as desktop
// entries require, then "%f", so that a blank or shell character in either never splits them.
QString ExecLine(const QString& program);

// Registers files of `extension` (without dot) to open with `programPath`: the MIME package with
// `description` and the glob, and a desktop entry named `typeName` handling that type. Then the
// MIME and desktop databases are refreshed where their tools exist. False (with `error`) when a
// file could not be written.
bool RegisterFileType(const QString& programPath, const QString& extension, const QString& typeName,
                      const QString& description, const DesktopPaths& paths, QString* error = nullptr);
// Removes both files of `extension`; false when one could not be removed.
bool UnregisterFileType(const QString& extension, const DesktopPaths& paths, QString* error = nullptr);
// A launcher for `programPath` on the desktop (an existing one is replaced), working folder the
// program's folder. Returns its path, or "" (with `error`) when it could not be written.
QString CreateDesktopShortcut(const QString& programPath, const DesktopPaths& paths, QString* error = nullptr);

}  // namespace kelvo
