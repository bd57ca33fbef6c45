#include "shared/providers/insights_scope.h"

#include "platform/platform.h"
#include "platform/preferences.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/when_settled.h"

#include <QTimer>
#include <algorithm>

namespace vd {

namespace {

// Calls `done` once with the provider's first settled value (nothing more on failure).
template <class T, class P>
void whenValue(ProviderContainer& container, const P& provider, std::function<void(const T&)> done) {
    whenSettled(container, provider, nullptr, [done](const AsyncValue<T>& state) {
        if (!state.hasError())
            done(state.value());
    });
}

std::shared_ptr<Preferences> preferences() {
    return Platform::get<Preferences>();
}

void storeBool(const char* key, bool value) {
    try {
        if (auto prefs = preferences())
            prefs->setBool(QString::fromLatin1(key), value);
    } catch (...) {
    }
}

} // namespace

InsightsScope InsightsScopeNotifier::build(Ref& ref) {
    if (!m_restoreStarted) {
        m_restoreStarted = true;
        ProviderContainer* container = &ref.container();
        std::weak_ptr<bool> alive = m_alive;
        QTimer::singleShot(0, ref.qtContext(), [this, container, alive] {
            whenValue<std::vector<Property>>(
                *container, activePropertiesProvider, [this, container, alive](const auto& props) {
                    std::vector<QString> ids;
                    for (const auto& p : props)
                        ids.push_back(p.id);
                    whenValue<std::optional<QString>>(
                        *container, activePropertyIdProvider,
                        [this, ids, alive](const std::optional<QString>& activeId) {
                            if (auto a = alive.lock(); a && *a)
                                restore(ids, activeId);
                        });
                });
        });
    }
    return InsightsScope::all();
}

void InsightsScopeNotifier::restore(const std::vector<QString>& activeIds,
                                    const std::optional<QString>& activeId) {
    try {
        if (activeIds.size() < 2) {
            if (activeId)
                setState(InsightsScope::single(*activeId));
            return;
        }
        const auto prefs = preferences();
        if (!prefs)
            return;
        if (prefs->getBool(QString::fromLatin1(kAllKey)).value_or(false)) {
            setState(InsightsScope::all());
            return;
        }
        const auto stored = prefs->getString(QString::fromLatin1(kSinglePropertyKey));
        if (stored && std::find(activeIds.begin(), activeIds.end(), *stored) != activeIds.end())
            setState(InsightsScope::single(*stored));
        else
            setState(InsightsScope::single(activeId.value_or(activeIds.front())));
    } catch (...) {
    }
}

void InsightsScopeNotifier::setAll() {
    setState(InsightsScope::all());
    storeBool(kAllKey, true);
}

void InsightsScopeNotifier::setSingle(const QString& propertyId) {
    setState(InsightsScope::single(propertyId));
    storeBool(kAllKey, false);
    try {
        if (auto prefs = preferences())
            prefs->setString(QString::fromLatin1(kSinglePropertyKey), propertyId);
    } catch (...) {
    }
}

bool ScopeControlCollapsedNotifier::build(Ref& ref) {
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, ref.qtContext(), [this, alive] {
        try {
            const auto prefs = preferences();
            const bool stored = prefs ? prefs->getBool(QString::fromLatin1(kKey)).value_or(false) : false;
            if (auto a = alive.lock(); a && *a && stored != state())
                setState(stored);
        } catch (...) {
        }
    });
    return false;
}

void ScopeControlCollapsedNotifier::toggle() {
    const bool next = !state();
    setState(next);
    storeBool(kKey, next);
}

const NotifierProvider<InsightsScopeNotifier> insightsScopeProvider(QStringLiteral("insightsScopeProvider"));

const Provider<std::optional<QString>>
    insightsScopePropertyIdProvider(QStringLiteral("insightsScopePropertyIdProvider"),
                                    [](Ref& ref) { return ref.watch(insightsScopeProvider).propertyId(); });

const Provider<bool> insightsScopeIsAllProvider(QStringLiteral("insightsScopeIsAllProvider"), [](Ref& ref) {
    return ref.watch(insightsScopeProvider).isAll();
});

const NotifierProvider<ScopeControlCollapsedNotifier>
    scopeControlCollapsedProvider(QStringLiteral("scopeControlCollapsedProvider"));

} // namespace vd
