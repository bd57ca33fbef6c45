#pragma once

#include "features/settings/keys/key_summaries.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;

namespace vd {

class SettingsRow;

// The personal weather stations: one tile per service with its keys' state, and the choice of the
// one station the app polls (at most one; tapping the active one clears the choice).
class WeatherCategoryScreen : public Page {
    Q_OBJECT
public:
    explicit WeatherCategoryScreen(KeyPresence presence, ProviderContainer* container = nullptr,
                                   QWidget* parent = nullptr);
    ~WeatherCategoryScreen() override;

    std::optional<QString> activeService() const { return m_active; }
    // Whether the service's keys are all stored, by the presence map.
    static bool configured(const QString& serviceId, const KeyPresence& presence);

private:
    struct Tile {
        QString id;
        SettingsRow* row;
        QLabel* chip;
    };
    void showTiles();
    void tapped(const QString& serviceId);
    void setActive(const std::optional<QString>& serviceId);
    QCoro::Task<> configure(QString serviceId);

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    KeyPresence m_presence;
    std::optional<QString> m_active;
    std::vector<Tile> m_tiles;
};

} // namespace vd
