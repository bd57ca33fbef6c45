#pragma once

#include "shared/navigator.h" // Page::navigator() needs the complete type
#include "shared/page.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/consumer_ref.h"

class QLabel;

namespace vd {

// Stands in for the home screen until it is built: greets the user by the profile's display
// name. Built once; a refreshed profile updates the greeting in place.
class HomePlaceholder : public Page {
    Q_OBJECT
public:
    explicit HomePlaceholder(ProviderContainer& container, QWidget* parent = nullptr);
    QString greeting() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showProfile(const AsyncValue<std::optional<UserProfileData>>& profile);
    void retranslate();
    ConsumerRef m_ref;
    QLabel* m_greeting;
    QLabel* m_notYet;
    QString m_displayName;
};

} // namespace vd
