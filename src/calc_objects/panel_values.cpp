// The shared record of command values.
#include "calc_objects/panel_values.h"

namespace kelvo {

TPanelValues PanelValuesRec;

}  // namespace kelvo
