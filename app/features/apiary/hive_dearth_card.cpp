#include "features/apiary/hive_dearth_card.h"

#include "features/apiary/hive_seasonal_providers.h"
#include "l10n/app_localizations.h"
#include "shared/icons.h"
#include "shared/info/info_dot.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

namespace {

QString dearthFactorText(const AppLocalizations& t, DearthReadinessFactor f) {
    switch (f) {
    case DearthReadinessFactor::lowStores:
        return t.dearthFactorLowStores();
    case DearthReadinessFactor::noStoresData:
        return t.winterFactorNoStoresData();
    case DearthReadinessFactor::mites:
        break;
    }
    return t.winterFactorMites();
}

} // namespace

HiveDearthCard::HiveDearthCard(QString hiveId, QWidget* parent, ProviderContainer* container)
    : QFrame(parent)
    , m_hiveId(std::move(hiveId))
    , m_ref(container) {
    setObjectName(QStringLiteral("hiveDearthCard"));
    setSurfaceRole(this, SurfaceRole::container);
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    column->setSpacing(spacing::xs);
    auto* head = new QHBoxLayout;
    head->setSpacing(spacing::m);
    m_icon = Icons::label(QStringLiteral("wb_sunny"), 20, s.outline, this);
    head->addWidget(m_icon);
    m_title = plainTextLabel(QString(), TypeRole::titleSmall, {}, this, QStringLiteral("dearthTitle"));
    m_title->setWordWrap(true);
    head->addWidget(m_title, 1);
    m_info = new InfoDot(
        t.hiveDearthSetUpTitle(), t.hiveDearthInfoText(),
        {{t.hiveDearthSourceStarvation(), std::nullopt}, {t.hiveDearthSourceWater(), std::nullopt}}, this);
    m_info->setObjectName(QStringLiteral("dearthInfo"));
    head->addWidget(m_info);
    m_figure = plainTextLabel(QString(), TypeRole::bodyMedium, {}, this, QStringLiteral("dearthFigure"));
    head->addWidget(m_figure);
    column->addLayout(head);
    m_text = plainTextLabel(QString(), TypeRole::bodySmall, s.onSurfaceVariant, this,
                            QStringLiteral("dearthText"));
    m_text->setWordWrap(true);
    column->addWidget(m_text);
    hide();

    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
        m_units = profile.hasValue() && profile.value() ? UnitSystem(profile.value()->units) : UnitSystem{};
        showReadiness(m_readiness, m_units);
    });
    m_ref.listen(currentDearthReadinessProvider(m_hiveId),
                 [this](const AsyncValue<std::optional<HiveDearthReadiness>>& readiness) {
                     // Loading or failed: the advice stays away rather than show an error.
                     m_readiness = readiness.hasValue() && !readiness.hasError() && !readiness.isLoading()
                                       ? readiness.value()
                                       : std::nullopt;
                     showReadiness(m_readiness, m_units);
                 });
}

void HiveDearthCard::showReadiness(const std::optional<HiveDearthReadiness>& readiness, UnitSystem units) {
    const bool wasShown = isVisibleTo(parentWidget());
    setVisible(readiness.has_value());
    if (readiness) {
        const AppLocalizations& t = AppLocalizations::ofOrTemplate();
        const ColorScheme& s = activeColorScheme();
        const HiveDearthReadiness& r = *readiness;
        const bool check = r.verdict == DearthReadinessVerdict::needsCheck;
        m_info->setVisible(!check);
        m_figure->setVisible(!check);
        if (check) {
            m_title->setText(t.hiveDearthSetUpTitle());
            setLabelColor(m_title, s.onSurface);
            m_icon->setPixmap(Icons::pixmap(QStringLiteral("wb_sunny"), 20, s.outline));
            m_text->setText(t.hiveDearthSetUpText());
        } else {
            const bool ready = r.verdict == DearthReadinessVerdict::ready;
            const bool atRisk = r.verdict == DearthReadinessVerdict::atRisk;
            const QColor tone = ready ? s.primary : atRisk ? s.error : s.tertiary;
            m_title->setText(ready    ? t.hiveDearthReady()
                             : atRisk ? t.hiveDearthAtRisk()
                                      : t.hiveDearthShort());
            setLabelColor(m_title, tone);
            m_icon->setPixmap(Icons::pixmap(QStringLiteral("wb_sunny"), 20, tone));
            m_figure->setText(t.winterCardFigure(formatWeightLb(r.stores.totalLb(), units),
                                                 formatWeightLb(r.targetLb, units)));
            QStringList reasons;
            for (const auto f : r.factors)
                reasons << dearthFactorText(t, f);
            m_text->setText(reasons.join(QStringLiteral(" · ")));
        }
        m_text->setVisible(!m_text->text().isEmpty());
    }
    if (wasShown != readiness.has_value())
        Q_EMIT shownChanged();
}

} // namespace vd
