#include "features/home/weather_alerts_card.h"

#include "data/services/weather/public/weather_api.h"
#include "features/home/dashboard_format.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/clamped_label.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/rounded_box.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {
const AppLocalizations& alertTexts(const QObject* view) {
    const auto* l = AppLocalizations::of(view);
    return l ? *l : lookupAppLocalizations(QStringLiteral("en"));
}
} // namespace

std::vector<WeatherAlert> alertsInForce(std::vector<WeatherAlert> alerts, const QDateTime& now) {
    std::stable_sort(alerts.begin(), alerts.end(), [](const WeatherAlert& a, const WeatherAlert& b) {
        return dashboard_format::severityRank(a.severity) < dashboard_format::severityRank(b.severity);
    });
    alerts.erase(std::remove_if(alerts.begin(), alerts.end(),
                                [&](const WeatherAlert& a) { return a.expiresAt <= now; }),
                 alerts.end());
    return alerts;
}

const StreamProvider<std::vector<WeatherAlert>> activeWeatherAlertsProvider(
    QStringLiteral("activeWeatherAlertsProvider"),
    [](Ref& ref) -> std::shared_ptr<QueryStream<std::vector<WeatherAlert>>> {
        auto weather = ref.watch(faceProvider<WeatherApi>());
        const AsyncValue<std::optional<QString>> active = ref.watch(activePropertyIdProvider);
        if (active.hasError() && !active.isLoading())
            active.throwFailure();
        if (!active.hasValue())
            return nullptr; // loading until the active property is known
        const std::optional<QString> propertyId = active.value();
        return weather->watchAlerts(propertyId, [](std::vector<WeatherAlert> byExpiry) {
            return alertsInForce(std::move(byExpiry), Clock::now());
        });
    });

const StateProvider<QSet<QString>>
    dismissedWeatherAlertIdsProvider(QStringLiteral("dismissedWeatherAlertIdsProvider"),
                                     [](Ref&) { return QSet<QString>(); });

WeatherAlertsCard::WeatherAlertsCard(QWidget* parent, ProviderContainer* container)
    : DashboardCard(parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("DashboardCard"));
    setAccessibleName(QStringLiteral("weatherAlertsCard"));
    auto* heading = new QHBoxLayout;
    heading->setSpacing(spacing::s);
    m_headingIcon = new QLabel(this);
    m_headingIcon->setFixedSize(20, 20);
    m_heading = typeLabel(QString(), TypeRole::labelMedium, {}, this, true);
    QFont f = m_heading->font();
    f.setWeight(QFont::Bold);
    m_heading->setFont(f);
    spaceLetters(m_heading, 0.8);
    heading->addWidget(m_headingIcon);
    heading->addWidget(m_heading, 1);
    content()->addLayout(heading);
    hide();
    if (!m_container)
        return;
    m_subscriptions.push_back(m_container->listen(
        activeWeatherAlertsProvider, [this](const AsyncValue<std::vector<WeatherAlert>>&) { refresh(); },
        false));
    m_subscriptions.push_back(m_container->listen(
        dismissedWeatherAlertIdsProvider, [this](const QSet<QString>&) { refresh(); }, false));
    refresh();
}

void WeatherAlertsCard::refresh() {
    if (!m_container)
        return;
    const AsyncValue<std::vector<WeatherAlert>> alerts = m_container->read(activeWeatherAlertsProvider);
    if (alerts.hasError() || !alerts.hasValue()) {
        hide();
        return;
    }
    showAlerts(alerts.value(), m_container->read(dismissedWeatherAlertIdsProvider));
}

