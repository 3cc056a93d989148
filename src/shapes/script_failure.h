// The failure that ends a script run or a drawing-command run inside the shapes library; the
// entry points catch it and report it as a result.
#pragma once

#include <QString>

namespace kelvo {

struct ScriptFailure {
  QString why;
};

}  // namespace kelvo
