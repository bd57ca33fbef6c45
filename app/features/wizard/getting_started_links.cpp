// The first moves of the closing page that exist in this build. Settings, the crop manager and
// the breed guides are not built yet, so their rows stay hidden.

#include "features/plants/add_plant_screen.h"
#include "features/wizard/getting_started_step.h"
#include "shared/navigator.h"

namespace vd {

namespace {
const bool kLinked = [] {
    GettingStartedEntries::instance().openAddPlant = [](QWidget*) {
        if (Navigator* root = Navigator::root())
            root->push(new AddPlantScreen());
    };
    return true;
}();
} // namespace

} // namespace vd
