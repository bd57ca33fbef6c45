#pragma once

// Asks for a key on the spot when a feature needs one that is not stored: explains why, coaches
// the user through getting one and stores it. Usage:
//   if (!showNeedsKeySheet(this, ApiProvider::plantnet)) return;     // "Not now" or closed
//   ... read the key again and go on only when it is there ...
// False without showing anything for a provider the catalogue has no entry for.

#include "data/services/api_keys/public/api_keys_api.h"
#include "shared/api_keys/api_provider_info.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vd {

// The sheet's content; it closes its sheet with accept() once a key is stored.
class NeedsKeySheet : public QWidget {
    Q_OBJECT
public:
    // The key is stored through `keys`.
    NeedsKeySheet(ApiProvider provider, ApiProviderInfo info, std::shared_ptr<const ApiKeysApi> keys,
                  QWidget* parent = nullptr);

    QLineEdit* keyField() const { return m_field; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* notNowButton() const { return m_notNow; }
    bool isSaving() const { return m_saving; }

Q_SIGNALS:
    void saved();
    void dismissed();

private:
    void save();
    void refreshSaveButton();
    void saveFinished(bool stored);

    ApiProvider m_provider;
    std::shared_ptr<const ApiKeysApi> m_keys;
    QLineEdit* m_field;
    QPushButton* m_save;
    QPushButton* m_notNow;
    QLabel* m_error;
    bool m_saving = false;
};

// Stores the key through the current provider scope's façade; false without one.
bool showNeedsKeySheet(QWidget* context, ApiProvider provider);

} // namespace vd
