#pragma once

namespace vd {

// Mounts the plant screens into the home shell: the plant list as the Plants tab and the
// add-plant page behind the shell's "Add plant". Runs once at load; tests that empty the
// shell's registrations call it again.
void mountPlantScreens();

} // namespace vd
