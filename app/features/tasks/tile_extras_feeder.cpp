/*
 * Feeds a reminder list model with place labels and the Hijri flag, both driven by provider
 * subscriptions. A change in the active places is stored and starts a refresh, which asks TasksApi
 * for the places of the rows and turns the returned ids into display names. Answers arrive later,
 * so a counter ties each one to the refresh that asked for it. Without a container nothing is
 * subscribed.
 */
#include "features/tasks/tile_extras_feeder.h"

#include "data/services/properties/public/property_naming.h"
#include "data/services/tasks/public/tasks_api.h"
#include "features/tasks/reminder_list_model.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

namespace vd {

TileExtrasFeeder::TileExtrasFeeder(ReminderListModel* model, ProviderContainer* container, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_container(container) {
    if (!m_container)
        return;
    m_subscriptions.push_back(m_container->listen(
        activePropertiesProvider,
        [this](const AsyncValue<std::vector<Property>>& v) {
            // No value, or a value that comes with an error, counts as no places, so the labels
            // are cleared.
            std::vector<Property> places =
                v.hasValue() && !v.hasError() ? v.value() : std::vector<Property>{};
            if (places == m_places)
                return;
            m_places = std::move(places);
            refresh();
        },
        true));
    m_subscriptions.push_back(m_container->listen(
        userProfileProvider,
        [this](const AsyncValue<std::optional<UserProfileData>>& v) {
            m_model->setShowHijri(v.hasValue() && v.value() && v.value()->showHijriDates);
        },
        true));
}

TileExtrasFeeder::~TileExtrasFeeder() = default;

void TileExtrasFeeder::refresh() {
    // Counted up before the early return too: if the second place goes away while answer 4 is
    // pending, the count becomes 5, the labels are cleared and answer 4 cannot bring them back.
    const int asked = ++m_asked;
    if (m_places.size() < 2 || !m_container || m_model->rowCount() == 0) {
        m_model->setPropertyLabels({});
        return;
    }
    whenAnswered(
        this, m_container->read(faceProvider<TasksApi>())->placesOf(m_model->reminders()),
        [this, asked](QHash<QString, QString> ids) {
            if (asked != m_asked)
                return; // newer rows were set meanwhile; their answer follows
            QHash<QString, QString> labels;
            // A row whose id matches no active place gets no label.
            for (auto it = ids.cbegin(); it != ids.cend(); ++it)
                for (const auto& place : m_places)
                    if (place.id == it.value()) {
                        labels.insert(it.key(), propertyDisplayName(place, m_places));
                        break;
                    }
            m_model->setPropertyLabels(std::move(labels));
        },
        // Tiles go without their place tag rather than the list failing.
        [](const Failure&) {});
}

} // namespace vd
