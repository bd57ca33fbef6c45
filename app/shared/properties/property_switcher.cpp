#include "shared/properties/property_switcher.h"

#include "data/services/locations/public/places_api.h"
#include "data/services/properties/public/property_naming.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/properties/loaded_value.h"
#include "shared/properties/property_choice_sheet.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"

#include <QHash>
#include <QPromise>
#include <algorithm>

namespace vd {

namespace {

// The places in the list's order, with those of one name in the order their "(1)", "(2)" count.
std::vector<Property> inNumberedOrder(std::vector<Property> places) {
    QHash<QString, std::size_t> firstSeen;
    for (std::size_t i = 0; i < places.size(); ++i)
        firstSeen.insert(places[i].name, firstSeen.value(places[i].name, i));
    std::stable_sort(places.begin(), places.end(), [&](const Property& a, const Property& b) {
        return std::pair(firstSeen.value(a.name), a.id) < std::pair(firstSeen.value(b.name), b.id);
    });
    return places;
}
using Promise = std::shared_ptr<QPromise<Unit>>;

void finishSwitch(const Promise& promise) {
    finishOnce(*promise);
}

void switchTo(QWidget* context, ProviderContainer& container, const Property& chosen,
              const std::vector<Property>& places, const Promise& promise) {
    QPointer<QWidget> guard(context);
    QPointer<ProviderContainer> owner(&container);
    const std::shared_ptr<PlacesApi> face = container.read(faceProvider<PlacesApi>());
    const QString name = propertyDisplayName(chosen, places);
    const QString id = chosen.id;
    auto report = [guard, promise](const QString& text) {
        if (guard && !text.isEmpty())
            showSnackBarNow(SnackBarMessenger::root(), text);
        finishSwitch(promise);
    };
    whenAnswered(
        context, face->switchTo(id), [owner, name, report](const Result<PropertySwitchReport>& stored) {
            if (!stored.ok())
                return report(AppLocalizations::ofOrTemplate().switchFailed(stored.failure().errorText));
            if (const PropertySwitchReport& outcome = stored.value(); !outcome.switched())
                return report(AppLocalizations::ofOrTemplate().switchFailed(outcome.error));
            if (!owner)
                return report(QString());
            refreshAfterBulkDataChange(*owner).then(owner.data(), [name, report](QFuture<Unit> refreshed) {
                const QString error = failureOf(refreshed);
                report(error.isEmpty() ? AppLocalizations::ofOrTemplate().switchedTo(name)
                                       : AppLocalizations::ofOrTemplate().switchFailed(error));
            });
        });
}
} // namespace

QFuture<Unit> showPropertySwitcherSheet(QWidget* context, ProviderContainer& container) {
    auto promise = std::make_shared<QPromise<Unit>>();
    promise->start();
    QFuture<Unit> future = promise->future();
    QPointer<ProviderContainer> owner(&container);
    auto failed = [promise](std::exception_ptr) { finishSwitch(promise); };
    whenLoaded<std::vector<Property>>(
        container, activePropertiesProvider, context,
        [context, owner, promise, failed](const std::vector<Property>& places) {
            if (!owner)
                return finishSwitch(promise);
            whenLoaded<std::optional<QString>>(
                *owner, activePropertyIdProvider, context,
                [context, owner, promise, places](const std::optional<QString>& activeId) {
                    if (!owner || places.size() < 2)
                        return finishSwitch(promise);
                    std::vector<PropertyChoice> choices;
                    for (const Property& p : inNumberedOrder(places)) {
                        const bool active = activeId && p.id == *activeId;
                        choices.push_back({p.id, propertyDisplayName(p, places), p.addressText,
                                           active ? QStringLiteral("radio_button_checked")
                                                  : QStringLiteral("radio_button_unchecked"),
                                           active});
                    }
                    QPointer<QWidget> guard(context);
                    const auto chosen =
                        choosePropertyInSheet(context, AppLocalizations::ofOrTemplate().switchLocationTitle(),
                                              std::nullopt, choices);
                    if (!guard || !owner || !chosen || (activeId && *chosen == *activeId))
                        return finishSwitch(promise);
                    const auto it = std::find_if(places.begin(), places.end(),
                                                 [&](const Property& p) { return p.id == *chosen; });
                    switchTo(context, *owner, *it, places, promise);
                },
                failed);
        },
        failed);
    // The context may go before the sheet opens or a switch ends: the future still completes.
    if (context)
        QObject::connect(context, &QObject::destroyed, [promise] { finishSwitch(promise); });
    return future;
}

} // namespace vd
