#pragma once

#include "data/services/journal/public/journal_api.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <optional>

class QListView;
class QPushButton;
class QStackedWidget;

namespace vd {

class JournalEntryListModel;

// "Journal": every entry, the latest day first; a tap edits one, "New entry" writes one.
class JournalScreen : public Page {
    Q_OBJECT
public:
    explicit JournalScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // "loading", "empty" or "list" (tests).
    QString state() const { return m_state; }
    JournalEntryListModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    void openEditor(std::optional<JournalEntry> existing = std::nullopt);

private:
    ConsumerRef m_ref;
    QString m_state;
    QWidget* m_body = nullptr;
    QStackedWidget* m_states = nullptr;
    QListView* m_list = nullptr;
    JournalEntryListModel* m_model = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace vd
