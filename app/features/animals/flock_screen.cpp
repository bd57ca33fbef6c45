#include "features/animals/flock_screen.h"

#include "features/animals/manage_diet_screen.h"

#include "data/helpers/decimal_text.h"
#include "data/services/animals/public/poultry_api.h"
#include "features/animals/add_bird_screen.h"
#include "features/animals/bird_detail_screen.h"
#include "features/animals/breeds/breed_guide_entry.h"
#include "features/animals/cross_animal_breeding_stock_screen.h"
#include "features/animals/egg_log_form.h"
#include "features/animals/egg_productivity_chart.h"
#include "features/animals/flock_providers.h"
#include "features/animals/incubation_tracker_card.h"
#include "features/animals/log_flock_event_screen.h"
#include "features/animals/poultry_history_screens.h"
#include "features/animals/poultry_texts.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/animals/poultry_labels.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/chores/top_up_sheet.h"
#include "shared/elided_label.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/harvest_use_card.h"
#include "shared/icons.h"
#include "shared/near_scroll_end.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/row_actions/confirm_delete_dialog.h"
#include "shared/row_actions/row_action_menu.h"
#include "shared/scrolling_column.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/treatments/treatments_reference_card.h"
#include "shared/ui_metrics.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {

constexpr int kFlockWidth = 760;
constexpr int kFirstFlockRows = 10;

const AppLocalizations& flockTexts() {
    return AppLocalizations::ofOrTemplate();
}

// A button draws its text in the window's direction: an English line that starts with a number
// ("89 this year") would show the number at its far end in Arabic. A left-to-right mark keeps it
// in reading order.
QString buttonLineText(const QString& text) {
    if (QGuiApplication::isRightToLeft() && !text.isRightToLeft())
        return QChar(0x200E) + text;
    return text;
}

QString chevronName(const QWidget* w) {
    const bool rtl = w->layoutDirection() == Qt::RightToLeft || QGuiApplication::isRightToLeft();
    return rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
}

QWidget* flockChip(const QString& icon, const QString& text, QWidget* parent) {
    auto* chip = new QFrame(parent);
    chip->setObjectName(QStringLiteral("flockAverageChip"));
    setSurfaceRole(chip, SurfaceRole::secondaryContainer, 16);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(spacing::m, spacing::xs, spacing::m, spacing::xs);
    row->setSpacing(spacing::xs);
    const ColorScheme& s = activeColorScheme();
    row->addWidget(Icons::label(icon, 16, s.onSecondaryContainer, chip));
    auto* label =
        plainTextLabel(text, TypeRole::labelMedium, s.onSecondaryContainer, chip, QStringLiteral("chipText"));
    label->setWordWrap(false);
    row->addWidget(label);
    return chip;
}

} // namespace

void clearPoultryLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

QLabel* poultrySectionTitle(const QString& title, QWidget* parent) {
    auto* label = plainTextLabel(title.toUpper(), TypeRole::labelLarge, activeColorScheme().primary, parent,
                                 QStringLiteral("flockSectionTitle"));
    label->setContentsMargins(spacing::xs, spacing::l, 0, 0);
    return label;
}

QFrame* poultryNoteCard(const QString& text, const QString& objectName, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    setSurfaceRole(card, SurfaceRole::container);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    layout->addWidget(plainTextLabel(text, TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant, card,
                                     QStringLiteral("noteText")));
    return card;
}

// The colour emoji font keeps its glyphs as compressed bitmaps: each one drawn is decoded again,
// so a long list draws each kind once and shows the picture.
QPixmap birdEmojiPixmap(PoultryKind kind, int pixelSize, qreal dpr) {
    static QHash<QString, QPixmap> cache;
    const QString key = enumName(kind) + u'/' + QString::number(pixelSize) + u'/' + QString::number(dpr);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(pixelSize);
    const int side = pixelSize * 3 / 2;
    QPixmap pixmap(QSize(side, side) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setFont(font);
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, PoultryLabels::kindSymbol(kind));
    p.end();
    cache.insert(key, pixmap);
    return pixmap;
}

