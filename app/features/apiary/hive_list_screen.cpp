#include "features/apiary/hive_list_screen.h"

#include "data/api/apis.h"
#include "data/services/apiary/apiary_api.h"
#include "data/services/apiary/apiary_weather_api.h"
#include "features/apiary/add_hive_screen.h"
#include "features/apiary/breeding_stock_screen.h"
#include "features/apiary/feeding_guidance_card.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/apiary/hive_providers.h"
#include "features/apiary/hive_tag_printing.h"
#include "features/apiary/hive_texts.h"
#include "features/apiary/hives_weather_section.h"
#include "features/apiary/honey_harvest_form_screen.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/harvest_use_card.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/row_actions/confirm_delete_dialog.h"
#include "shared/row_actions/row_action_menu.h"
#include "shared/scrolling_column.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {

constexpr int kHiveListWidth = 760;
constexpr int kFirstHarvests = 5;

const AppLocalizations& listTexts() {
    return AppLocalizations::ofOrTemplate();
}

QWidget* centredInHiveList(QWidget* child, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return box;
}

QWidget* emptyHiveList(QWidget* parent) {
    const ColorScheme& s = activeColorScheme();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("hiveListEmpty"));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(spacing::s);
    column->addWidget(Icons::label(QStringLiteral("hive"), 64, s.primary, box), 0, Qt::AlignHCenter);
    auto* title = plainTextLabel(listTexts().hiveListNoHivesTitle(), TypeRole::titleLarge, {}, box,
                                 QStringLiteral("hiveListEmptyTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint =
        plainTextLabel(listTexts().hiveListNoHivesHint(), TypeRole::bodyMedium, s.onSurfaceVariant, box);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    return centredInHiveList(box, parent);
}

QWidget* sectionHeader(const QString& key, int count, QWidget* parent) {
    const ColorScheme& s = activeColorScheme();
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("hiveSectionHeader"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(spacing::xs, spacing::m, spacing::xs, spacing::xs);
    layout->setSpacing(spacing::s);
    layout->addWidget(Icons::label(QStringLiteral("place"), 18, s.primary, row));
    auto* name = typeLabel(key.isEmpty() ? listTexts().hiveListUnassigned() : key, TypeRole::titleSmall,
                           s.primary, row, true);
    name->setObjectName(QStringLiteral("hiveSectionName"));
    layout->addWidget(name);
    auto* n = typeLabel(listTexts().hiveListSectionCount(count), TypeRole::bodySmall, s.onSurfaceVariant, row,
                        true);
    n->setObjectName(QStringLiteral("hiveSectionCount"));
    layout->addWidget(n);
    layout->addStretch(1);
    return row;
}

void clearHiveLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

} // namespace

std::vector<HiveListRow> HiveListScreen::buildSections(const std::vector<Hive>& hives,
                                                       const std::map<QString, QString>& yardNames) {
    const auto yardOf = [&](const Hive& hive) -> QString {
        if (hive.apiaryId) {
            const auto it = yardNames.find(*hive.apiaryId);
            if (it != yardNames.end() && !it->second.trimmed().isEmpty())
                return it->second.trimmed();
        }
        return hive.yard ? hive.yard->trimmed() : QString();
    };
    std::vector<HiveListRow> rows;
    std::map<QString, std::vector<const Hive*>> groups; // QString's < compares code units
    std::vector<const Hive*> unassigned;
    for (const Hive& hive : hives) {
        const QString key = yardOf(hive);
        (key.isEmpty() ? unassigned : groups[key]).push_back(&hive);
    }
    if (groups.empty()) {
        for (const Hive& hive : hives)
            rows.push_back({{}, 0, hive});
        return rows;
    }
    const auto addGroup = [&rows](const QString& key, const std::vector<const Hive*>& members) {
        rows.push_back({key, static_cast<int>(members.size()), std::nullopt});
        for (const Hive* hive : members)
            rows.push_back({{}, 0, *hive});
    };
    for (const auto& [key, members] : groups)
        addGroup(key, members);
    if (!unassigned.empty())
        addGroup(QString(), unassigned);
    return rows;
}

HiveListScreen::HiveListScreen(QWidget* parent, ProviderContainer* container, const QStringList& onlyHiveIds)
    : QWidget(parent)
    , m_ref(container)
    , m_onlyHives(onlyHiveIds.begin(), onlyHiveIds.end()) {
    setObjectName(QStringLiteral("hiveListScreen"));
    const AppLocalizations& t = listTexts();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_states = new QStackedWidget(this);
    outer->addWidget(m_states);
    // 0 loading, 1 message, 2 empty, 3 list
    m_states->addWidget(centredInHiveList(new ProgressRing(m_states), m_states));
    m_message = plainTextLabel(QString(), TypeRole::bodyLarge, activeColorScheme().outline, m_states,
                               QStringLiteral("hiveListMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_states->addWidget(centredInHiveList(m_message, m_states));
    m_states->addWidget(emptyHiveList(m_states));

    QVBoxLayout* column = nullptr;
    // Room below the last card, so the floating button never hides one.
    auto* scroll = makeScrollingColumn(m_states, column, QMargins(spacing::l, spacing::l, spacing::l, 96),
                                       spacing::s, kHiveListWidth);
    m_scroll = scroll;
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showMoreWhenNearEnd(); });
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { showMoreWhenNearEnd(); });
    QWidget* content = column->parentWidget();

    // Over the list while it shows a reminder's hives only.
    m_filterBanner = new QWidget(content);
    m_filterBanner->setObjectName(QStringLiteral("hiveListFilterBanner"));
    setSurfaceRole(m_filterBanner, SurfaceRole::secondaryContainer, radius::small);
    auto* bannerRow = new QHBoxLayout(m_filterBanner);
    bannerRow->setContentsMargins(spacing::m, spacing::xs, spacing::xs, spacing::xs);
    bannerRow->setSpacing(spacing::s);
    bannerRow->addWidget(Icons::label(QStringLiteral("filter_list"), 18,
                                      activeColorScheme().onSecondaryContainer, m_filterBanner));
    m_filterText = plainTextLabel(QString(), TypeRole::bodyMedium, activeColorScheme().onSecondaryContainer,
                                  m_filterBanner, QStringLiteral("hiveListFilterText"));
    m_filterText->setWordWrap(true);
    bannerRow->addWidget(m_filterText, 1);
    auto* showAll = textButton(t.hiveListShowAllHives(), m_filterBanner, QStringLiteral("close"));
    showAll->setObjectName(QStringLiteral("hiveListShowAll"));
    setButtonSurface(showAll, ButtonSurface::secondaryContainer);
    setCompact(showAll);
    connect(showAll, &QPushButton::clicked, this, [this] {
        m_onlyHives.clear();
        showListed();
    });
    bannerRow->addWidget(showAll);
    m_filterBanner->hide();
    column->addWidget(m_filterBanner);

    m_weather = new HivesWeatherSection(content);
    column->addWidget(m_weather);
    column->addWidget(new FeedingGuidanceCard(content, m_ref.containerOrNull()));

    // The harvests of the apiary as a whole.
    auto* harvestBox = new QWidget(content);
    auto* harvestColumn = new QVBoxLayout(harvestBox);
    harvestColumn->setContentsMargins(0, 0, 0, 0);
    harvestColumn->setSpacing(spacing::xs);
    // A pull of the whole apiary: the form opens on "All hives" with a share row per active hive.
    auto* logApiary = outlinedButton(t.hiveLogApiaryHarvest(), harvestBox, QStringLiteral("water_drop"));
    logApiary->setObjectName(QStringLiteral("hiveLogApiaryHarvest"));
    connect(logApiary, &QPushButton::clicked, this, [this] {
        HomeTabPages::pushFrom(
            this, new HoneyHarvestFormScreen(std::nullopt, std::nullopt, m_ref.containerOrNull()));
    });
    harvestColumn->addWidget(logApiary, 0, Qt::AlignLeading);
    m_harvestHeader = new QWidget(harvestBox);
    auto* headerRow = new QHBoxLayout(m_harvestHeader);
    headerRow->setContentsMargins(spacing::xs, spacing::s, spacing::xs, 0);
    headerRow->addWidget(
        typeLabel(t.hiveApiaryHarvestsHeader(), TypeRole::titleSmall, {}, m_harvestHeader, true));
    m_harvestCount = plainTextLabel(QString(), TypeRole::bodySmall, activeColorScheme().onSurfaceVariant,
                                    m_harvestHeader, QStringLiteral("apiaryHarvestCount"));
    headerRow->addWidget(m_harvestCount);
    headerRow->addStretch(1);
    harvestColumn->addWidget(m_harvestHeader);
    m_harvestRows = new QVBoxLayout;
    m_harvestRows->setSpacing(spacing::xs);
    harvestColumn->addLayout(m_harvestRows);
    m_harvestHeader->hide();
    column->addWidget(harvestBox);

    m_toolsRow = new QWidget(content);
    auto* tools = new QHBoxLayout(m_toolsRow);
    tools->setContentsMargins(0, 0, 0, 0);
    auto* print = textButton(t.hiveListPrintTags(), m_toolsRow, QStringLiteral("qr_code_2"));
    print->setObjectName(QStringLiteral("printTagsButton"));
    setCompact(print);
    connect(print, &QPushButton::clicked, this, [this] {
        QStringList ids;
        if (m_hives)
            for (const Hive& hive : *m_hives)
                ids << hive.id;
        printHiveTags(this, ids);
    });
    tools->addWidget(print);
    tools->addStretch(1);
    column->addWidget(m_toolsRow);

    auto* cardsHolder = new QWidget(content);
    m_cards = new QVBoxLayout(cardsHolder);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(spacing::s);
    column->addWidget(cardsHolder);

    m_archivedEntry =
        makeListTile({QStringLiteral("inventory_2"), t.hiveListArchivedEntry(), t.hiveListArchivedCount(0),
                      QStringLiteral("archivedHivesEntry"), SurfaceRole::container},
                     content);
    m_archivedEntry->hide();
    connect(m_archivedEntry, &QPushButton::clicked, this,
            [this] { HomeTabPages::pushFrom(this, new ArchivedHivesScreen(m_ref.containerOrNull())); });
    column->addWidget(m_archivedEntry);
    auto* stock = makeListTile({QStringLiteral("account_tree"), t.stockEntry(), t.stockEntrySubtitle(),
                                QStringLiteral("breedingStockEntry"), SurfaceRole::container},
                               content);
    connect(stock, &QPushButton::clicked, this, [this] {
        HomeTabPages::pushFrom(this, new BreedingStockScreen(false, m_ref.containerOrNull()));
    });
    column->addWidget(stock);
    column->addWidget(new HarvestUseCard(std::nullopt, {OutputKind::honey, OutputKind::beeswax}, content,
                                         m_ref.containerOrNull()));
    column->addStretch(1);
    m_states->addWidget(scroll);

    m_fab = kitButton(ButtonRole::fab, t.hiveListAddHive(), this, QStringLiteral("add"),
                      QStringLiteral("addHiveButton"));
    connect(m_fab, &QPushButton::clicked, this,
            [this] { HomeTabPages::pushFrom(this, new AddHiveScreen(m_ref.containerOrNull())); });
    m_fab->raise();

    m_ref.listen(apiariesProvider, [this](const AsyncValue<std::vector<Apiary>>& v) { showYards(v); });
    m_ref.listen(apiaryHarvestsProvider,
                 [this](const AsyncValue<std::vector<HoneyHarvest>>& v) { showHarvests(v); });
    m_ref.listen(archivedHivesProvider,
                 [this](const AsyncValue<std::vector<Hive>>& v) { showArchivedCount(v); });
    m_ref.listen(activeHivesProvider, [this](const AsyncValue<std::vector<Hive>>& v) { showHives(v); });
    m_ref.listen(activePropertyIdProvider, [this](const AsyncValue<std::optional<QString>>& place) {
        if (place.hasValue())
            loadWeather(place.value());
    });
}

