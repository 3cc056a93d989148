// Drive types from the mounted file systems: network and memory file systems by name, optical
// discs by their file system, removable block devices by the kernel's removable flag.
#include "platform/drive_type.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace kelvo {
namespace {

bool OneOf(const QString& s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == QLatin1String(n)) return true;
  return false;
}

// The kernel's removable flag of a block device or of the disk a partition belongs to.
bool BlockDeviceRemovable(const QString& device) {
  if (!device.startsWith(QLatin1String("/dev/"))) return false;
  const QString name = QFileInfo(device).canonicalFilePath().section(QLatin1Char('/'), -1);
  if (name.isEmpty()) return false;
  const QString base = QStringLiteral("/sys/class/block/") + name;
  for (const QString& flag : {base + QStringLiteral("/removable"), base + QStringLiteral("/../removable")}) {
    QFile f(flag);
    if (f.open(QIODevice::ReadOnly)) return f.readAll().trimmed() == "1";
  }
  return false;
}

}  // namespace

DriveType DriveTypeOfFileSystem(const QString& fileSystemType, const QString& device) {
  const QString t = fileSystemType.toLower();
  if (OneOf(t, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "ceph", "glusterfs", "davfs", "fuse.sshfs",
                "fuse.rclone", "fuse.davfs2", "fuse.s3fs"})) {
    return DriveType::Remote;
  }
  if (OneOf(t, {"iso9660", "udf"})) return DriveType::CdRom;
  if (OneOf(t, {"tmpfs", "ramfs"})) return DriveType::RamDisk;
  if (t.isEmpty()) return DriveType::Unknown;
  return BlockDeviceRemovable(device) ? DriveType::Removable : DriveType::Fixed;
}

DriveType DriveTypeOf(const QString& path) {
  if (path.isEmpty()) return DriveType::NoRootDir;
  // The nearest existing folder: a file about to be written does not exist yet.
  QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
  while (!info.exists()) {
    const QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath()) return DriveType::NoRootDir;
    info = QFileInfo(parent);
  }
  const QStorageInfo storage(info.absoluteFilePath());
  if (!storage.isValid()) return DriveType::Unknown;
  return DriveTypeOfFileSystem(QString::fromLatin1(storage.fileSystemType()), QString::fromLocal8Bit(storage.device()));
}

bool IsRemovableDrive(const QString& path) {
  switch (DriveTypeOf(path)) {
    case DriveType::Removable:
    case DriveType::Remote:
    case DriveType::CdRom:
    case DriveType::RamDisk: return true;
    default: return false;
  }
}

}  // namespace kelvo
