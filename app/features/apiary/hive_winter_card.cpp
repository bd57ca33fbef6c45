#include "features/apiary/hive_winter_card.h"

#include "data/api/apis.h"
#include "data/helpers/units.h"
#include "features/apiary/hive_providers.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/icons.h"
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

QString winterFactorText(const AppLocalizations& t, WinterReadinessFactor f) {
    switch (f) {
    case WinterReadinessFactor::lowStores:
        return t.winterFactorLowStores();
    case WinterReadinessFactor::belowGuideline:
        return t.winterFactorBelowGuideline();
    case WinterReadinessFactor::weakCluster:
        return t.winterFactorWeakCluster();
    case WinterReadinessFactor::lightCluster:
        return t.winterFactorLightCluster();
    case WinterReadinessFactor::mites:
        return t.winterFactorMites();
    case WinterReadinessFactor::windExposed:
        return t.winterFactorWindExposed();
    case WinterReadinessFactor::noClusterCount:
        return t.winterFactorNoClusterCount();
    case WinterReadinessFactor::noFrameSizes:
        return t.winterFactorNoFrameSizes();
    case WinterReadinessFactor::equipmentRough:
        return t.winterFactorEquipmentRough();
    case WinterReadinessFactor::noStoresData:
        return t.winterFactorNoStoresData();
    case WinterReadinessFactor::pulledSinceLastCount:
        break;
    }
    return t.winterFactorPulledSinceLastCount();
}

QFrame* winterCardFrame(QWidget* parent, const char* name, QVBoxLayout*& column) {
    auto* card = new QFrame(parent);
    card->setObjectName(QString::fromLatin1(name));
    setSurfaceRole(card, SurfaceRole::container);
    column = new QVBoxLayout(card);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    column->setSpacing(spacing::xs);
    return card;
}

} // namespace

HiveWinterCard::HiveWinterCard(QString hiveId, QWidget* parent, ProviderContainer* container)
    : QWidget(parent)
    , m_hiveId(std::move(hiveId))
    , m_ref(container) {
    setObjectName(QStringLiteral("hiveWinterCard"));
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);

    QVBoxLayout* verdict = nullptr;
    m_verdict = winterCardFrame(this, "winterReadinessCard", verdict);
    auto* head = new QHBoxLayout;
    head->setSpacing(spacing::m);
    head->addWidget(Icons::label(QStringLiteral("ac_unit"), 20, s.primary, m_verdict));
    m_verdictTitle =
        plainTextLabel(QString(), TypeRole::titleSmall, {}, m_verdict, QStringLiteral("winterVerdictTitle"));
    head->addWidget(m_verdictTitle, 1);
    m_verdictFigure =
        plainTextLabel(QString(), TypeRole::bodyMedium, {}, m_verdict, QStringLiteral("winterVerdictFigure"));
    m_verdictFigure->setWordWrap(true);
    head->addWidget(m_verdictFigure);
    verdict->addLayout(head);
    m_verdictText = plainTextLabel(QString(), TypeRole::bodySmall, s.onSurfaceVariant, m_verdict,
                                   QStringLiteral("winterVerdictText"));
    m_verdictText->setWordWrap(true);
    verdict->addWidget(m_verdictText);
    column->addWidget(m_verdict);

    QVBoxLayout* stores = nullptr;
    m_stores = winterCardFrame(this, "winterStoresLine", stores);
    auto* storesHead = new QHBoxLayout;
    storesHead->setSpacing(spacing::m);
    storesHead->addWidget(Icons::label(QStringLiteral("inventory"), 20, s.primary, m_stores));
    m_storesTitle =
        plainTextLabel(QString(), TypeRole::titleSmall, {}, m_stores, QStringLiteral("winterStoresTitle"));
    m_storesTitle->setWordWrap(true);
    storesHead->addWidget(m_storesTitle, 1);
    stores->addLayout(storesHead);
    m_storesDetail = plainTextLabel(QString(), TypeRole::bodySmall, s.onSurfaceVariant, m_stores,
                                    QStringLiteral("winterStoresDetail"));
    m_storesDetail->setWordWrap(true);
    stores->addWidget(m_storesDetail);
    column->addWidget(m_stores);
    hide();

    m_ref.listen(hiveByIdProvider(m_hiveId), [this](const AsyncValue<std::optional<Hive>>&) { reload(); });
    m_ref.listen(inspectionsForHiveProvider(m_hiveId),
                 [this](const AsyncValue<std::vector<HiveInspection>>&) { reload(); });
    m_ref.listen(eventsForHiveProvider(m_hiveId),
                 [this](const AsyncValue<std::vector<HiveEvent>>&) { reload(); });
    m_ref.listen(harvestsForHiveProvider(m_hiveId),
                 [this](const AsyncValue<std::vector<HoneyHarvest>>&) { reload(); });
    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
        m_units = profile.hasValue() && profile.value() ? UnitSystem(profile.value()->units) : UnitSystem{};
        reload();
    });
}