void HiveListScreen::loadWeather(std::optional<QString> propertyId) {
    const int asked = ++m_weatherAsked;
    const auto profile = m_ref.read(userProfileProvider);
    const bool metric = profile.hasValue() && profile.value() && profile.value()->units == Units::metric;
    whenAnswered(this, m_ref.read(apisProvider)->apiaryWeather->weatherCard(std::move(propertyId)),
                 [this, asked, metric](Result<ApiaryWeatherCard> card) {
                     if (asked != m_weatherAsked)
                         return;
                     // Offline the card says the weather could not be had rather than vanish.
                     m_weather->setSurface(card ? card.value().surface : HiveWeatherSurface{}, metric);
                     m_weather->setNotes(card ? std::optional(card.value().notes) : std::nullopt);
                 });
}

void HiveListScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFab();
}

void HiveListScreen::placeFab() {
    const QSize size = m_fab->sizeHint();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? spacing::l : width() - size.width() - spacing::l;
    m_fab->setGeometry(x, height() - size.height() - spacing::l, size.width(), size.height());
    m_fab->raise();
}

void HiveListScreen::showYards(const AsyncValue<std::vector<Apiary>>& yards) {
    std::map<QString, QString> names;
    if (yards.hasValue())
        for (const Apiary& yard : yards.value())
            names[yard.id] = yard.name;
    if (names == m_yardNames && m_cardsBuilt)
        return;
    m_yardNames = std::move(names);
    rebuildCards();
}

