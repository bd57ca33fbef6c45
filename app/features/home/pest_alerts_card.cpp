/*
 * Fetches the active place's pest alerts and draws them as a dashboard card with a style banner,
 * expandable rows and a sync action. Data flows one way: pestAlertsProvider or the user profile
 * changes, a rebuild is queued, and rebuild() throws away the whole body and draws it anew from
 * the providers' current values. sync() never touches the widgets; it invalidates the providers
 * and lets that same path redraw. Only m_syncing outlives a rebuild, so anything else held in a
 * row, such as its open state, is lost with it.
 */
#include "features/home/pest_alerts_card.h"

#include "data/external_url.h"
#include "data/helpers/friendly_error.h"
#include "data/services/insights/public/insights_api.h"
#include "features/home/home_screen.h"
#include "features/home/home_services.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/biological_product_tile.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/launch_url.h"
#include "shared/page.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/biodiversity_provider.h"
#include "shared/providers/face_provider.h"
#include "shared/rounded_box.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& pestTexts(const QWidget* w) {
    return AppLocalizations::ofOrTemplate(w);
}

// Low severity leaves the switch and shares the outline colour with any value the cases don't
// name.
QColor pestSeverityColour(PestSeverity severity) {
    const auto& c = activeColorScheme();
    switch (severity) {
    case PestSeverity::high:
        return c.error;
    case PestSeverity::medium:
        return c.tertiary.isValid() ? c.tertiary : c.secondary;
    case PestSeverity::low:
        break;
    }
    return c.outline;
}

QLabel* pestMuted(const QString& text, QWidget* parent, bool italic = false) {
    auto* l = typeLabel(text, TypeRole::bodySmall, activeColorScheme().outline, parent);
    if (italic) {
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
    }
    return l;
}

// Nested rows leave their widgets to the holder: delete every child, then the items.
void clearPestLayout(QWidget* holder) {
    // Deleting a widget also removes its item from the layout, so the loop below is left with what
    // owns no widget, such as nested row layouts. The deletion is immediate, which is why this
    // must not run inside a signal sent by one of those children.
    qDeleteAll(holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    while (QLayoutItem* item = holder->layout()->takeAt(0))
        delete item;
}

} // namespace

const FutureProvider<PestAlertsBundle> pestAlertsProvider(
    QStringLiteral("pestAlertsProvider"),
    [](Ref& ref) {
        // Watching, rather than reading, ties the result to both providers. The place id is
        // discarded because only its change matters: it makes the alerts load again.
        const auto insights = ref.watch(faceProvider<InsightsApi>());
        (void)ref.watch(activePropertyIdProvider);
        return valueOrError(insights->pestAlerts());
    },
    Lifetime::autoDispose);

QString pestRelativeAsOf(const AppLocalizations& t, const QDateTime& asOf, const QDateTime& now) {
    // An `asOf` later than `now`, as with a clock that was set back, counts as zero minutes
    // instead of giving a negative age.
    const qint64 minutes = std::max<qint64>(0, asOf.secsTo(now) / 60);
    if (minutes < 60)
        return t.pestMinutesAgo(static_cast<int>(minutes));
    // Each division drops the remainder. 1439 minutes give 23 hours and stay in hours; 1440 give
    // 24, which becomes 1 day; 47 hours are still 1 day.
    const qint64 hours = minutes / 60;
    if (hours <= 23)
        return t.pestHoursAgo(static_cast<int>(hours));
    return t.pestDaysAgo(static_cast<int>(hours / 24));
}

// Builds up to two parts and falls back to the "not on a tracked crop" text when neither applies,
// so the result never depends on an empty join.
QString pestAlertSubtitle(const AppLocalizations& t, const PestAlert& a) {
    QStringList parts;
    if (a.yardCount >= 1)
        parts << t.pestSpottedInYard(a.yardCount);
    if (!a.matchingCrops.isEmpty()) {
        // Names three crops at most: with four matches the text reads "a, b, c…", with exactly
        // three there is no ellipsis.
        QString crops = a.matchingCrops.mid(0, 3).join(QStringLiteral(", "));
        if (a.matchingCrops.size() > 3)
            crops += QStringLiteral("…");
        parts << (a.yardCount == 0 ? t.pestHitsHosts(crops) : t.pestHitsOnYourHosts(crops));
    }
    if (parts.isEmpty())
        return t.pestNotOnTrackedCrop();
    return parts.join(QStringLiteral("  ·  "));
}

