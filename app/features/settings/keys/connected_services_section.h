#pragma once

#include "data/api/profile_types.h"
#include "features/settings/keys/key_summaries.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace vd {

class SettingsRow;

// The connected-services card of the settings screen: one row per category with a summary of the
// keys stored, each opening the category's screen. Without a system keyring it says what to
// install instead, and the rows are disabled (keys are never kept anywhere else).
class ConnectedServicesSection : public QWidget {
    Q_OBJECT
public:
    explicit ConnectedServicesSection(ProviderContainer* container, QWidget* parent = nullptr);
    ~ConnectedServicesSection() override;

    // The profile decides whether the place is in the United States (FloraAPI).
    void setProfile(const UserProfileData& profile);

    static QString noKeyringText();

private:
    void showPresence(const AsyncValue<KeyPresence>& presence);
    void showSummaries();
    void openCategory(int row);

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::optional<KeyPresence> m_presence;
    bool m_unitedStates = false;
    QWidget* m_loading;
    QLabel* m_message;
    std::vector<SettingsRow*> m_rows;
};

} // namespace vd
