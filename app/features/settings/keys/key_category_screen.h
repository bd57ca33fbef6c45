#pragma once

#include "features/settings/keys/key_dialogs.h"
#include "features/settings/keys/key_summaries.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace vd {

class SettingsRow;

// One category of the connected services (assistant, plant identification, plant data): an
// introduction and one row per key, each opening its key dialog. The rows show only whether a
// key is stored, never the key.
class KeyCategoryScreen : public Page {
    Q_OBJECT
public:
    enum class Category { ai, plantId, plantInfo };

    // `presence` is what the hub showed, used until the provider answers; the FloraAPI row is
    // there only for a place in the United States.
    KeyCategoryScreen(Category category, KeyPresence presence, bool unitedStates,
                      ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~KeyCategoryScreen() override;

    static QString titleOf(Category category);
    // The keys of the category, in the order of its rows.
    static std::vector<KeyField> fieldsOf(Category category, bool unitedStates);

private:
    void showPresence(const KeyPresence& presence);
    QCoro::Task<> edit(KeyField field);

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::vector<std::pair<ApiProvider, SettingsRow*>> m_rows;
};

} // namespace vd
