#pragma once

// Moved to the UI kit: the insights screen draws these cards too.
#include "shared/dashboard_card.h"
