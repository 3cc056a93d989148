// The shared record of command values.
#include "calc/panel_values.h"

namespace kelvo {

TPanelValues PanelValuesRec;

}  // namespace kelvo
