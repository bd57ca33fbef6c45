/*
 * Keeps the insights scope and the folded state of its control in memory and mirrors both in the
 * preference store. The first build of the scope answers at once when the places and the active
 * place are already loaded; otherwise it starts with all locations and lets a chain of waits set
 * the restored scope later. Deferred work checks the notifier's alive flag before it touches the
 * notifier. Failures of the store are swallowed, so the state in memory is what the screen
 * follows.
 */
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

// A missing store or one that throws leaves the value unsaved, and the caller is not told.
void storeBool(const char* key, bool value) {
    try {
        if (auto prefs = preferences())
            prefs->setBool(QString::fromLatin1(key), value);
    } catch (...) {
    }
}

// Keeps the order of the places, because restored() falls back on the first id.
std::vector<QString> idsOf(const std::vector<Property>& places) {
    std::vector<QString> ids;
    for (const auto& p : places)
        ids.push_back(p.id);
    return ids;
}

} // namespace

InsightsScope InsightsScopeNotifier::build(Ref& ref) {
    // Only the first build on this object restores; the flag goes up before the waits start, so
    // they are not queued twice.
    if (!m_restoreStarted) {
        m_restoreStarted = true;
        // The places known already (the home screen read them): the scope chosen at once, so no
        // section reads every place's records first.
        ProviderContainer* container = &ref.container();
        // Read, not watched: a later change of the places or of the active place must not run this
        // build again over the user's choice.
        const auto places = container->readAsync(activePropertiesProvider);
        const auto active = container->readAsync(activePropertyIdProvider);
        // A value that is still loading or carries an error does not count as known and takes the
        // waiting path below.
        if (places.hasValue() && !places.hasError() && !places.isLoading() && active.hasValue() &&
            !active.hasError() && !active.isLoading())
            return restored(idsOf(places.value()), active.value()).value_or(InsightsScope::all());
        std::weak_ptr<bool> alive = m_alive;
        // The waits begin on the next event-loop turn, so setState() is not called before this
        // build has returned its first state. The context object drops the timer if the build is
        // torn down earlier.
        QTimer::singleShot(0, ref.qtContext(), [this, container, alive] {
            whenValue<std::vector<Property>>(
                *container, activePropertiesProvider, [this, container, alive](const auto& props) {
                    const std::vector<QString> ids = idsOf(props);
                    whenValue<std::optional<QString>>(
                        *container, activePropertyIdProvider,
                        [this, ids, alive](const std::optional<QString>& activeId) {
                            // The lock fails or the flag reads false once the notifier is
                            // destroyed; only after this check may `this` be used.
                            if (auto a = alive.lock(); a && *a)
                                if (const auto scope = restored(ids, activeId))
                                    setState(*scope);
                        });
                });
        });
    }
    return InsightsScope::all();
}

std::optional<InsightsScope> InsightsScopeNotifier::restored(const std::vector<QString>& activeIds,
                                                             const std::optional<QString>& activeId) {
    try {
        // With one place or none there is nothing to choose between, so the stored scope is not
        // consulted.
        if (activeIds.size() < 2) {
            if (activeId)
                return InsightsScope::single(*activeId);
            return std::nullopt;
        }
        const auto prefs = preferences();
        if (!prefs)
            return std::nullopt;
        // Asked before the single id, because setAll() leaves the id of an earlier choice in the
        // store.
        if (prefs->getBool(QString::fromLatin1(kAllKey)).value_or(false))
            return InsightsScope::all();
        const auto stored = prefs->getString(QString::fromLatin1(kSinglePropertyKey));
        // A stored id counts only while its place is still listed. With places a and b, a stored c
        // and b active the result is b; with no active place it is a, the first one.
        if (stored && std::find(activeIds.begin(), activeIds.end(), *stored) != activeIds.end())
            return InsightsScope::single(*stored);
        return InsightsScope::single(activeId.value_or(activeIds.front()));
    } catch (...) {
    }
    // Reached only when the store threw; build() then stays with all locations.
    return std::nullopt;
}

void InsightsScopeNotifier::setAll() {
    setState(InsightsScope::all());
    storeBool(kAllKey, true);
}

void InsightsScopeNotifier::setSingle(const QString& propertyId) {
    setState(InsightsScope::single(propertyId));
    // Clearing this flag is what lets restored() get as far as the id written next.
    storeBool(kAllKey, false);
    try {
        if (auto prefs = preferences())
            prefs->setString(QString::fromLatin1(kSinglePropertyKey), propertyId);
    } catch (...) {
    }
}

bool ScopeControlCollapsedNotifier::build(Ref& ref) {
    std::weak_ptr<bool> alive = m_alive;
    // The control starts unfolded and the store is read one turn later, after build() has
    // returned. setState() runs only when the stored value differs, so an unfolded control causes
    // no second update.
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
