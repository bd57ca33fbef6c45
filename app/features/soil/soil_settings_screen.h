#pragma once

#include "data/services/soil/public/soil_api.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace vd {

class ErrorBox;

// The active place, following the properties table (and a switch of place).
extern const StreamProvider<std::optional<Property>> soilSettingsPropertyProvider;

// "Soil & irrigation water": the active place's pH band, salinity, calcareous and sodic flags and
// irrigation-water EC. Each pick is saved at once, one setting at a time; a failed save says so.
class SoilSettingsScreen : public Page {
    Q_OBJECT
public:
    explicit SoilSettingsScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~SoilSettingsScreen() override;

    void editPhBand();
    void editSalinity();
    void editCalcareous();
    void editSodic();
    void editWaterEc();

    // "2.0" → 2; blank or not a number → none (clears the value).
    static std::optional<double> parseEc(const QString& text);

private:
    void showProperty(const AsyncValue<std::optional<Property>>& property);
    void showRegionNote(const AsyncValue<std::optional<UserProfileData>>& profile);
    void save(const PropertySoilUpdate& change);

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::optional<Property> m_property;
    QStackedWidget* m_stack;
    QLabel* m_message;
    ErrorBox* m_error;
    QLabel* m_regionNote;
    QPushButton* m_ph;
    QPushButton* m_salinity;
    QPushButton* m_calcareous;
    QPushButton* m_sodic;
    QPushButton* m_ec;
};

} // namespace vd