void HiveWinterCard::reload() {
    if (!m_ref.hasContainer())
        return;
    const int asked = ++m_asked;
    whenAnswered(this, m_ref.read(apisProvider)->hiveCare->winterOutlook(m_hiveId),
                 [this, asked](Result<HiveWinterOutlook> outlook) {
                     if (asked != m_asked)
                         return;
                     // A failure hides the advice rather than show an error.
                     showOutlook(outlook ? outlook.value() : HiveWinterOutlook{}, m_units);
                 });
}

void HiveWinterCard::showOutlook(const HiveWinterOutlook& outlook, UnitSystem units) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    const auto pounds = [units](double lb) { return formatWeightLb(lb, units); };
    const bool verdict = outlook.inSeason && outlook.readiness;
    m_verdict->setVisible(verdict);
    if (verdict) {
        const HiveWinterReadiness& r = *outlook.readiness;
        QStringList lines;
        if (r.verdict == WinterReadinessVerdict::needsCheck) {
            const bool pulled = std::find(r.factors.begin(), r.factors.end(),
                                          WinterReadinessFactor::pulledSinceLastCount) != r.factors.end();
            m_verdictTitle->setText(pulled ? t.winterCardLeftTitle() : t.winterCardSetUpTitle());
            setLabelColor(m_verdictTitle, s.onSurface);
            m_verdictFigure->hide();
            lines << (pulled ? t.winterCardLeftText() : t.winterCardSetUpText());
        } else {
            const bool ready = r.verdict == WinterReadinessVerdict::ready;
            const bool atRisk = r.verdict == WinterReadinessVerdict::atRisk;
            m_verdictTitle->setText(ready    ? t.winterCardReady()
                                    : atRisk ? t.winterCardAtRisk()
                                             : t.winterCardShort());
            setLabelColor(m_verdictTitle, ready ? s.primary : atRisk ? s.error : s.tertiary);
            const QString total = pounds(r.stores.totalLb());
            const QString target = pounds(r.targetLb);
            m_verdictFigure->setText(r.defaultTarget ? t.winterCardFigureDefault(total, target)
                                                     : t.winterCardFigure(total, target));
            m_verdictFigure->show();
            QStringList reasons;
            for (const auto f : r.factors)
                reasons << winterFactorText(t, f);
            for (const auto f : r.dataNotes)
                reasons << winterFactorText(t, f);
            if (!reasons.isEmpty())
                lines << reasons.join(QStringLiteral(" · "));
        }
        m_verdictText->setText(lines.join(u'\n'));
        m_verdictText->setVisible(!lines.isEmpty());
    }
    const bool stores = outlook.showStoresLine && outlook.readiness;
    m_stores->setVisible(stores);
    if (stores) {
        const WinterStores& w = outlook.readiness->stores;
        if (w.honeyFrames) {
            m_storesTitle->setText(t.storesLineTitle(pounds(w.totalLb())));
            QStringList parts{t.storesLineFrames(*w.honeyFrames, pounds(*w.honeyFrames * w.lbPerFrame))};
            if (w.fedLb > 0)
                parts << t.storesLineFed(pounds(w.fedLb));
            if (w.capacityLb && *w.capacityLb > 0)
                parts << t.storesLineCapacity(pounds(*w.capacityLb));
            m_storesDetail->setText(parts.join(QStringLiteral("  +  ")));
        } else {
            m_storesTitle->setText(t.storesLineFedTitle(pounds(w.fedLb)));
            m_storesDetail->setText(t.storesLineHint());
        }
    }
    setVisible(verdict || stores);
}

} // namespace vd
