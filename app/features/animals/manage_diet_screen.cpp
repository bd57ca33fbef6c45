#include "features/animals/manage_diet_screen.h"

#include "data/services/animals/public/animals_api.h"
#include "features/animals/feeding_card.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/animals/livestock_labels.h"
#include "shared/animals/poultry_labels.h"
#include "shared/answered.h"
#include "shared/awaiting.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/failure_reason.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {

const AppLocalizations& dietTexts() {
    return AppLocalizations::ofOrTemplate();
}

QString dietTitleOf(FeedDomain domain, LivestockKind kind) {
    return domain == FeedDomain::bird ? dietTexts().dietTitleFlock()
                                      : dietTexts().dietTitle(LivestockLabels::herdNoun(kind));
}

} // namespace

ManageDietScreen::ManageDietScreen(FeedDomain domain, QString flockId, LivestockKind kind,
                                   ProviderContainer* container, QWidget* parent)
    : Page(dietTitleOf(domain, kind), parent)
    , m_domain(domain)
    , m_flockId(std::move(flockId))
    , m_kind(kind)
    , m_ref(container) {
    setObjectName(QStringLiteral("manageDietScreen"));
    const auto& t = dietTexts();
    const ColorScheme& s = activeColorScheme();
    m_save = kitButton(ButtonRole::text, AppLocalizations::ofOrTemplate().poultrySave(), this, {},
                       QStringLiteral("dietSave"));
    m_save->setEnabled(false);
    addAction(m_save);
    connect(m_save, &QPushButton::clicked, this, &ManageDietScreen::save);

    m_states = new QStackedWidget(this);
    // 0: loading, 1: a message (none to manage, or the failed load), 2: the rows.
    auto* loading = new QWidget(m_states);
    auto* loadingBox = new QVBoxLayout(loading);
    loadingBox->addStretch(1);
    loadingBox->addWidget(new ProgressRing(loading), 0, Qt::AlignHCenter);
    loadingBox->addStretch(1);
    m_states->addWidget(loading);
    auto* messagePage = new QWidget(m_states);
    auto* messageBox = new QVBoxLayout(messagePage);
    m_message = typeLabel(QString(), TypeRole::bodyLarge, s.onSurfaceVariant, messagePage);
    m_message->setObjectName(QStringLiteral("dietMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    messageBox->addStretch(1);
    messageBox->addWidget(m_message);
    messageBox->addStretch(1);
    m_states->addWidget(messagePage);

    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        m_states, column, QMargins(spacing::xl, spacing::l, spacing::xl, spacing::xl), spacing::m, 720);
    m_states->addWidget(scroll);
    column->addWidget(typeLabel(t.dietNowFeeding(), TypeRole::labelLarge, s.onSurfaceVariant, this, true));
    m_summary = typeLabel(QString(), TypeRole::bodyLarge, {}, this);
    m_summary->setObjectName(QStringLiteral("dietSummary"));
    column->addWidget(m_summary);
    column->addWidget(typeLabel(t.dietHint(), TypeRole::bodySmall, s.onSurfaceVariant, this));
    m_error = typeLabel(QString(), TypeRole::bodyMedium, s.error, this);
    m_error->setObjectName(QStringLiteral("dietError"));
    m_error->hide();
    column->addWidget(m_error);
    auto* pick = new QHBoxLayout;
    pick->setSpacing(spacing::s);
    m_feed = new ChoiceDropDown(this);
    m_feed->setObjectName(QStringLiteral("dietFeed"));
    m_feed->setMinimumHeight(40);
    m_feed->setAccessibleName(t.dietFeed());
    m_feed->setPlaceholderText(t.dietFeed());
    for (const QString& name : feedTypeNames(m_domain))
        m_feed->addItem(feedLabelFromName(m_domain, name), name);
    m_feed->setCurrentIndex(-1);
    connect(m_feed, &ChoiceDropDown::chosen, this, [this](int) { sync(); });
    m_apply = filledButton(QString(), this);
    m_apply->setObjectName(QStringLiteral("dietApply"));
    connect(m_apply, &QPushButton::clicked, this, &ManageDietScreen::apply);
    pick->addWidget(m_feed, 1);
    pick->addWidget(m_apply);
    column->addLayout(pick);
    auto* rows = new QWidget(this);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(spacing::xs);
    column->addWidget(rows);
    column->addStretch(1);
    setBody(m_states);
    sync();
    load();
}

void ManageDietScreen::load() {
    if (!m_ref.hasContainer())
        return;
    const auto animals = m_ref.read(faceProvider<AnimalsApi>());
    std::optional<QString> place;
    const auto active = m_ref.readAsync(activePropertyIdProvider);
    if (active.hasValue())
        place = active.value();
    auto loading = animals->dietAnimals(m_domain, m_flockId, m_kind, place);
    whenAnswered(this, std::move(loading), [this](Result<std::vector<DietAnimal>> loaded) {
        if (!loaded.ok()) {
            m_message->setText(dietTexts().dietLoadFailed(readFailedText(loaded.failure())));
            m_states->setCurrentIndex(1);
            return;
        }
        m_animals = loaded.value();
        if (m_animals.empty()) {
            m_message->setText(dietTexts().dietEmpty());
            m_states->setCurrentIndex(1);
            return;
        }
        showRows();
        m_states->setCurrentIndex(2);
        sync();
    });
}

QString ManageDietScreen::rowLabel(const DietAnimal& row) const {
    QString name;
    if (row.label) {
        name = *row.label;
    } else if (m_domain == FeedDomain::bird) {
        name = PoultryLabels::kind(enumFromName<PoultryKind>(row.kindName).value_or(PoultryKind::other));
    } else {
        name = LivestockLabels::kindSingular(
            enumFromName<LivestockKind>(row.kindName).value_or(LivestockKind::other));
    }
    return row.headcount > 1 ? dietTexts().dietGroupLabel(int(row.headcount), name) : name;
}

QString ManageDietScreen::feedLabel(const std::optional<QString>& feed) const {
    return feed ? feedLabelFromName(m_domain, *feed) : dietTexts().dietNotSet();
}

std::optional<QString> ManageDietScreen::shownFeed(const DietAnimal& row) const {
    if (const auto pending = m_pending.constFind(row.id); pending != m_pending.constEnd())
        return *pending;
    return row.currentFeed;
}

QString ManageDietScreen::summary() const {
    QMap<QString, std::int64_t> counts;
    for (const DietAnimal& row : m_animals)
        counts[feedLabel(shownFeed(row))] += row.headcount;
    QStringList parts;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        parts << dietTexts().dietSummaryPart(it.key(), int(it.value()));
    std::sort(parts.begin(), parts.end());
    return parts.join(QStringLiteral("  ·  "));
}

void ManageDietScreen::showRows() {
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the card at once: it goes with the next turn of the event loop.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    const ColorScheme& s = activeColorScheme();
    for (const DietAnimal& row : m_animals) {
        auto* tile = new QFrame(this);
        tile->setObjectName(QStringLiteral("dietRow"));
        setSurfaceRole(tile, SurfaceRole::container);
        auto* line = new QHBoxLayout(tile);
        line->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
        auto* box = new QCheckBox(tile);
        box->setObjectName(QStringLiteral("dietTick"));
        box->setChecked(m_selected.contains(row.id));
        box->setAccessibleName(rowLabel(row));
        line->addWidget(box, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(typeLabel(rowLabel(row), TypeRole::bodyLarge, {}, tile));
        const auto shown = shownFeed(row);
        const bool changed = m_pending.contains(row.id) && shown != row.currentFeed;
        auto* feed = typeLabel(dietTexts().dietRowFeed(feedLabel(shown)), TypeRole::bodyMedium,
                               changed ? s.primary : s.onSurfaceVariant, tile);
        feed->setObjectName(QStringLiteral("dietRowFeed"));
        if (changed) {
            QFont bold = feed->font();
            bold.setWeight(QFont::DemiBold);
            feed->setFont(bold);
        }
        texts->addWidget(feed);
        line->addLayout(texts, 1);
        connect(box, &QCheckBox::toggled, this, [this, id = row.id](bool on) {
            if (on)
                m_selected.insert(id);
            else
                m_selected.remove(id);
            sync();
        });
        m_rows->addWidget(tile);
    }
    m_summary->setText(summary());
}

void ManageDietScreen::sync() {
    m_apply->setText(dietTexts().dietApply(int(m_selected.size())));
    m_apply->setEnabled(!m_saving && m_feed->currentIndex() >= 0 && !m_selected.isEmpty());
    m_save->setEnabled(!m_saving && m_states->currentIndex() == 2);
}

void ManageDietScreen::apply() {
    if (m_feed->currentIndex() < 0 || m_selected.isEmpty())
        return;
    const QString feed = m_feed->currentData().toString();
    for (const QString& id : std::as_const(m_selected))
        m_pending.insert(id, feed);
    m_selected.clear();
    showRows();
    sync();
}

void ManageDietScreen::save() {
    if (m_saving || !m_ref.hasContainer())
        return;
    std::vector<DietChange> changes;
    for (const DietAnimal& row : m_animals)
        if (const auto pending = m_pending.constFind(row.id);
            pending != m_pending.constEnd() && std::optional(*pending) != row.currentFeed)
            changes.push_back({row.id, *pending});
    m_saving = true;
    m_error->hide();
    sync();
    auto saving = m_ref.read(faceProvider<AnimalsApi>())->applyDiet(m_domain, changes, Clock::now());
    whenAnswered(this, std::move(saving), [this](Result<DietSaveOutcome> done) {
        m_saving = false;
        sync();
        if (!done.ok()) {
            m_error->setText(writeFailedText(done.failure()));
            m_error->show();
            return;
        }
        const auto& t = dietTexts();
        const DietSaveOutcome& outcome = done.value();
        QString text = outcome.changed > 0 ? t.dietUpdated(outcome.changed) : t.dietNoChanges();
        if (!outcome.unreadableTraits.isEmpty())
            text = t.dietUnreadableTraits(outcome.unreadableTraits.join(QStringLiteral(", ")));
        closePage(this);
        showSnackBarNow(SnackBarMessenger::root(), text);
    });
}

} // namespace vd