QLabel* birdAvatar(PoultryKind kind, int size, QWidget* parent) {
    auto* avatar = new QLabel(parent);
    avatar->setObjectName(QStringLiteral("birdAvatar"));
    avatar->setAccessibleName(PoultryLabels::kindSymbol(kind));
    avatar->setPixmap(birdEmojiPixmap(kind, size * 11 / 20, parent ? parent->devicePixelRatioF() : 1.0));
    avatar->setFixedSize(size, size);
    avatar->setAlignment(Qt::AlignCenter);
    setSurfaceRole(avatar, SurfaceRole::primaryContainer, size / 2);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    return avatar;
}

QPushButton* birdCard(const Bird& bird, const QString& title, const QString& subtitle, QWidget* parent,
                      QWidget* trailing) {
    const ColorScheme& s = activeColorScheme();
    auto* card = new QPushButton(parent);
    card->setObjectName(QStringLiteral("birdCard"));
    card->setAccessibleName(title);
    card->setFlat(true);
    card->setCursor(Qt::PointingHandCursor);
    card->setProperty("listTile", true);
    setSurfaceRole(card, SurfaceRole::container);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(spacing::l, spacing::m, spacing::m, spacing::m);
    layout->setSpacing(spacing::l);
    layout->addWidget(birdAvatar(bird.poultryKind, 40, card), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // One line each, cut with an ellipsis (the whole text as tooltip): a long flock lays out its
    // cards without measuring wrapped text.
    const auto line = [card](const QString& text, TypeRole role, const QColor& colour, const char* name) {
        auto* label = new ElidedLabel(text, card);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(typeFont(role));
        if (colour.isValid()) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, colour);
            label->setPalette(p);
        }
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    texts->addWidget(line(title, TypeRole::titleMedium, {}, "birdCardTitle"));
    texts->addWidget(line(subtitle, TypeRole::bodyMedium, s.onSurfaceVariant, "birdCardSubtitle"));
    layout->addLayout(texts, 1);
    if (trailing) {
        trailing->setParent(card);
        trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    auto* chevron = Icons::label(chevronName(card), 24, s.onSurfaceVariant, card);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(chevron, 0, Qt::AlignVCenter);
    card->setMinimumHeight(layout->sizeHint().height());
    return card;
}

QFrame* poultryRecordRow(const QString& icon, const QString& title, const QString& subtitle,
                         const QString& trailing, std::function<void()> onEdit,
                         std::function<void()> onDelete, const QString& objectName, QWidget* parent) {
    const ColorScheme& s = activeColorScheme();
    auto* row = new QFrame(parent);
    row->setObjectName(objectName);
    setSurfaceRole(row, SurfaceRole::container);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(spacing::m, spacing::s, spacing::xs, spacing::s);
    layout->setSpacing(spacing::m);
    layout->addWidget(Icons::label(icon, 20, s.primary, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(plainTextLabel(title, TypeRole::titleSmall, {}, row, QStringLiteral("recordTitle")));
    if (!subtitle.isEmpty())
        texts->addWidget(plainTextLabel(subtitle, TypeRole::bodySmall, s.onSurfaceVariant, row,
                                        QStringLiteral("recordSubtitle")));
    layout->addLayout(texts, 1);
    if (!trailing.isEmpty())
        layout->addWidget(plainTextLabel(trailing, TypeRole::labelMedium, s.onSurfaceVariant, row,
                                         QStringLiteral("recordTrailing")));
    if (onDelete)
        layout->addWidget(new RowActionMenu(std::move(onEdit), std::move(onDelete), row), 0, Qt::AlignTop);
    return row;
}

FlockScreen::FlockScreen(ProviderContainer* container, QWidget* parent)
    : Page(QString(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("flockScreen"));
    setAppBarVisible(false);
    m_states = new QStackedWidget(this);
    auto* loading = new QWidget(m_states);
    (new QVBoxLayout(loading))->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);
    m_error = plainTextLabel(QString(), TypeRole::bodyLarge, activeColorScheme().onSurfaceVariant, m_states,
                             QStringLiteral("flockError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_states->addWidget(m_error);
    setBody(m_states);
    m_ref.listen(primaryFlockProvider, [this](const AsyncValue<Flock>& v) {
        if (v.hasError() && !v.hasValue()) {
            m_error->setText(readFailedText(v.errorPtr()));
            m_states->setCurrentIndex(1);
        } else if (v.hasValue() && (!m_flock || m_flock->id != v.value().id)) {
            showFlock(v.value());
        }
    });
}

void FlockScreen::open(Page* page) {
    HomeTabPages::pushFrom(this, page);
}

void FlockScreen::showFlock(const Flock& flock) {
    m_flock = flock;
    const QString id = flock.id;
    const auto& t = flockTexts();
    const ColorScheme& s = activeColorScheme();
    if (m_states->count() > 2) {
        QWidget* old = m_states->widget(2);
        m_states->removeWidget(old);
        old->deleteLater();
    }
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        m_states, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::s, kFlockWidth);
    QWidget* content = column->parentWidget();
    ProviderContainer* c = m_ref.containerOrNull();

    // 1. Today.
    auto* today = new QFrame(content);
    today->setObjectName(QStringLiteral("flockTodayCard"));
    setSurfaceRole(today, SurfaceRole::primaryContainer, radius::large);
    auto* todayColumn = new QVBoxLayout(today);
    todayColumn->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    todayColumn->addWidget(plainTextLabel(t.flockToday(), TypeRole::labelLarge, s.onPrimaryContainer, today));
    m_today = plainTextLabel(QStringLiteral("\u2026"), TypeRole::headlineSmall, s.onPrimaryContainer, today,
                             QStringLiteral("flockTodayCount"));
    todayColumn->addWidget(m_today);
    m_teaser = textButton(QString(), today);
    m_teaser->setObjectName(QStringLiteral("flockTeaser"));
    m_teaser->hide();
    connect(m_teaser, &QPushButton::clicked, this, [this, id, c] { open(new EggProductivityScreen(id, c)); });
    todayColumn->addWidget(m_teaser, 0, Qt::AlignLeading);
    column->addWidget(today);

    // 2.–4. The everyday actions.
    auto* firstRow = new QHBoxLayout;
    auto* logEggs = filledButton(t.flockLogEggs(), content, QStringLiteral("egg"));
    logEggs->setObjectName(QStringLiteral("flockLogEggs"));
    auto* addBird = outlinedButton(t.flockAddBird(), content, QStringLiteral("add"));
    addBird->setObjectName(QStringLiteral("flockAddBird"));
    firstRow->addWidget(logEggs, 1);
    firstRow->addWidget(addBird, 1);
    column->addLayout(firstRow);
    connect(logEggs, &QPushButton::clicked, this,
            [this, id, c] { open(new EggLogForm(id, std::nullopt, c)); });
    connect(addBird, &QPushButton::clicked, this, [this, id, c] { open(new AddBirdScreen(id, c)); });
    auto* secondRow = new QHBoxLayout;
    auto* feed = outlinedButton(t.flockFeed(), content, QStringLiteral("restaurant"));
    feed->setObjectName(QStringLiteral("flockFeed"));
    auto* water = outlinedButton(t.flockWater(), content, QStringLiteral("water_drop"));
    water->setObjectName(QStringLiteral("flockWater"));
    auto* logEvent = outlinedButton(t.flockLogEvent(), content, QStringLiteral("event_note"));
    logEvent->setObjectName(QStringLiteral("flockLogEvent"));
    for (QPushButton* b : {feed, water, logEvent})
        secondRow->addWidget(b, 1);
    column->addLayout(secondRow);
    connect(feed, &QPushButton::clicked, this, [this] { topUp(FlockEventType::fed); });
    connect(water, &QPushButton::clicked, this, [this] { topUp(FlockEventType::watered); });
    connect(logEvent, &QPushButton::clicked, this,
            [this, id, c] { open(new LogFlockEventScreen(id, std::nullopt, c)); });

    // 5. The way into breed planning, and to the breeding stock of every animal kept.
    column->addWidget(new BreedGuideEntry(c, content));
    auto* stock = textButton(t.flockBreedingStock(), content, QStringLiteral("account_tree"));
    stock->setObjectName(QStringLiteral("flockBreedingStock"));
    connect(stock, &QPushButton::clicked, this, [this, c] { open(new CrossAnimalBreedingStockScreen(c)); });
    column->addWidget(stock, 0, Qt::AlignLeading);

    const auto block = [&](const char* name) {
        auto* holder = new QWidget(content);
        holder->setObjectName(QString::fromLatin1(name));
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(spacing::xs);
        column->addWidget(holder);
        return layout;
    };

    // 6.–7. The birds and the way to the archived ones.
    column->addWidget(poultrySectionTitle(t.flockSectionFlock(), content));
    m_birds = block("flockBirds");
    m_archived = textButton(QString(), content, QStringLiteral("archive"));
    m_archived->setObjectName(QStringLiteral("flockArchivedEntry"));
    m_archived->hide();
    connect(m_archived, &QPushButton::clicked, this, [this, id, c] { open(new ArchivedBirdsScreen(id, c)); });
    column->addWidget(m_archived, 0, Qt::AlignLeading);

    // 8. Medications.
    column->addWidget(
        new TreatmentsReferenceCard(TreatmentTargetKind::flock, t.flockMedications(), content, c));

    // Eggs in the incubator.
    column->addWidget(new IncubationTrackerCard(id, c, content));

    // 10.–11. Events and eggs.
    column->addWidget(poultrySectionTitle(t.flockSectionEvents(), content));
    m_events = block("flockEvents");
    column->addWidget(poultrySectionTitle(t.flockSectionEggs(), content));
    m_eggs = block("flockEggs");

    // 12. What to do with the eggs.
    column->addWidget(new HarvestUseCard(std::nullopt, {OutputKind::egg}, content, c));
    column->addStretch(1);
    m_scroll = scroll;
    m_shownBirds.clear();
    m_chips.clear();
    m_birdPager.reset();
    m_moreBirds = false;
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &FlockScreen::showMoreBirdsWhenNear);
    // A new range comes before the content's new layout: look once that is done.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { QTimer::singleShot(0, this, &FlockScreen::showMoreBirdsWhenNear); });
    m_states->addWidget(scroll);
    m_states->setCurrentIndex(2);

    m_ref.listen(todaysEggCountProvider(id), [this](const AsyncValue<std::int64_t>& v) {
        if (v.hasError() && !v.hasValue())
            m_today->setText(readFailedText(v.errorPtr()));
        else if (v.hasValue())
            m_today->setText(flockTexts().flockEggsCollected(static_cast<int>(v.value())));
    });
    m_ref.listen(flockProductivityProvider(id), [this](const AsyncValue<EggProductivityReport>& v) {
        const bool shown = v.hasValue() && !(v.value().totalThisYear == 0 && !v.value().lastYearTotal);
        m_teaser->setVisible(shown);
        if (shown)
            m_teaser->setText(buttonLineText(flockTexts().flockTeaser(
                QString::number(v.value().totalThisYear), PoultryTexts::yoyDeltaLabel(v.value()))));
    });
    m_ref.listen(birdWindowsProvider(BirdListKey{id, false}),
                 [this](const AsyncValue<RowWindow<Bird>>&) { showBirds(); });
    m_ref.listen(flockBirdReportsProvider(id),
                 [this](const AsyncValue<std::map<QString, EggProductivityReport>>&) { showChips(); });
    m_ref.listen(archivedBirdCountProvider(id), [this](const AsyncValue<std::int64_t>& v) {
        const int n = v.hasValue() ? static_cast<int>(v.value()) : 0;
        m_archived->setVisible(n > 0);
        m_archived->setText(buttonLineText(flockTexts().flockArchivedCount(n)));
    });
    m_ref.listen(flockEventsProvider(id),
                 [this](const AsyncValue<std::vector<FlockEvent>>&) { showEvents(); });
    m_ref.listen(recentEggsProvider(id), [this](const AsyncValue<std::vector<EggLog>>&) { showEggs(); });
    // Egg weights follow the profile's units.
    m_ref.listen(userProfileProvider,
                 [this](const AsyncValue<std::optional<UserProfileData>>&) { showEggs(); });
}

void FlockScreen::showChips() {
    const auto v = m_ref.readAsync(flockBirdReportsProvider(m_flock->id));
    for (auto& [birdId, chip] : m_chips) {
        if (!chip)
            continue;
        std::optional<QString> text;
        bool down = false;
        if (v.hasValue())
            if (const auto it = v.value().find(birdId); it != v.value().end()) {
                text = PoultryTexts::yoyChip(it->second);
                down = text && it->second.totalThisYear < it->second.lastYearToDate.value_or(0);
            }
        chip->setVisible(text.has_value());
        if (!text)
            continue;
        chip->setText(*text);
        QPalette p = chip->palette();
        p.setColor(QPalette::WindowText, down ? activeColorScheme().error : activeColorScheme().primary);
        chip->setPalette(p);
    }
}

void FlockScreen::showBirds() {
    QWidget* parent = m_birds->parentWidget();
    const auto v = m_ref.readAsync(birdWindowsProvider(BirdListKey{m_flock->id, false}));
    const auto startOver = [this] {
        m_chips.clear();
        m_shownBirds.clear();
        // Hidden at once: the cards go at the next turn of the loop.
        for (int i = 0; i < m_birds->count(); ++i)
            if (QWidget* w = m_birds->itemAt(i)->widget())
                w->hide();
        clearPoultryLayout(m_birds);
    };
    if (v.hasError() && !v.hasValue()) {
        startOver();
        m_moreBirds = false;
        m_birds->addWidget(plainTextLabel(readFailedText(v.errorPtr()), TypeRole::bodySmall, {}, parent));
        return;
    }
    if (!v.hasValue()) {
        startOver();
        auto* ring = new ProgressRing(parent);
        ring->setFixedSize(20, 20);
        m_birds->addWidget(ring);
        return;
    }
    const RowWindow<Bird>& window = v.value();
    m_birdPager = window.pager;
    m_moreBirds = window.more;
    if (window.rows.empty()) {
        startOver();
        m_birds->addWidget(
            poultryNoteCard(flockTexts().flockNoBirds(), QStringLiteral("flockNoBirds"), parent));
        return;
    }
    // The next window only adds cards after those shown; any other change shows the rows anew.
    const bool follows = !m_shownBirds.empty() && window.rereads == m_birdRereads &&
                         window.rows.size() >= m_shownBirds.size() &&
                         std::equal(m_shownBirds.begin(), m_shownBirds.end(), window.rows.begin());
    if (!follows)
        startOver();
    const QDateTime now = Clock::now();
    for (std::size_t i = m_shownBirds.size(); i < window.rows.size(); ++i) {
        const Bird& bird = window.rows[i];
        auto* chip = plainTextLabel(QString(), TypeRole::labelMedium, activeColorScheme().primary, parent,
                                    QStringLiteral("birdYoyChip"));
        chip->hide();
        auto* card = birdCard(bird, PoultryTexts::listTitle(bird), PoultryTexts::listSubtitle(bird, now),
                              parent, chip);
        m_chips[bird.id] = chip;
        connect(card, &QPushButton::clicked, this,
                [this, id = bird.id] { open(new BirdDetailScreen(id, m_ref.containerOrNull())); });
        m_birds->addWidget(card);
    }
    m_shownBirds = window.rows;
    m_birdRereads = window.rereads;
    showChips();
}

void FlockScreen::showMoreBirdsWhenNear() {
    if (!m_moreBirds || !m_birdPager || !m_scroll || !m_birds || !m_scroll->isVisible())
        return;
    if (nearScrollEnd(m_scroll, m_birds))
        m_birdPager->showMore();
}

void FlockScreen::showEvents() {
    clearPoultryLayout(m_events);
    QWidget* parent = m_events->parentWidget();
    const auto v = m_ref.readAsync(flockEventsProvider(m_flock->id));
    if (v.hasError() && !v.hasValue()) {
        m_events->addWidget(plainTextLabel(readFailedText(v.errorPtr()), TypeRole::bodySmall, {}, parent));
        return;
    }
    if (!v.hasValue())
        return;
    const auto& events = v.value();
    if (events.empty()) {
        m_events->addWidget(
            poultryNoteCard(flockTexts().flockNoEvents(), QStringLiteral("flockNoEvents"), parent));
        return;
    }
    const auto fed = PoultryTexts::averageGapDays(events, FlockEventType::fed);
    const auto watered = PoultryTexts::averageGapDays(events, FlockEventType::watered);
    if (fed || watered) {
        auto* chips = new QWidget(parent);
        auto* flow = new FlowLayout(chips, spacing::s, spacing::xs);
        if (fed)
            flow->addWidget(flockChip(QStringLiteral("restaurant"),
                                      flockTexts().flockRefillAvg(DecimalText::fixed(*fed, 1)), chips));
        if (watered)
            flow->addWidget(flockChip(QStringLiteral("water_drop"),
                                      flockTexts().flockWaterAvg(DecimalText::fixed(*watered, 1)), chips));
        m_events->addWidget(chips);
    }
    const QString flockId = m_flock->id;
    for (std::size_t i = 0; i < events.size() && i < static_cast<std::size_t>(kFirstFlockRows); ++i) {
        const FlockEvent& e = events[i];
        m_events->addWidget(poultryRecordRow(
            PoultryLabels::flockEventIcon(e.eventType), PoultryTexts::flockEventTitle(e),
            PoultryTexts::flockEventSubtitle(e, false), QString(),
            [this, e] { open(new LogFlockEventScreen(e.flockId, e, m_ref.containerOrNull())); },
            [this, e] { deleteFlockEventAsked(this, m_ref, e); }, QStringLiteral("flockEventRow"), parent));
    }
    auto* all = textButton(flockTexts().flockViewAllEvents(), parent, QStringLiteral("history"));
    all->setObjectName(QStringLiteral("flockViewAllEvents"));
    connect(all, &QPushButton::clicked, this,
            [this, flockId] { open(flockEventHistoryScreen(flockId, m_ref.containerOrNull())); });
    m_events->addWidget(all, 0, Qt::AlignLeading);
}

void FlockScreen::showEggs() {
    clearPoultryLayout(m_eggs);
    QWidget* parent = m_eggs->parentWidget();
    const auto v = m_ref.readAsync(recentEggsProvider(m_flock->id));
    if (v.hasError() && !v.hasValue()) {
        m_eggs->addWidget(plainTextLabel(readFailedText(v.errorPtr()), TypeRole::bodySmall, {}, parent));
        return;
    }
    if (!v.hasValue())
        return;
    const auto& logs = v.value();
    if (logs.empty()) {
        m_eggs->addWidget(poultryNoteCard(flockTexts().flockNoEggs(), QStringLiteral("flockNoEggs"), parent));
        return;
    }
    for (std::size_t i = 0; i < logs.size() && i < static_cast<std::size_t>(kFirstFlockRows); ++i)
        m_eggs->addWidget(eggLogRow(this, m_ref, logs[i], parent));
    if (logs.size() > static_cast<std::size_t>(kFirstFlockRows)) {
        auto* all = textButton(flockTexts().flockViewAllEggs(), parent, QStringLiteral("history"));
        all->setObjectName(QStringLiteral("flockViewAllEggs"));
        connect(all, &QPushButton::clicked, this,
                [this, id = m_flock->id] { open(new EggHistoryScreen(id, m_ref.containerOrNull())); });
        m_eggs->addWidget(all, 0, Qt::AlignLeading);
    }
}

void FlockScreen::topUp(FlockEventType type) {
    const auto& t = flockTexts();
    const bool fed = type == FlockEventType::fed;
    TopUpSheetOptions options{.iconName = fed ? QStringLiteral("restaurant") : QStringLiteral("water_drop"),
                              .title = fed ? t.flockFeedTopUp() : t.flockWaterTopUp()};
    if (fed)
        options.manageDietLabel = t.flockManageDiet();
    QPointer<FlockScreen> self(this);
    const auto answer = showTopUpSheet(this, options);
    if (!self || !answer || !m_flock)
        return;
    if (answer->diet) {
        open(new ManageDietScreen(FeedDomain::bird, m_flock->id, LivestockKind::other,
                                  m_ref.containerOrNull()));
        return;
    }
    quickFlockEvent(type, *answer);
}

void FlockScreen::quickFlockEvent(FlockEventType type, const TopUpResult& answer) {
    const QDateTime now = Clock::now();
    QDateTime at = now;
    if (answer.date)
        at = QDateTime(answer.date->date(), QTime(now.time().hour(), now.time().minute()), now.timeZone());
    const QString label = type == FlockEventType::fed ? flockTexts().flockFeederToppedUp()
                                                      : flockTexts().flockWatererRefilled();
    std::shared_ptr<PoultryApi> held = m_ref.read(faceProvider<PoultryApi>());
    auto saving = held->saveFlockEvent(FlockEventInput{
        .flockId = m_flock->id, .type = type, .occurredAt = at, .value = answer.amount, .unit = answer.unit});
    whenAnswered(this, std::move(saving), [this, held, label, answer, now](Result<FlockEventOutcome> done) {
        if (!done)
            return;
        const QString eventId = done.value().eventId;
        showSnackBarNow(
            SnackBarMessenger::root(),
            SnackBar{.text = PoultryTexts::quickEventSnack(label, answer.amount, answer.unit, now),
                     .actionLabel = flockTexts().flockUndo(),
                     .onAction = [held, eventId] { held->undoQuickFlockEvent(eventId); },
                     .durationMs = 0});
    });
}

QWidget* createFlockScreen(QWidget* parent) {
    return new FlockScreen(nullptr, parent);
}

} // namespace vd
