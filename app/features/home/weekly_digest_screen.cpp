#include "features/home/weekly_digest_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/services/insights/public/insights_api.h"
#include "features/home/home_services.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/dashboard_card.h"
#include "shared/icons.h"
#include "shared/page.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& digestTexts(const QWidget* w) {
    return AppLocalizations::ofOrTemplate(w);
}

QString digestIconFor(const QString& name) {
    static const QStringList known{QStringLiteral("warning"),    QStringLiteral("wb_sunny"),
                                   QStringLiteral("ac_unit"),    QStringLiteral("severe_cold"),
                                   QStringLiteral("water_drop"), QStringLiteral("umbrella"),
                                   QStringLiteral("spa"),        QStringLiteral("bug_report"),
                                   QStringLiteral("event_note"), QStringLiteral("more_horiz")};
    return known.contains(name) ? name : QStringLiteral("info");
}

QColor digestSectionColour(DigestPriority p) {
    const auto& c = activeColorScheme();
    switch (p) {
    case DigestPriority::critical:
        return c.error;
    case DigestPriority::thisWeek:
        return c.tertiary.isValid() ? c.tertiary : c.secondary;
    case DigestPriority::headsUp:
        break;
    }
    return c.outline;
}

const bool kWeeklyDigestOffered = [] {
    HomeServices::instance().makeWeeklyDigestScreen = [](QWidget* parent) -> QWidget* {
        if (auto* page = qobject_cast<Page*>(parent))
            page->setTitle(digestTexts(parent).digestScreenTitle());
        return new WeeklyDigestScreen(nullptr, parent);
    };
    return true;
}();

} // namespace

const FutureProvider<WeekDigestAnswer> weeklyDigestProvider(
    QStringLiteral("weeklyDigestProvider"),
    [](Ref& ref) { return valueOrError(ref.watch(faceProvider<InsightsApi>())->weekDigest()); },
    Lifetime::autoDispose);

bool digestDetailIsLong(const QString& detail) {
    return detail.size() > 60;
}

