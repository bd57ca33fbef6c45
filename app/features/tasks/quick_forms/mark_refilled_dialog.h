#pragma once

// A refill reminder opens the same "Log refill" dialog as the dashboard and the zone editor.
#include "shared/fertigation/mark_refilled_dialog.h"
