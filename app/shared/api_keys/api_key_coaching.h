#pragma once

// How to get a key for one outside service: its pricing, the numbered setup steps and a button
// that opens the sign-up page in the browser. The needs-a-key sheet and the settings key dialogs
// show it under their fields: layout->addWidget(new ApiKeyCoaching(*apiProviderInfo(p), this));

#include "shared/api_keys/api_provider_info.h"

#include <QWidget>

class QPushButton;

namespace vd {

class ApiKeyCoaching : public QWidget {
    Q_OBJECT
public:
    explicit ApiKeyCoaching(ApiProviderInfo info, QWidget* parent = nullptr);
    QPushButton* signupButton() const { return m_signup; }

private:
    ApiProviderInfo m_info;
    QPushButton* m_signup;
};

} // namespace vd
