#pragma once

#include "data/api/profile_types.h"
#include "data/api/result.h"
#include "data/services/settings/public/preference_write.h"
#include "features/home/home_tab_pages.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;

namespace vd {

class ConnectedServicesSection;
class SettingsApi;
class SettingsGroup;
class SettingsRow;
class SettingsSwitchRow;

// The one place from which the household profile, the active place, the animals kept, the
// connected services, the tools and the About facts are reached. It stores nothing itself: each
// row runs a dialog whose pick a PreferenceMutator writes, opens another screen, or hands a link
// to the desktop. Rows whose screens this build lacks stay hidden.
class SettingsScreen : public Page {
    Q_OBJECT
public:
    SettingsScreen(const UserProfileData& profile, bool scrollToConnectedServices,
                   ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~SettingsScreen() override;

    // The profile the rows show: the profile provider's, else the one the screen was opened with.
    const UserProfileData& shownProfile() const { return m_profile; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QWidget* connectedServicesBlock() const { return m_servicesBlock; }

    // The message of a write that failed; empty for a saved one.
    static QString notSavedText(const PreferenceWrite& write);

private:
    void buildUi();
    QWidget* buildProfileSection(QWidget* content);
    QWidget* buildLocationSection(QWidget* content);
    QWidget* buildAnimalsSection(QWidget* content);
    QWidget* buildConnectedServices(QWidget* content);
    QWidget* buildPlaceSection(QWidget* content);
    QWidget* buildToolsSection(QWidget* content);
    QWidget* buildAboutSection(QWidget* content);

    void showProfile(const UserProfileData& profile);
    void showPlaceCount(const AsyncValue<std::vector<Property>>& places);
    void showArchivedCount(const AsyncValue<int>& count);
    void showSeasonWindow(const AsyncValue<std::optional<StoredSeasonModels>>& window);
    void showFrostDates(const AsyncValue<std::optional<StoredFrostDates>>& dates);
    void scheduleScrollToServices();

    // Runs the write off the UI thread; a saved one refreshes the profile, a failed one says what
    // failed and puts the rows back to the stored values.
    void save(std::function<QFuture<Result<PreferenceWrite>>(const SettingsApi&)> write,
              std::function<void()> onSaved = {});
    void saveProfile(const ProfileUpdate& update, std::function<void()> onSaved = {});
    void say(const QString& text);
    void open(ShellPage pageName);
    void open(const HomeTabPages::PageFactory& make);

    QCoro::Task<> editName();
    QCoro::Task<> editCurrency();
    QCoro::Task<> chooseWeekStart();
    QCoro::Task<> editNotificationTime();
    QCoro::Task<> chooseNameRegion();
    QCoro::Task<> openLocationSheet();
    QCoro::Task<> editZone();
    QCoro::Task<> chooseGrowingCalendar();
    QCoro::Task<> editFrostDates();
    QCoro::Task<> chooseKind();
    QCoro::Task<> chooseFertilizerStyle();
    void toggleUnits();
    void emailSupport();

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    UserProfileData m_profile;
    std::optional<StoredSeasonModels> m_seasonWindow;
    std::optional<StoredFrostDates> m_frost;
    bool m_scrollToServices;
    int m_placeCount = 0;
    int m_archivedCount = 0;

    QScrollArea* m_scroll = nullptr;
    SettingsRow* m_name = nullptr;
    SettingsRow* m_units = nullptr;
    SettingsRow* m_currency = nullptr;
    SettingsRow* m_weekStart = nullptr;
    SettingsRow* m_reminderTime = nullptr;
    SettingsRow* m_cropNames = nullptr;
    SettingsSwitchRow* m_hijri = nullptr;
    SettingsRow* m_address = nullptr;
    SettingsRow* m_zone = nullptr;
    SettingsRow* m_calendar = nullptr;
    SettingsRow* m_frostDates = nullptr;
    SettingsRow* m_coordinates = nullptr;
    SettingsRow* m_switchPlace = nullptr;
    SettingsRow* m_archived = nullptr;
    SettingsSwitchRow* m_bees = nullptr;
    SettingsSwitchRow* m_chickens = nullptr;
    SettingsSwitchRow* m_otherAnimals = nullptr;
    QWidget* m_servicesBlock = nullptr;
    ConnectedServicesSection* m_services = nullptr;
    QLabel* m_placeTitle = nullptr;
    SettingsRow* m_kind = nullptr;
    SettingsRow* m_fertilizer = nullptr;
    SettingsGroup* m_beekeeping = nullptr;
    QLabel* m_aboutLine = nullptr;
};

} // namespace vd
