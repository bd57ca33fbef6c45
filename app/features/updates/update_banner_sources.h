#pragma once

namespace vd {

// Fills the home shell's banner sources with the update check and the install probes. Called
// once from start-up, so tests of the shell choose their own sources.
void installUpdateBannerSources();

} // namespace vd
