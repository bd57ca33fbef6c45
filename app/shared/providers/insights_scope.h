#pragma once

#include "shared/providers/providers.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

// What the insights screen, the reports and finance show: every location, or one.
class InsightsScope {
public:
    static InsightsScope all() { return InsightsScope(std::nullopt); }
    static InsightsScope single(QString propertyId) { return InsightsScope(std::move(propertyId)); }
    bool isAll() const { return !m_propertyId; }
    // The location of a single scope; none for all locations.
    const std::optional<QString>& propertyId() const { return m_propertyId; }
    bool operator==(const InsightsScope&) const = default;

private:
    explicit InsightsScope(std::optional<QString> id)
        : m_propertyId(std::move(id)) {}
    std::optional<QString> m_propertyId;
};

// Holds the scope for the whole run; restores it once from the platform preference store.
class InsightsScopeNotifier : public Notifier<InsightsScope> {
public:
    static constexpr const char* kAllKey = "insights_scope_all";
    static constexpr const char* kSinglePropertyKey = "insights_scope_single_property_id";

    InsightsScope build(Ref& ref) override;
    // The in-memory value changes first; storing it may fail without effect on the screen.
    void setAll();
    void setSingle(const QString& propertyId);

private:
    // The scope stored for these places, or the active one of a single place; none when neither.
    static std::optional<InsightsScope> restored(const std::vector<QString>& activeIds,
                                                 const std::optional<QString>& activeId);
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_restoreStarted = false;

public:
    ~InsightsScopeNotifier() override { *m_alive = false; }
};

// Whether the scope control is folded; restored once from the preference store.
class ScopeControlCollapsedNotifier : public Notifier<bool> {
public:
    static constexpr const char* kKey = "insights_scope_control_collapsed";
    bool build(Ref& ref) override;
    void toggle();

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

public:
    ~ScopeControlCollapsedNotifier() override { *m_alive = false; }
};

extern const NotifierProvider<InsightsScopeNotifier> insightsScopeProvider;
// The location of a single scope; none for all locations.
extern const Provider<std::optional<QString>> insightsScopePropertyIdProvider;
extern const Provider<bool> insightsScopeIsAllProvider;
extern const NotifierProvider<ScopeControlCollapsedNotifier> scopeControlCollapsedProvider;

} // namespace vd
