// The kind of drive a path lies on (the Windows drive type), from the file system that holds it:
// kept copies, backups and the recent-file list are written only on fixed drives.
#pragma once

#include <QString>

namespace kelvo {

enum class DriveType {
  Unknown,    // the type cannot be told
  NoRootDir,  // the path names no existing place
  Removable,  // a removable block device (USB stick, card)
  Fixed,
  Remote,     // a network file system
  CdRom,      // an optical disc's file system
  RamDisk,    // a memory file system
};

// The type of the drive that holds `path` (the nearest existing folder of it).
DriveType DriveTypeOf(const QString& path);
// The type of a mounted file system by its type name and block device ("nfs4", "/dev/sdb1").
DriveType DriveTypeOfFileSystem(const QString& fileSystemType, const QString& device);

// True for removable, remote, CD-ROM and RAM-disk drives; false for fixed drives and for drives
// whose type cannot be told.
bool IsRemovableDrive(const QString& path);

}  // namespace kelvo
