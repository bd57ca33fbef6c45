#pragma once

namespace vd {

// The id of the one row of a per-file table (sync_state), and of a per-place table's row written
// before there were places or when no place is active.
inline constexpr const char* kSingletonRowId = "singleton";

} // namespace vd