void WeatherAlertsCard::showAlerts(const std::vector<WeatherAlert>& all, const QSet<QString>& dismissed) {
    std::vector<WeatherAlert> alerts;
    for (const auto& a : all)
        if (!dismissed.contains(a.id))
            alerts.push_back(a);
    if (m_entries) {
        // Detached first: the close button that led here may still be on the stack.
        m_entries->hide();
        m_entries->setParent(nullptr);
        m_entries->deleteLater();
        m_entries = nullptr;
    }
    if (alerts.empty()) {
        hide();
        return;
    }
    const auto& l10n = alertTexts(this);
    const auto tone =
        dashboard_format::toneFor(activeColorScheme(), alerts.front().severity, alerts.front().event);
    setSurface(tone.surface);
    m_headingIcon->setPixmap(
        Icons::pixmap(QStringLiteral("warning_amber"), 20, tone.foreground, devicePixelRatioF()));
    m_heading->setText(l10n.dashboardWeatherAlerts());
    QPalette pal = m_heading->palette();
    pal.setColor(QPalette::WindowText, tone.foreground);
    m_heading->setPalette(pal);

    m_entries = new QWidget(this);
    auto* column = new QVBoxLayout(m_entries);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    const int shown = std::min<int>(3, static_cast<int>(alerts.size()));
    for (int i = 0; i < shown; ++i) {
        const auto& a = alerts[i];
        if (i > 0) {
            auto* line = new RoundedBox(withAlpha(tone.foreground, 0.2), 0, m_entries);
            line->setFixedHeight(1);
            column->addWidget(line);
        }
        auto* entry = new QWidget(m_entries);
        entry->setObjectName(QStringLiteral("alertEntry"));
        auto* body = new QVBoxLayout(entry);
        body->setContentsMargins(0, 0, 0, 0);
        body->setSpacing(spacing::xs);
        auto* top = new QHBoxLayout;
        auto* event = typeLabel(a.event, TypeRole::titleSmall, tone.foreground, entry);
        QFont ef = event->font();
        ef.setWeight(QFont::Bold);
        event->setFont(ef);
        top->addWidget(event, 1);
        auto* close = iconButton(QStringLiteral("close"), l10n.dashboardDismissAlert(),
                                 QStringLiteral("dismissAlert_") + a.id, entry, tone.foreground);
        close->setFixedSize(28, 28);
        close->setIconSize(QSize(18, 18));
        const QString id = a.id;
        connect(close, &QToolButton::clicked, this, [this, id] {
            if (!m_container)
                return;
            auto& ids = m_container->notifier(dismissedWeatherAlertIdsProvider);
            QSet<QString> next = ids.state();
            next.insert(id);
            ids.setState(next);
        });
        top->addWidget(close, 0, Qt::AlignTop);
        body->addLayout(top);
        const QString detail = a.suggestedAction.value_or(QString());
        if (!detail.isEmpty()) {
            body->addWidget(typeLabel(detail, TypeRole::bodyMedium, tone.foreground, entry));
        } else if (a.headline && !a.headline->isEmpty()) {
            // Two lines at most, the second ending in an ellipsis when the headline runs on.
            auto* headline = new ClampedLabel(2, *a.headline, entry);
            headline->setObjectName(QStringLiteral("alertHeadline"));
            headline->setFont(typeFont(TypeRole::bodyMedium));
            headline->setAlignment(startAlignment() | Qt::AlignTop);
            setLabelColor(headline, tone.foreground);
            body->addWidget(headline);
        }
        const QString until =
            DateFormats::formatWithTime(a.expiresAt.toLocalTime(), DateFormats::Skeleton::MMMd);
        const QString area = a.areaDescription.value_or(QString());
        body->addWidget(typeLabel(area.isEmpty() ? l10n.dashboardAlertInEffectUntil(until)
                                                 : l10n.dashboardAlertInEffectUntilArea(until, area),
                                  TypeRole::bodySmall, withAlpha(tone.foreground, 0.75), entry));
        column->addWidget(entry);
    }
    if (alerts.size() > 3) {
        auto* more = typeLabel(l10n.dashboardMoreAlerts(static_cast<int>(alerts.size()) - 3),
                               TypeRole::labelMedium, tone.foreground, m_entries);
        more->setObjectName(QStringLiteral("moreAlerts"));
        column->addWidget(more);
    }
    content()->addWidget(m_entries);
    setVisible(true);
}

} // namespace vd
