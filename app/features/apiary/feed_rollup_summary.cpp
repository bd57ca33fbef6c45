#include "features/apiary/feed_rollup_summary.h"

#include "l10n/app_localizations.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>
#include <cmath>

namespace vd {

namespace {

constexpr std::array<FeedType, 6> kSummaryKinds{FeedType::syrup1to1, FeedType::syrup2to1, FeedType::fondant,
                                                FeedType::drySugar,  FeedType::pollenSub, FeedType::other};

// Tenths, halves away from zero; no decimals when whole.
QString feedAmountText(double amount) {
    const double tenths = std::round(amount * 10) / 10;
    if (tenths == std::round(tenths))
        return QString::number(static_cast<long long>(std::round(tenths)));
    return QString::number(tenths, 'f', 1);
}

} // namespace

QString feedKindLabel(FeedType type) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    switch (type) {
    case FeedType::syrup1to1:
        return t.feedKindSyrupLight();
    case FeedType::syrup2to1:
        return t.feedKindSyrupHeavy();
    case FeedType::fondant:
        return t.feedKindFondant();
    case FeedType::drySugar:
        return t.feedKindDrySugar();
    case FeedType::pollenSub:
        return t.feedKindPollenSub();
    case FeedType::other:
        break;
    }
    return t.feedKindOther();
}

FeedRollupSummary::FeedRollupSummary(const FeedRollup& rollup, QString emptyText, QWidget* parent,
                                     ProviderContainer* container)
    : QWidget(parent)
    , m_ref(container)
    , m_rollup(rollup)
    , m_emptyText(std::move(emptyText)) {
    setObjectName(QStringLiteral("feedRollupSummary"));
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    if (m_emptyText.isEmpty())
        m_emptyText = t.feedSummaryNone();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    m_empty = plainTextLabel(m_emptyText, TypeRole::bodyMedium, s.onSurfaceVariant, this,
                             QStringLiteral("feedSummaryEmpty"));
    column->addWidget(m_empty);
    m_sugarRow = new QWidget(this);
    auto* sugarLine = new QHBoxLayout(m_sugarRow);
    sugarLine->setContentsMargins(0, 0, 0, 0);
    sugarLine->setSpacing(spacing::s);
    m_sugar =
        plainTextLabel(QString(), TypeRole::titleMedium, {}, m_sugarRow, QStringLiteral("feedSummarySugar"));
    sugarLine->addWidget(m_sugar);
    sugarLine->addWidget(
        plainTextLabel(t.feedSummarySugarWord(), TypeRole::bodySmall, s.onSurfaceVariant, m_sugarRow), 0,
        Qt::AlignBaseline);
    sugarLine->addStretch(1);
    column->addWidget(m_sugarRow);
    m_approximate = plainTextLabel(t.feedSummaryApproximate(), TypeRole::bodySmall, s.onSurfaceVariant, this,
                                   QStringLiteral("feedSummaryApproximate"));
    column->addWidget(m_approximate);
    m_breakdown =
        plainTextLabel(QString(), TypeRole::bodyMedium, {}, this, QStringLiteral("feedSummaryBreakdown"));
    m_breakdown->setWordWrap(true);
    column->addWidget(m_breakdown);
    m_untyped = plainTextLabel(QString(), TypeRole::bodySmall, s.onSurfaceVariant, this,
                               QStringLiteral("feedSummaryUntyped"));
    column->addWidget(m_untyped);
    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
        m_units = profile.hasValue() && profile.value() ? UnitSystem(profile.value()->units) : UnitSystem{};
        refresh();
    });
    refresh();
}

void FeedRollupSummary::setRollup(const FeedRollup& rollup) {
    m_rollup = rollup;
    refresh();
}

void FeedRollupSummary::refresh() {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const bool data = m_rollup.hasData();
    m_empty->setVisible(!data);
    const bool sugar = data && m_rollup.sugarEquivalentLb > 0;
    m_sugarRow->setVisible(sugar);
    m_approximate->setVisible(sugar);
    if (sugar)
        m_sugar->setText(t.feedSummarySugar(formatWeightLb(m_rollup.sugarEquivalentLb, m_units)));
    const QString items = data ? breakdown(m_rollup, m_units) : QString();
    m_breakdown->setText(items);
    m_breakdown->setVisible(!items.isEmpty());
    m_untyped->setVisible(data && m_rollup.untypedCount > 0);
    if (m_rollup.untypedCount > 0)
        m_untyped->setText(t.feedSummaryUntyped(m_rollup.untypedCount));
}

QString FeedRollupSummary::breakdown(const FeedRollup& rollup, UnitSystem units) {
    const bool metric = units == Units::metric;
    QStringList items;
    for (const FeedType kind : kSummaryKinds) {
        const auto it = rollup.byType.find(kind);
        if (it == rollup.byType.end())
            continue;
        const bool syrup = kind == FeedType::syrup1to1 || kind == FeedType::syrup2to1;
        double amount = it->second;
        if (metric)
            amount *= syrup ? unit_factors::gallonToLitre : unit_factors::lbToKg;
        const QString unit = syrup ? (metric ? QStringLiteral("L") : QStringLiteral("gal"))
                                   : (metric ? QStringLiteral("kg") : QStringLiteral("lb"));
        items << feedKindLabel(kind) + u' ' + feedAmountText(amount) + u' ' + unit;
    }
    return items.join(QStringLiteral("  ·  "));
}

} // namespace vd
