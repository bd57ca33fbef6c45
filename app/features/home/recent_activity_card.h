#pragma once

// Moved to the UI kit: the insights screen draws these cards too.
#include "shared/recent_activity_card.h"