// Looks at the first four alerts only, the same ones rebuild() gives a row; the two limits must
// change together, or the banner would speak for controls the card doesn't list. One unapproved
// entry settles it as false. Having no controls at all is false too, since `any` is never set: an
// empty list must not earn the claim.
bool pestEveryListedControlApproved(const PestAlertsBundle& bundle) {
    bool any = false;
    for (std::size_t i = 0; i < bundle.alerts.size() && i < 4; ++i) {
        const auto it = bundle.biocontrols.find(bundle.alerts[i].pest.commonName);
        // An alert without listed controls neither supports nor spoils the claim.
        if (it == bundle.biocontrols.end())
            continue;
        for (const auto& e : it->second) {
            any = true;
            if (!e.omriApproved)
                return false;
        }
    }
    return any;
}

bool openPestSource(const QString& url) {
    const auto openable = ExternalUrl::openable(url);
    // The launch is tried only when ExternalUrl accepted the address; a refused address and a
    // failed launch both come back as false.
    return openable && launchUrl(*openable);
}

PestAlertsCard::PestAlertsCard(ProviderContainer* container, QWidget* parent)
    : DashboardCard(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("pestAlertsCard"));
    m_body = new QWidget(this);
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::s);
    content()->addWidget(m_body);
    // Starts hidden, so the card takes no room until a rebuild finds alerts to report on.
    hide();
    // Queued because rebuild() deletes the card's buttons at once. A click on refresh runs sync(),
    // whose invalidation may notify these listeners; rebuilding right there could destroy the
    // button while its clicked signal is still being delivered. With `this` as context, Qt drops
    // the pending call if the card is destroyed first.
    const auto again = [this] {
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    };
    m_ref.listen(pestAlertsProvider, [again](const AsyncValue<PestAlertsBundle>&) { again(); });
    m_ref.listen(userProfileProvider,
                 [again](const AsyncValue<std::optional<UserProfileData>>&) { again(); });
}

// Uses isVisibleTo() so that texts count even while the card itself or its window isn't on screen,
// yet those inside collapsed details are left out. Labels come before buttons, so the order is not
// the one seen on screen.
QString PestAlertsCard::text() const {
    QStringList texts;
    for (const QLabel* l : findChildren<QLabel*>())
        if (!l->text().isEmpty() && l->isVisibleTo(this))
            texts << l->text();
    for (const QAbstractButton* b : findChildren<QAbstractButton*>())
        if (!b->text().isEmpty() && b->isVisibleTo(this))
            texts << b->text();
    return texts.join(u'\n');
}