void HiveListScreen::showHives(const AsyncValue<std::vector<Hive>>& hives) {
    if (hives.hasError()) {
        m_message->setText(listTexts().hiveSomethingWrong());
        m_states->setCurrentIndex(1);
        return;
    }
    if (!hives.hasValue()) {
        if (!m_hives)
            m_states->setCurrentIndex(0);
        return;
    }
    if (m_allHives && *m_allHives == hives.value() && m_cardsBuilt)
        return;
    m_allHives = hives.value();
    showListed();
}

void HiveListScreen::showListed() {
    if (!m_allHives)
        return;
    std::vector<Hive> listed;
    if (!m_onlyHives.isEmpty())
        for (const Hive& hive : *m_allHives)
            if (m_onlyHives.contains(hive.id))
                listed.push_back(hive);
    // A reminder whose hives have all left the list (archived, moved away) shows every hive.
    const bool filtered = !listed.empty();
    if (!filtered)
        listed = *m_allHives;
    m_filterBanner->setVisible(filtered);
    if (filtered)
        m_filterText->setText(listTexts().hiveListShowingReminderHives(static_cast<int>(listed.size())));
    m_hives = std::move(listed);
    m_states->setCurrentIndex(m_hives->empty() ? 2 : 3);
    m_toolsRow->setVisible(m_hives->size() >= 2);
    rebuildCards();
}

