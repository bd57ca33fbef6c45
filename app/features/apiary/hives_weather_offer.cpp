// The apiary weather the insights screen places under its hive figures: the same section as the
// hive list's, loaded for the active place.

#include "data/services/apiary/public/apiary_weather_api.h"
#include "features/apiary/hives_weather_section.h"
#include "features/home/home_tab_pages.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/provider_container.h"

namespace vd {

namespace {

QWidget* offeredHivesWeather(QWidget* parent) {
    auto* section = new HivesWeatherSection(parent);
    ProviderContainer* container = ProviderContainer::current();
    if (!container)
        return section;
    const auto place = container->readAsync(activePropertyIdProvider);
    const auto profile = container->readAsync(userProfileProvider);
    const bool metric = profile.hasValue() && profile.value() && profile.value()->units == Units::metric;
    whenAnswered(section,
                 container->read(faceProvider<ApiaryWeatherApi>())
                     ->weatherCard(place.hasValue() ? place.value() : std::nullopt),
                 [section, metric](Result<ApiaryWeatherCard> card) {
                     // Offline the section says the weather could not be had rather than vanish.
                     section->setSurface(card ? card.value().surface : HiveWeatherSurface{}, metric);
                     section->setNotes(card ? std::optional(card.value().notes) : std::nullopt);
                 });
    return section;
}

const bool kHivesWeatherOffered = [] {
    HomeServices::instance().makeHivesWeatherSection = offeredHivesWeather;
    return true;
}();

} // namespace

} // namespace vd
