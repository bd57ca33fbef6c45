// The poultry forms the reminders open by a flock's id.
#include "features/animals/egg_log_form.h"
#include "features/animals/log_flock_event_screen.h"
#include "features/home/home_tab_pages.h"

namespace vd {
namespace {

const bool kEggLogMounted = HomeTabPages::mountRecordPage(
    RecordPage::eggLog, [](const QString& flockId, ProviderContainer* container) -> Page* {
        return new EggLogForm(flockId, std::nullopt, container);
    });
const bool kFlockEventMounted = HomeTabPages::mountRecordPage(
    RecordPage::flockEvent, [](const QString& flockId, ProviderContainer* container) -> Page* {
        return new LogFlockEventScreen(flockId, std::nullopt, container);
    });

} // namespace
} // namespace vd