void HiveListScreen::rebuildCards() {
    if (!m_hives)
        return;
    m_cardsBuilt = true;
    m_windowRefs.clear();
    clearHiveLayout(m_cards);
    m_rows = buildSections(*m_hives, m_yardNames);
    m_shownRows = 0;
    showMoreCards();
}

void HiveListScreen::showMoreCards() {
    if (m_shownRows >= m_rows.size())
        return;
    QWidget* holder = m_cards->parentWidget();
    QStringList ids;
    std::vector<QPointer<HiveCard>> cards;
    while (m_shownRows < m_rows.size()) {
        const HiveListRow& row = m_rows[m_shownRows];
        if (row.hive && ids.size() == kWindowHives)
            break;
        ++m_shownRows;
        if (!row.hive) {
            m_cards->addWidget(sectionHeader(row.header, row.count, holder));
            continue;
        }
        auto* card = new HiveCard(*row.hive, holder);
        connect(card, &QPushButton::clicked, this, [this, id = row.hive->id] { openHive(id); });
        m_cards->addWidget(card);
        ids << row.hive->id;
        cards.emplace_back(card);
    }
    if (ids.isEmpty())
        return;
    auto ref = std::make_unique<ConsumerRef>(m_ref.containerOrNull());
    // The window's summaries land together, so the list is laid out once per window.
    ref->listen(hiveCardsProvider(ids),
                [cards = std::move(cards)](const AsyncValue<std::vector<HiveCardSummary>>& v) {
                    if (v.hasError()) {
                        for (const auto& card : cards)
                            if (card)
                                card->setSummary(AsyncValue<HiveCardSummary>::error(v.errorPtr()));
                    } else if (v.hasValue() && v.value().size() == cards.size()) {
                        for (std::size_t i = 0; i < cards.size(); ++i)
                            if (cards[i])
                                cards[i]->setSummary(AsyncValue<HiveCardSummary>::data(v.value()[i]));
                    }
                });
    m_windowRefs.push_back(std::move(ref));
}