// Builds one alert's row: a header that is always shown, and a details block opened by the toggle.
// The row belongs to m_body and lives until the next rebuild.
QWidget* PestAlertsCard::alertRow(const PestAlert& a, const std::vector<BiocontrolEntry>& controls) {
    const auto& t = pestTexts(this);
    const auto& c = activeColorScheme();
    const QColor severity = pestSeverityColour(a.pest.severity);
    auto* row = new QWidget(m_body);
    row->setObjectName(QStringLiteral("pestAlertRow"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    column->setSpacing(spacing::xs);
    auto* header = new QHBoxLayout();
    header->setSpacing(spacing::s);
    auto* dot = new RoundedBox(severity, 4, row);
    dot->setFixedSize(8, 8);
    header->addWidget(dot, 0, Qt::AlignVCenter);
    auto* name = typeLabel(a.pest.commonName, TypeRole::bodyMedium, c.onSurface, row, true);
    QFont nf = name->font();
    nf.setWeight(QFont::DemiBold);
    name->setFont(nf);
    header->addWidget(name, 1);
    // The source pill: the yard's own sightings outrank the county's count.
    const bool ownYard = a.yardCount > 0;
    auto* pill = new RoundedBox(ownYard ? c.primary : withAlpha(severity, 0.15), 8, row);
    pill->setObjectName(QStringLiteral("pestSourcePill"));
    auto* pl = new QHBoxLayout(pill);
    pl->setContentsMargins(8, 2, 8, 2);
    pl->setSpacing(4);
    if (ownYard)
        pl->addWidget(Icons::label(QStringLiteral("home"), 12, c.onPrimary, pill));
    // The nearby count is shown only when the yard has no sightings. Text, icon and colours all
    // hang on `ownYard`, so they switch together.
    auto* pillText = typeLabel(ownYard ? t.pestOwnYard() : t.pestNearbyCount(a.nearbyCount),
                               TypeRole::labelSmall, ownYard ? c.onPrimary : severity, pill, true);
    pl->addWidget(pillText);
    header->addWidget(pill);
    auto* toggle = new QToolButton(row);
    toggle->setObjectName(QStringLiteral("pestAlertToggle"));
    toggle->setAutoRaise(true);
    toggle->setIcon(Icons::icon(QStringLiteral("expand_more"), 18, c.outline));
    // The toggle has an icon but no text, so the pest's name is what assistive technology can
    // announce.
    toggle->setAccessibleName(a.pest.commonName);
    header->addWidget(toggle);
    column->addLayout(header);
    column->addWidget(pestMuted(pestAlertSubtitle(t, a), row));

    auto* details = new QWidget(row);
    details->setObjectName(QStringLiteral("pestAlertDetails"));
    auto* dl = new QVBoxLayout(details);
    dl->setContentsMargins(spacing::l, 0, 0, 0);
    dl->setSpacing(spacing::xs);
    dl->addWidget(typeLabel(a.pest.advice, TypeRole::bodySmall, c.onSurface, details));
    if (!controls.empty()) {
        auto* heading = typeLabel(t.pestCuratedBiocontrols(), TypeRole::labelSmall, c.primary, details, true);
        spaceLetters(heading, 1.0);
        dl->addWidget(heading);
        for (const auto& e : controls)
            dl->addWidget(new BiologicalProductTile(BiologicalProductTile::of(e), details));
    }
    if (!a.pest.sourceUrl.isEmpty()) {
        auto* more = outlinedButton(a.pest.sourceIsGeneral ? t.generalGuidanceFrom(a.pest.sourceName)
                                                           : t.pestReadMoreOn(a.pest.sourceName),
                                    details, QStringLiteral("open_in_new"));
        more->setObjectName(QStringLiteral("pestReadMore"));
        // Copied because the click comes long after this call, when the alert behind the reference
        // may be gone.
        const QString url = a.pest.sourceUrl;
        connect(more, &QPushButton::clicked, this, [this, url] {
            if (!openPestSource(url))
                showSnackBarNow(SnackBarMessenger::root(), pestTexts(this).pestCouldNotOpen());
        });
        dl->addWidget(more, 0, startAlignment());
    }
    // Hidden before the row is first shown, so rows start collapsed, also after each rebuild.
    details->hide();
    column->addWidget(details);
    // `details` is the context object, so the connection ends with the row. The icon is chosen
    // after the visibility has been flipped and therefore reflects the new state.
    connect(toggle, &QToolButton::clicked, details, [details, toggle] {
        details->setVisible(!details->isVisible());
        toggle->setIcon(
            Icons::icon(details->isVisible() ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                        18, activeColorScheme().outline));
    });
    return row;
}

void PestAlertsCard::rebuild() {
    // Clears first, so the early returns below leave an empty body behind instead of outdated
    // rows.
    clearPestLayout(m_body);
    auto* layout = static_cast<QVBoxLayout*>(m_body->layout());
    if (!m_ref.hasContainer())
        return hide();
    const auto value = m_ref.readAsync(pestAlertsProvider);
    // Optional: no room taken while it loads or when it failed.
    if (!value.hasValue() || value.hasError())
        return hide();
    const auto& t = pestTexts(this);
    const auto& c = activeColorScheme();
    const PestAlertsBundle& b = value.value();
    auto* header = new QHBoxLayout();
    header->setSpacing(spacing::s);
    const bool any = !b.alerts.empty();
    const QColor headColour = any ? c.error : c.outline;
    header->addWidget(Icons::label(QStringLiteral("bug_report"), 18, headColour, m_body));
    // front() is reached only when there is at least one alert; the first alert's place names the
    // whole list.
    auto* title = typeLabel(any ? t.pestAlertsHeaderForPlace(b.alerts.front().placeName.toUpper())
                                : t.pestAlertsTitle(),
                            TypeRole::labelMedium, headColour, m_body, true);
    title->setObjectName(QStringLiteral("pestAlertsTitle"));
    header->addWidget(title, 1);
    if (any) {
        auto* refresh =
            iconButton(QStringLiteral("refresh"), t.pestSyncTooltip(), QStringLiteral("pestSync"), m_body);
        // m_syncing is a member so that buttons created while a sync is running come up disabled.
        refresh->setEnabled(!m_syncing);
        connect(refresh, &QToolButton::clicked, this, [this] { sync(); });
        header->addWidget(refresh);
    }
    layout->addLayout(header);
    if (!any) {
        // The first reason that applies wins: a missing username is reported even if the county is
        // unknown too, and "none found" needs both to be present.
        layout->addWidget(pestMuted(!b.hasUsername   ? t.pestNoUsername()
                                    : !b.countyKnown ? t.pestWaitingCounty()
                                                     : t.pestNoneFound(),
                                    m_body));
        // Without a username the sync button is left out and the text above stands alone.
        if (b.hasUsername) {
            auto* now = outlinedButton(t.pestSyncNow(), m_body, QStringLiteral("refresh"));
            now->setObjectName(QStringLiteral("pestSyncNow"));
            now->setEnabled(!m_syncing);
            connect(now, &QPushButton::clicked, this, [this] { sync(); });
            layout->addWidget(now, 0, startAlignment());
        }
        return show();
    }
    layout->addWidget(pestMuted(t.pestNearYou(), m_body));
    // Offline outranks cached, so at most one freshness line appears. Data that is neither, or
    // that has no time, gets none.
    if (b.asOf) {
        const QString when = pestRelativeAsOf(t, *b.asOf, Clock::now());
        if (b.offline) {
            auto* line = new QHBoxLayout();
            line->addWidget(Icons::label(QStringLiteral("cloud_off"), 14, c.outline, m_body));
            auto* l = pestMuted(t.pestOfflineLastSync(when), m_body, true);
            l->setObjectName(QStringLiteral("pestFreshness"));
            line->addWidget(l, 1);
            layout->addLayout(line);
        } else if (b.fromCache) {
            auto* l = pestMuted(t.pestNearbyCountsAsOf(when), m_body, true);
            l->setObjectName(QStringLiteral("pestFreshness"));
            layout->addWidget(l);
        }
    }
    const auto profile = m_ref.readAsync(userProfileProvider);
    // A profile that is still loading, failed or absent counts as not synthetic, so one of the two
    // organic texts is used until the profile arrives and triggers a rebuild.
    const bool synthetic = profile.hasValue() && !profile.hasError() && profile.value() &&
                           profile.value()->fertilizerStyle == FertilizerStyle::synthetic;
    auto* banner =
        new RoundedBox(synthetic ? c.surfaceContainerHighest : withAlpha(c.primaryContainer, 0.5), 8, m_body);
    banner->setObjectName(QStringLiteral("pestStyleBanner"));
    auto* bl = new QHBoxLayout(banner);
    bl->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    bl->addWidget(Icons::label(synthetic ? QStringLiteral("info") : QStringLiteral("eco"), 16,
                               c.onSurfaceVariant, banner),
                  0, Qt::AlignTop);
    // The organic claim only holds when every control listed below carries the approval.
    const QString bannerText = synthetic                           ? t.pestSyntheticBanner()
                               : pestEveryListedControlApproved(b) ? t.pestOrganicBanner()
                                                                   : t.pestOrganicPlainBanner();
    bl->addWidget(typeLabel(bannerText, TypeRole::bodySmall, c.onSurface, banner), 1);
    layout->addWidget(banner);
    for (std::size_t i = 0; i < b.alerts.size() && i < 4; ++i) {
        // Controls are keyed by the pest's common name. A name without an entry gives an empty
        // list, and alertRow() then omits the heading.
        const auto it = b.biocontrols.find(b.alerts[i].pest.commonName);
        layout->addWidget(
            alertRow(b.alerts[i], it == b.biocontrols.end() ? std::vector<BiocontrolEntry>{} : it->second));
    }
    // With seven alerts, four get rows and this button announces the other three.
    if (b.alerts.size() > 4) {
        auto* more = textButton(t.pestMoreSeeDigest(static_cast<int>(b.alerts.size() - 4)), m_body);
        more->setObjectName(QStringLiteral("pestMore"));
        QFont f = more->font();
        f.setItalic(true);
        f.setUnderline(true);
        more->setFont(f);
        // The digest screen comes from a replaceable factory; when none is set the link is hidden.
        // The click handler looks it up again because it may have changed since.
        more->setVisible(static_cast<bool>(HomeServices::instance().makeWeeklyDigestScreen));
        connect(more, &QPushButton::clicked, this, [] {
            const auto& make = HomeServices::instance().makeWeeklyDigestScreen;
            if (!make)
                return;
            auto* page = new Page;
            page->setBody(make(page));
            HomeScreen::pushFromShell(page);
        });
        layout->addWidget(more, 0, startAlignment());
    }
    show();
}

QFuture<QString> PestAlertsCard::sync() {
    // Shared because QPromise can't be copied, while `finish` is copied into both callbacks below
    // and has to complete the same promise.
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QFuture<QString> result = promise->future();
    // Without a container, or during a running sync, the caller gets an already finished future
    // with an empty text, and no snack bar appears. This also stops a click on a button built
    // before the sync began.
    if (!m_ref.hasContainer() || m_syncing) {
        promise->addResult(QString());
        promise->finish();
        return result;
    }
    const auto& t = pestTexts(this);
    SnackBar syncing;
    syncing.text = t.pestSyncing();
    syncing.durationMs = 3000;
    showSnackBarNow(SnackBarMessenger::root(), syncing);
    m_syncing = true;
    const auto insights = m_ref.read(faceProvider<InsightsApi>());
    QPointer<PestAlertsCard> self(this);
    // The common end of success and failure. The flag is cleared before the providers are
    // invalidated, so the rebuild that follows creates enabled buttons. If the card is gone, its
    // state and the snack bar are skipped, but the promise still finishes, so nobody waits on it
    // forever.
    const auto finish = [self, promise](const QString& text) {
        if (self) {
            self->m_syncing = false;
            self->m_ref.invalidate(pestAlertsProvider);
            self->m_ref.invalidate(biodiversityProvider);
            showSnackBarNow(SnackBarMessenger::root(), text);
        }
        promise->addResult(text);
        promise->finish();
    };
    // A sync can go wrong in two ways: an outcome that arrives but reports no success, with or
    // without a reason, or a Failure in place of an outcome. Both must reach finish(), or
    // m_syncing would stay set and block later syncs.
    whenAnswered(
        this, insights->syncInaturalist(),
        [this, finish](const InatSyncOutcome& outcome) {
            const auto& texts = pestTexts(this);
            finish(outcome.succeeded ? texts.pestSyncComplete()
                   : outcome.error   ? texts.pestSyncFailedWhy(*outcome.error)
                                     : texts.pestSyncFailed());
        },
        [this, finish](const Failure& failure) {
            finish(pestTexts(this).pestSyncFailedWhy(failure.message));
        });
    return result;
}

} // namespace vd
