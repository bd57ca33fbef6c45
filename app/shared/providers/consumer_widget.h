#pragma once

#include "shared/providers/consumer_ref.h"

#include <QWidget>
#include <set>

namespace vd {

// A widget that shows providers. It builds its widgets once, in its constructor, and updates them
// from listeners; nothing is torn down to show new data:
//
//     HomePlaceholder::HomePlaceholder(QWidget* parent) : ConsumerWidget(parent) {
//         m_greeting = new QLabel(this);               // built once
//         listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& v) {
//             if (v.hasValue() && *v.valueOrNull())    // a refreshed profile updates the label
//                 m_greeting->setText(greetingFor(**v.valueOrNull()));
//         });
//     }
//
// listen() calls the listener at once and after every change (coalesced per event-loop turn);
// listenToChanges() only after changes. Widgets that cannot derive from ConsumerWidget (a Page, a
// dialog, an item model) hold a ConsumerRef member instead; it is the same API.
//
// rebuild() and watch() remain for small content that is cheapest to redo as a whole (a card
// grid's own content widget): any change of a watched provider schedules one rebuild(). Screens
// use listeners.
class ConsumerWidget : public QWidget {
    Q_OBJECT
public:
    explicit ConsumerWidget(QWidget* parent = nullptr, ProviderContainer* container = nullptr);
    ~ConsumerWidget() override;

    ProviderContainer& container() const { return m_ref.container(); }
    ConsumerRef& ref() { return m_ref; }
    // Runs rebuild() now.
    void rebuildNow();
    int rebuildCount() const { return m_rebuilds; }

protected:
    template <class P, class F> void listen(const P& provider, F listener) {
        m_ref.listen(provider, std::move(listener));
    }
    template <class P, class F> void listenToChanges(const P& provider, F listener) {
        m_ref.listenToChanges(provider, std::move(listener));
    }
    template <class P> auto readAsync(const P& provider) { return m_ref.readAsync(provider); }
    template <class P> auto read(const P& provider) -> decltype(container().read(provider)) {
        return container().read(provider);
    }

    // Whole-content rebuilds (see above). The first runs on the first event-loop turn after
    // construction.
    virtual void rebuild() {}
    template <class P> auto watch(const P& provider) -> decltype(container().read(provider)) {
        if (!m_watched.count(&provider)) {
            m_watched.insert(&provider);
            m_watchSubscriptions.push_back(
                container().listen(provider, [this](const auto&) { scheduleRebuild(); }));
        }
        return container().read(provider);
    }
    void scheduleRebuild();

private:
    ConsumerRef m_ref;
    std::set<const ProviderBase*> m_watched;
    std::vector<std::unique_ptr<ProviderSubscription>> m_watchSubscriptions;
    bool m_scheduled = false;
    int m_rebuilds = 0;
};

} // namespace vd
