#pragma once

namespace vd {

// Gives the dashboard's fertigation card the shared refill dialog behind "Log refill" and the
// calibration hint under each row. Called once at start-up.
void installFertigationRefillHooks();

} // namespace vd
