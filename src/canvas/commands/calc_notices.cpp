// One message box per notice a calculation returned.
#include "canvas/commands/calc_notices.h"

#include "platform/gui/dialogs.h"

namespace kelvo {

void ShowCalcNotices(const CalcNotices& notices) {
  for (const CalcNotice& n : notices) {
    const MsgKind kind = n.kind == CalcNotice::Kind::Error         ? MsgKind::Error
                         : n.kind == CalcNotice::Kind::Information ? MsgKind::Information
                                                                   : MsgKind::Warning;
    dialogs().message(n.text, kind, MsgButtons::Ok);
  }
}

}  // namespace kelvo
