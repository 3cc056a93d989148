// Test helper: records the names of the command operations a panel or gesture starts.
#pragma once

#include "canvas/cad_box.h"
#include "canvas/handler_table.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// Wraps the operations of the box's table so that each start appends its name to `log` before
// the bound operation runs. With `alsoUnbound` every name is bound to the recorder (a panel under
// test then sees every operation as offered); otherwise unbound names stay unbound.
// `runBound` false records without running what the modules bound.
inline void RecordOperations(TcadBox& box, std::vector<std::string>& log, bool alsoUnbound, bool runBound = true,
                             std::function<void(std::string_view)> after = {}) {
  HandlerTable& t = box.handlers();
  for (std::string_view name : HandlerTable::OperationNames()) {
    const CommandOperationFn* bound = t.OperationOf(name);
    if (!bound && !alsoUnbound) continue;
    CommandOperationFn previous = (bound && runBound) ? *bound : CommandOperationFn{};
    t.RegisterOperation(name, [&log, name, previous, after](TcadBox& b, bool flag) {
      log.emplace_back(name);
      if (after) after(name);
      if (previous) previous(b, flag);
    });
  }
}

}  // namespace kelvo
