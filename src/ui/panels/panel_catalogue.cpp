// The panel of each slot. A panel joins by one case in each function.
#include "ui/panels/panel_catalogue.h"

#include "ui/panels/erase_panel.h"

namespace kelvo {

bool CommandPanelBuilt(int slot) {
  switch (slot) {
    case 10: return true;
    default: return false;
  }
}

CommandPanel* MakeCommandPanel(int slot, PanelHost& host) {
  switch (slot) {
    case 10: return new TFrame11(host);
    default: return nullptr;
  }
}

}  // namespace kelvo