void HiveListScreen::showMoreWhenNearEnd() {
    if (m_shownRows >= m_rows.size() || !m_scroll)
        return;
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    if (bar->maximum() - bar->value() <= 2 * m_scroll->viewport()->height())
        showMoreCards();
}

void HiveListScreen::openHive(const QString& hiveId) {
    HomeTabPages::pushFrom(this, new HiveDetailScreen(hiveId, m_ref.containerOrNull()));
}

void HiveListScreen::showHarvests(const AsyncValue<std::vector<HoneyHarvest>>& harvests) {
    clearHiveLayout(m_harvestRows);
    const AppLocalizations& t = listTexts();
    const std::vector<HoneyHarvest> none;
    const auto& list = harvests.hasValue() ? harvests.value() : none;
    m_harvestHeader->setVisible(!list.empty());
    m_harvestCount->setText(t.hiveApiaryHarvestsCount(static_cast<int>(list.size())));
    QWidget* holder = m_harvestHeader->parentWidget();
    for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(kFirstHarvests); ++i) {
        const HoneyHarvest& harvest = list[i];
        QString subtitle = HiveTexts::date(harvest.harvestedAt);
        if (harvest.framesPulled)
            subtitle += HiveTexts::dot() + t.hiveFrameCount(static_cast<int>(*harvest.framesPulled));
        auto* row = new QFrame(holder);
        row->setObjectName(QStringLiteral("apiaryHarvestRow"));
        setSurfaceRole(row, SurfaceRole::container);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(spacing::m, spacing::s, spacing::xs, spacing::s);
        layout->setSpacing(spacing::m);
        layout->addWidget(Icons::label(QStringLiteral("water_drop"), 20, activeColorScheme().primary, row));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(plainTextLabel(HiveTexts::harvestTitle(harvest), TypeRole::titleSmall, {}, row,
                                        QStringLiteral("apiaryHarvestTitle")));
        texts->addWidget(plainTextLabel(subtitle, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant,
                                        row, QStringLiteral("apiaryHarvestSubtitle")));
        layout->addLayout(texts, 1);
        layout->addWidget(new RowActionMenu(
            [this, harvest] {
                HomeTabPages::pushFrom(
                    this, new HoneyHarvestFormScreen(std::nullopt, harvest, m_ref.containerOrNull()));
            },
            [this, harvest] { deleteHarvest(harvest); }, row));
        m_harvestRows->addWidget(row);
    }
}

void HiveListScreen::deleteHarvest(const HoneyHarvest& harvest) {
    QString when = HiveTexts::date(harvest.harvestedAt);
    const QString message = listTexts().hiveDeleteOn(HiveTexts::harvestTitle(harvest), when);
    if (!confirmDeleteDialog(this, message))
        return;
    whenAnswered(this, m_ref.read(apisProvider)->apiary->deleteHarvest(harvest.id),
                 [this](Result<bool> done) {
                     if (!done)
                         showSnackBarNow(SnackBarMessenger::root(), writeFailedText(done.failure()));
                 });
}

