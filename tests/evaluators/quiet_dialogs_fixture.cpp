// Every test of this binary starts with scripted dialogs: the evaluators report bad input in
// message boxes.
#include "support/quiet_dialogs.h"

KELVO_QUIET_DIALOGS()
