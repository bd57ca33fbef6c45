#pragma once

#include "shared/providers/providers.h"

#include <QWidget>

namespace vd {

// A widget that shows providers: rebuild() reads them with watch(); any change of a watched
// provider schedules one rebuild, coalesced per event-loop turn.
class ConsumerWidget : public QWidget {
    Q_OBJECT
public:
    explicit ConsumerWidget(QWidget* parent = nullptr, ProviderContainer* container = nullptr);
    ~ConsumerWidget() override;

    ProviderContainer& container() const { return *m_container; }
    // Rebuilds now (the first build runs on the first event-loop turn after construction).
    void rebuildNow();
    int rebuildCount() const { return m_rebuilds; }

protected:
    virtual void rebuild() = 0;

    template <class P> auto watch(const P& provider) -> decltype(container().read(provider)) {
        if (!m_watched.count(&provider)) {
            m_watched.insert(&provider);
            m_subscriptions.push_back(container().listen(provider, [this](const auto&) { scheduleRebuild(); }));
        }
        return container().read(provider);
    }
    template <class P> auto read(const P& provider) -> decltype(container().read(provider)) {
        return container().read(provider);
    }
    void scheduleRebuild();

private:
    QPointer<ProviderContainer> m_container;
    std::set<const ProviderBase*> m_watched;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    bool m_scheduled = false;
    int m_rebuilds = 0;
};

} // namespace vd