void HiveListScreen::showArchivedCount(const AsyncValue<std::vector<Hive>>& archived) {
    const int n = archived.hasValue() ? static_cast<int>(archived.value().size()) : 0;
    m_archivedEntry->setVisible(n > 0);
    if (auto* subtitle = m_archivedEntry->findChild<QLabel*>(QStringLiteral("tileSubtitle")))
        subtitle->setText(listTexts().hiveListArchivedCount(n));
}

// --- HiveCard

HiveCard::HiveCard(const Hive& hive, QWidget* parent)
    : QPushButton(parent)
    , m_hive(hive)
    , m_summary(AsyncValue<HiveCardSummary>::loading()) {
    const ColorScheme& s = activeColorScheme();
    setObjectName(QStringLiteral("hiveCard"));
    setAccessibleName(hive.name);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setProperty("listTile", true);
    setSurfaceRole(this, SurfaceRole::container);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(spacing::l, spacing::m, spacing::m, spacing::m);
    layout->setSpacing(spacing::l);
    auto* avatar = new QLabel(this);
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setPixmap(Icons::pixmap(QStringLiteral("hive"), 24, s.onPrimaryContainer));
    setSurfaceRole(avatar, SurfaceRole::primaryContainer, 20);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(avatar, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = plainTextLabel(hive.name, TypeRole::titleMedium, {}, this, QStringLiteral("hiveCardTitle"));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    m_lines = plainTextLabel(QString(), TypeRole::bodyMedium, s.onSurfaceVariant, this,
                             QStringLiteral("hiveCardLines"));
    m_lines->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(m_lines);
    layout->addLayout(texts, 1);
    m_chip = new QLabel(this);
    m_chip->setObjectName(QStringLiteral("hiveAttentionChip"));
    m_chip->setMaximumWidth(96);
    m_chip->setFont(typeFont(TypeRole::labelSmall));
    m_chip->hide();
    layout->addWidget(m_chip, 0, Qt::AlignVCenter);
    const bool rtl =
        layoutDirection() == Qt::RightToLeft || QGuiApplication::layoutDirection() == Qt::RightToLeft;
    auto* chevron = Icons::label(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 24,
                                 s.onSurfaceVariant, this);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(chevron, 0, Qt::AlignVCenter);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    setSizePolicy(policy);

    showLines();
}

void HiveCard::setSummary(const AsyncValue<HiveCardSummary>& summary) {
    const bool same = summary.hasError() ? m_summary.hasError()
                                         : summary.hasValue() && m_summary.hasValue() &&
                                               !m_summary.hasError() && m_summary.value() == summary.value();
    if (same)
        return;
    m_summary = summary;
    showLines();
    showChip();
}

void HiveCard::showChip() {
    const AsyncValue<HiveCardSummary>& v = m_summary;
    m_chip->setProperty("resolved", !v.isLoading() || v.hasError());
    if (!v.hasValue() || v.hasError() || v.value().attention.urgency == HiveAttentionUrgency::none) {
        if (!v.isLoading() || v.hasError())
            m_chip->hide();
        return;
    }
    const HiveAttention& attention = v.value().attention;
    const bool red = attention.urgency == HiveAttentionUrgency::red;
    setChipRole(m_chip, red ? SurfaceRole::errorContainer : SurfaceRole::tertiaryContainer);
    const QString text = HiveTexts::chip(attention);
    const QMargins pad = m_chip->contentsMargins();
    m_chip->setText(
        m_chip->fontMetrics().elidedText(text, Qt::ElideRight, 96 - pad.left() - pad.right() - 12));
    m_chip->setProperty("chipText", text);
    m_chip->setProperty("chipUrgency", red ? QStringLiteral("red") : QStringLiteral("amber"));
    QStringList reasons;
    for (const HiveAttentionReason reason : attention.reasons)
        reasons << HiveTexts::reason(reason);
    m_chip->setToolTip(reasons.join(u'\n'));
    m_chip->show();
}

void HiveCard::showLines() {
    const AppLocalizations& t = listTexts();
    QString first = HiveTexts::type(m_hive.hiveType);
    QString queenLine;
    QString last;
    if (m_summary.hasError()) {
        queenLine = t.hiveCardQueenError();
        last = t.hiveCardLastError();
    } else if (!m_summary.hasValue()) {
        queenLine = t.hiveCardQueenLoading();
        last = t.hiveCardLastLoading();
    } else {
        const HiveCardSummary& card = m_summary.value();
        if (!card.queen) {
            queenLine = t.hiveCardQueenNone();
        } else {
            const Queen& queen = *card.queen;
            if (queen.breed)
                first += HiveTexts::dot() + queenBreedLabel(*queen.breed, queen.breedOther);
            const QString age = HiveTexts::queenAgeYears(queen.introductionDate, Clock::now());
            queenLine = queen.name && !queen.name->trimmed().isEmpty()
                            ? t.hiveCardQueenNamed(*queen.name, age)
                            : t.hiveCardQueenAge(age);
        }
        last = card.newestInspection ? t.hiveCardLast(HiveTexts::date(card.newestInspection->inspectedAt))
                                     : t.hiveCardLastNever();
    }
    m_lines->setText(first + u'\n' + queenLine + u'\n' + last);
}

QSize HiveCard::sizeHint() const {
    return layout() ? layout()->sizeHint() : QPushButton::sizeHint();
}
QSize HiveCard::minimumSizeHint() const {
    return layout() ? layout()->minimumSize() : QPushButton::minimumSizeHint();
}
bool HiveCard::hasHeightForWidth() const {
    return layout() && layout()->hasHeightForWidth();
}
int HiveCard::heightForWidth(int width) const {
    return layout() ? layout()->totalHeightForWidth(width) : QPushButton::heightForWidth(width);
}

// --- ArchivedHivesScreen

ArchivedHivesScreen::ArchivedHivesScreen(ProviderContainer* container, QWidget* parent)
    : Page(listTexts().hiveArchivedTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("archivedHivesScreen"));
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(this, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::l),
                                       spacing::s, kHiveListWidth);
    m_message = plainTextLabel(QString(), TypeRole::bodyLarge, activeColorScheme().onSurfaceVariant,
                               column->parentWidget(), QStringLiteral("archivedHivesMessage"));
    m_message->hide();
    column->addWidget(m_message);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(spacing::s);
    column->addLayout(m_rows);
    column->addStretch(1);
    setBody(scroll);
    m_ref.listen(archivedHivesProvider, [this](const AsyncValue<std::vector<Hive>>& v) { showHives(v); });
}

void ArchivedHivesScreen::showHives(const AsyncValue<std::vector<Hive>>& hives) {
    if (hives.hasError()) {
        m_message->setText(listTexts().hiveSomethingWrong());
        m_message->show();
        return;
    }
    if (!hives.hasValue())
        return;
    clearHiveLayout(m_rows);
    m_message->setVisible(hives.value().empty());
    m_message->setText(listTexts().hiveArchivedEmpty());
    for (const Hive& hive : hives.value()) {
        const QString reason =
            hive.archivedReason ? HiveTexts::archivedReason(*hive.archivedReason) : QString();
        const QString subtitle = listTexts().hiveArchivedSince(reason, HiveTexts::date(hive.updatedAt));
        auto* tile = makeListTile({QStringLiteral("inventory_2"), hive.name, subtitle,
                                   QStringLiteral("archivedHiveRow"), SurfaceRole::container},
                                  m_message->parentWidget());
        connect(tile, &QPushButton::clicked, this, [this, id = hive.id] {
            HomeTabPages::pushFrom(this, new HiveDetailScreen(id, m_ref.containerOrNull()));
        });
        m_rows->addWidget(tile);
    }
}

} // namespace vd
