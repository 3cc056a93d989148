// The panel of each slot. A panel joins by one case in each function.
#include "ui/panels/panel_catalogue.h"

namespace kelvo {

bool CommandPanelBuilt(int slot) {
  switch (slot) {
    default: return false;
  }
}

CommandPanel* MakeCommandPanel(int slot, PanelHost& host) {
  (void)host;
  switch (slot) {
    default: return nullptr;
  }
}

}  // namespace kelvo
