// Deleting a file the way it can be taken back: moved into the user's trash folder (the
// freedesktop home trash), with the record that lets a file manager restore it.
#pragma once

#include <QString>

namespace kelvo {

// Moves the file `path` into the home trash ($XDG_DATA_HOME/Trash, by default
// ~/.local/share/Trash) with its ".trashinfo" record. Fails, leaving the file where it was, when
// the trash cannot be made or lies on another file system; `reason` says why (without the path).
bool MoveToTrash(const QString& path, QString& reason);

}  // namespace kelvo
