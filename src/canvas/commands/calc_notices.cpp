// One message box per notice a calculation returned.
#include "canvas/commands/calc_notices.h"

#include "platform/gui/dialogs.h"

namespace kelvo {

void ShowCalcNotices(const CalcNotices& notices) {
  for (const CalcNotice& n : notices)
    dialogs().message(n.text, n.kind == CalcNotice::Kind::Error ? MsgKind::Error : MsgKind::Warning, MsgButtons::Ok);
}

}  // namespace kelvo
