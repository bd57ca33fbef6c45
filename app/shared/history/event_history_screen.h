#pragma once

#include "shared/history/event_history_entry.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <exception>
#include <functional>
#include <vector>

class QLabel;
class QListView;
class QStackedWidget;

namespace vd {

class EventHistoryModel;

// The full history of one record: one card per event, newest as the caller orders them, each
// with Edit (when the entry has an edit action) and Delete behind its row menu. The caller hands
// in a provider of the records (a query stream, so the list follows every write) and a function
// that turns a record into an entry:
//
//     navigator->push(new EventHistoryScreen(texts.hiveEventsTitle(), hiveEventsProvider(hiveId),
//         std::function([](QWidget* view, ConsumerRef& ref, const HiveEvent& e) {
//             return EventHistoryEntry{"hive", title(e), subtitle(e), texts.deleteEventText(),
//                                      [&ref, id = e.id] { return deleteHiveEvent(ref, id); }};
//         }), texts.noEventsLoggedYet()));
//
// Loading shows a progress ring, a failure its friendly text, an empty list the caller's text.
class EventHistoryScreen : public Page {
    Q_OBJECT
public:
    template <class P, class T>
    EventHistoryScreen(
        const QString& title, const P& records,
        std::function<EventHistoryEntry(QWidget* view, ConsumerRef& ref, const T& record)> buildEntry,
        const QString& emptyText, QWidget* parent = nullptr, ProviderContainer* container = nullptr)
        : EventHistoryScreen(title, emptyText, parent, container) {
        m_ref.listen(records, [this, buildEntry](const AsyncValue<std::vector<T>>& value) {
            if (value.hasError() && !value.isLoading()) {
                showError(value.errorPtr());
            } else if (value.hasValue()) {
                std::vector<EventHistoryEntry> entries;
                entries.reserve(value.valueOrNull()->size());
                for (const T& record : *value.valueOrNull())
                    entries.push_back(buildEntry(this, m_ref, record));
                showEntries(std::move(entries));
            } else {
                showLoading();
            }
        });
    }

    EventHistoryModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    // Asks to delete the entry of `row` (its row menu's Delete).
    void requestDelete(int row);

private:
    EventHistoryScreen(const QString& title, const QString& emptyText, QWidget* parent,
                       ProviderContainer* container);
    void showLoading();
    void showError(std::exception_ptr error);
    void showEntries(std::vector<EventHistoryEntry> entries);
    void attachRowMenus();

    ConsumerRef m_ref;
    QStackedWidget* m_states = nullptr;
    QWidget* m_loading = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_empty = nullptr;
    QListView* m_list = nullptr;
    EventHistoryModel* m_model = nullptr;
};

} // namespace vd