WeeklyDigestScreen::WeeklyDigestScreen(ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("weeklyDigestScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_body);
    m_ref.listen(weeklyDigestProvider, [this](const AsyncValue<WeekDigestAnswer>&) {
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
}

QString WeeklyDigestScreen::text() const {
    QStringList texts;
    for (const QLabel* l : m_body->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            texts << l->text();
    return texts.join(u'\n');
}

QStringList WeeklyDigestScreen::sections() const {
    QStringList out;
    for (const QLabel* l : m_body->findChildren<QLabel*>(QStringLiteral("digestSectionTitle")))
        out << l->text();
    return out;
}

void WeeklyDigestScreen::rebuild() {
    qDeleteAll(m_body->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    while (QLayoutItem* item = m_body->layout()->takeAt(0))
        delete item;
    auto* outer = static_cast<QVBoxLayout*>(m_body->layout());
    if (!m_ref.hasContainer())
        return;
    const auto& t = digestTexts(this);
    const auto& c = activeColorScheme();
    const auto value = m_ref.readAsync(weeklyDigestProvider);
    if (value.hasError() && !value.isLoading()) {
        auto* l = typeLabel(friendlyError(value.errorPtr()), TypeRole::bodyMedium, c.error, m_body);
        l->setAlignment(Qt::AlignCenter);
        return outer->addWidget(l, 1, Qt::AlignCenter);
    }
    if (!value.hasValue() || (value.isLoading() && !value.isRefreshing()))
        return outer->addWidget(new ProgressRing(m_body), 1, Qt::AlignCenter);
    const WeekDigestAnswer& answer = value.value();
    const WeeklyDigest& d = answer.digest;
    auto* holder = new QWidget(m_body);
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    hl->addWidget(makeScrollingColumn(
        holder, column, QMargins(spacing::l, spacing::m, spacing::l, spacing::xl), spacing::m, 840));
    outer->addWidget(holder);
    QWidget* page = column->parentWidget();

    auto* header = new DashboardCard(page);
    header->setObjectName(QStringLiteral("digestHeader"));
    auto* top = new QHBoxLayout();
    auto* week = typeLabel(t.digestWeekOf(DateFormats::format(d.day, DateFormats::Skeleton::MMMd)),
                           TypeRole::titleLarge, c.onSurface, header);
    QFont wf = week->font();
    wf.setWeight(QFont::DemiBold);
    week->setFont(wf);
    top->addWidget(week, 1);
    auto* refresh = iconButton(QStringLiteral("refresh"), t.digestRefreshTooltip(),
                               QStringLiteral("digestRefresh"), header);
    connect(refresh, &QToolButton::clicked, this, [this] { m_ref.invalidate(weeklyDigestProvider); });
    top->addWidget(refresh, 0, Qt::AlignTop);
    header->content()->addLayout(top);
    const auto count = [&](DigestPriority p) { return static_cast<int>(d.ofPriority(p).size()); };
    auto* summary =
        typeLabel(t.digestSummaryLine(count(DigestPriority::critical), count(DigestPriority::thisWeek),
                                      count(DigestPriority::headsUp)),
                  TypeRole::bodySmall, c.outline, header);
    summary->setObjectName(QStringLiteral("digestSummary"));
    header->content()->addWidget(summary);
    // A failed pest look-up leaves only its entries out, and says so.
    if (answer.pestFailure) {
        auto* note =
            typeLabel(t.digestPestsUnchecked(*answer.pestFailure), TypeRole::bodySmall, c.error, header);
        note->setObjectName(QStringLiteral("digestPestFailure"));
        header->content()->addWidget(note);
    }
    column->addWidget(header);

    if (d.entries.empty()) {
        auto* empty = new QWidget(page);
        empty->setObjectName(QStringLiteral("digestEmpty"));
        auto* el = new QVBoxLayout(empty);
        el->setSpacing(spacing::s);
        el->addWidget(Icons::label(QStringLiteral("check_circle"), 56, c.primary, empty), 0,
                      Qt::AlignHCenter);
        auto* a = typeLabel(t.digestNothingPressing(), TypeRole::titleMedium, c.onSurface, empty);
        a->setAlignment(Qt::AlignCenter);
        el->addWidget(a);
        auto* b = typeLabel(t.digestEnjoy(), TypeRole::bodySmall, c.outline, empty);
        b->setAlignment(Qt::AlignCenter);
        el->addWidget(b);
        column->addSpacing(spacing::xl);
        column->addWidget(empty);
        column->addStretch(1);
        return;
    }
    const std::pair<DigestPriority, QString> sections[] = {
        {DigestPriority::critical, t.digestNeedsAttention()},
        {DigestPriority::thisWeek, t.digestSectionThisWeek()},
        {DigestPriority::headsUp, t.digestHeadsUp()}};
    for (const auto& [priority, title] : sections) {
        const auto entries = d.ofPriority(priority);
        if (entries.empty())
            continue;
        const QColor colour = digestSectionColour(priority);
        auto* heading = typeLabel(title, TypeRole::labelMedium, colour, page, true);
        heading->setObjectName(QStringLiteral("digestSectionTitle"));
        spaceLetters(heading, 1.0);
        column->addWidget(heading);
        for (const DigestEntry& e : entries) {
            auto* card = new DashboardCard(page);
            card->setObjectName(QStringLiteral("digestEntry"));
            auto* row = new QHBoxLayout();
            row->setSpacing(spacing::m);
            row->addWidget(Icons::label(digestIconFor(e.iconName), 22, colour, card), 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout();
            texts->setSpacing(2);
            auto* title = typeLabel(e.title, TypeRole::titleSmall, c.onSurface, card);
            QFont tf = title->font();
            tf.setWeight(QFont::DemiBold);
            title->setFont(tf);
            texts->addWidget(title);
            if (!e.detail.isEmpty()) {
                auto* detail = typeLabel(e.detail, TypeRole::bodySmall, c.onSurfaceVariant, card);
                detail->setObjectName(QStringLiteral("digestDetail"));
                card->setProperty("threeLine", digestDetailIsLong(e.detail));
                texts->addWidget(detail);
            }
            row->addLayout(texts, 1);
            card->content()->addLayout(row);
            column->addWidget(card);
        }
    }
    column->addStretch(1);
}

} // namespace vd
