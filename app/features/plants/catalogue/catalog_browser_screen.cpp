/*
 * Lets the user browse the plant catalogue as a tree of crops and varieties, filter and sort it,
 * and keep a wishlist on a second tab. Filter changes from the search box, the sheet, the chips or
 * setFilters all write m_filters and then call showRows, which redraws the chips and the tree from
 * the latest snapshot. The wishlist has its own path: its provider calls showWishlist, which
 * rebuilds the cards. The widgets must exist before the providers are listened to, since the
 * callbacks write into them. Both tabs open the same variety page, and a wishlist entry can also
 * lead to the screen that adds a plant.
 */
#include "features/plants/catalogue/catalog_browser_screen.h"

#include "data/helpers/exception_text.h"
#include "data/helpers/friendly_error.h"
#include "data/helpers/region_rules.h"
#include "data/services/planning/public/planning_api.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "features/plants/add_plant_screen.h"
#include "features/plants/catalogue/catalogue_providers.h"
#include "features/plants/catalogue/catalogue_row_delegate.h"
#include "features/plants/catalogue/catalogue_tree_model.h"
#include "features/plants/catalogue/suggest_natives_screen.h"
#include "features/plants/catalogue/variety_detail_screen.h"
#include "features/plants/choice_chips.h"
#include "features/plants/filter_sheet.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/dialogs.h"
#include "shared/filter_button.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/provider_container.h"
#include "shared/segmented_button.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vd {

namespace {

// Shared by the filter sheet and the chips, so a lifecycle reads the same in both.
QString lifecycleLabel(CatalogueLifecycle lifecycle) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (lifecycle) {
    case CatalogueLifecycle::any:
        return t.plantsFilterAny();
    case CatalogueLifecycle::perennial:
        return t.plantsChipPerennial();
    case CatalogueLifecycle::annual:
        return t.plantsChipAnnual();
    }
    return {};
}

// A key that is not among the options is shown as it is, so its chip still has a label.
QString nutrientLabel(const QString& key) {
    for (const NutrientOption& option : nutrientOptions())
        if (key == QLatin1String(option.key))
            return QString::fromLatin1(option.label);
    return key;
}

// Turns the provider's empty string into "no region", the form in which the row builder, the model
// and the wishlist titles get it.
std::optional<QString> regionOf(ProviderContainer& container) {
    const QString region = container.read(nameRegionProvider);
    return region.isEmpty() ? std::nullopt : std::optional<QString>(region);
}

} // namespace

// Without a container the current one is used. It is dereferenced at once, so one must exist by
// then.
CatalogBrowserScreen::CatalogBrowserScreen(bool startOnWishlist, ProviderContainer* container,
                                           QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().plantsCataloguePlantCatalog(), parent)
    , m_container(container ? *container : *ProviderContainer::current())
    , m_ref(&m_container) {
    setObjectName(QStringLiteral("catalogBrowserScreen"));
    buildUi();
    // The snapshot and its index are replaced together, and only when the content differs, so an
    // equal answer does not cost a new index. showRows runs in either case because loading and
    // error states need showing too. The snapshot is never cleared here, so once there is one, a
    // later failure leaves the rows in place.
    m_ref.listen(catalogueSnapshotProvider, [this](const AsyncValue<CatalogueSnapshot>& v) {
        if (v.hasValue() && (!m_snapshot || *m_snapshot != v.value())) {
            m_snapshot = std::make_shared<const CatalogueSnapshot>(v.value());
            m_index = std::make_unique<CatalogueIndex>(*m_snapshot);
        }
        showRows();
    });
    // New nutrition values redraw the list only while it is sorted by a nutrient. Choosing that
    // sort later calls showRows, which reads the values as they are then.
    m_ref.listenToChanges(catalogueNutritionProvider,
                          [this](const AsyncValue<QMap<QString, CropNutrition>>&) {
                              if (m_filters.sortNutrient)
                                  showRows();
                          });
    m_ref.listen(catalogueWishlistProvider,
                 [this](const AsyncValue<std::vector<WishlistEntry>>&) { showWishlist(); });
    showWishlistTab(startOnWishlist);
}

// Defined here, where the type behind m_index is complete, as its unique_ptr needs for deletion.
CatalogBrowserScreen::~CatalogBrowserScreen() = default;

void CatalogBrowserScreen::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* info = iconButton(QStringLiteral("info_outline"), t.plantsCatalogueAboutPlantCatalog(),
                            QStringLiteral("catalogInfoButton"), this);
    connect(info, &QToolButton::clicked, this, [this] {
        showMessageDialog(window(), AppLocalizations::ofOrTemplate().plantsCatalogueAboutPlantCatalog(),
                          AppLocalizations::ofOrTemplate().plantsCatalogueAboutText(),
                          AppLocalizations::ofOrTemplate().plantsCatalogueGotIt());
    });
    addAction(info);
    // Until the dashboard offers native plants, the catalogue does, for places in the United States.
    auto* natives = textButton(t.plantsCatalogueNativePlants(), this, QStringLiteral("eco"));
    natives->setObjectName(QStringLiteral("nativePlantsButton"));
    // Stays hidden until a profile has arrived whose coordinates fall under the USDA hardiness
    // scale. A missing, loading or failed profile counts as outside the United States.
    natives->hide();
    connect(natives, &QPushButton::clicked, this,
            [this] { pushPage(this, new SuggestNativesScreen(false, &m_container)); });
    addAction(natives);
    m_ref.listen(userProfileProvider, [natives](const AsyncValue<std::optional<UserProfileData>>& profile) {
        const bool inUs =
            profile.hasValue() && profile.value() &&
            hardinessScaleFor(profile.value()->latitude, profile.value()->longitude) == HardinessScale::usda;
        natives->setVisible(inUs);
    });

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, 0);
    column->setSpacing(spacing::s);
    m_tabs = new SegmentedButton(
        {{t.plantsCatalogueBrowse(), QStringLiteral("menu_book"), QStringLiteral("browseTab")},
         {t.plantsCatalogueMyWishlist(), QStringLiteral("favorite_border"), QStringLiteral("wishlistTab")}},
        body);
    auto* tabsRow = new QHBoxLayout;
    tabsRow->addWidget(m_tabs);
    tabsRow->addStretch(1);
    column->addLayout(tabsRow);
    m_pages = new QStackedWidget(body);
    // The order of these two pages is fixed: showWishlistTab picks 0 for browsing and 1 for the
    // wishlist, the same numbers as the tab buttons.
    m_pages->addWidget(buildBrowse());
    m_pages->addWidget(buildWishlist());
    column->addWidget(m_pages, 1);
    connect(m_tabs, &SegmentedButton::chosen, this, [this](int index) { showWishlistTab(index == 1); });
    setBody(body);
}

// Builds the browse page with the search row, the filter chips and a stack of three states. The
// page has no parent yet; the stack in buildUi takes ownership of it.
QWidget* CatalogBrowserScreen::buildBrowse() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(spacing::s);
    m_search = new QLineEdit(page);
    m_search->setObjectName(QStringLiteral("catalogSearch"));
    m_search->setPlaceholderText(t.plantsCatalogueSearchCatalog());
    m_search->addAction(Icons::icon(QStringLiteral("search"), 20, s.outline), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(40);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The search text is stored trimmed and in lower case: "  Tomato " becomes "tomato". Each
        // change of the text redraws the rows.
        m_filters.search = text.trimmed().toLower();
        showRows();
    });
    searchRow->addWidget(m_search, 1);
    m_filterButton = new FilterButton(t.plantsFilters(), QStringLiteral("catalogFiltersButton"),
                                      QStringLiteral("catalogFilterBadge"), page);
    connect(m_filterButton->button(), &QToolButton::clicked, this, &CatalogBrowserScreen::openFilterSheet);
    searchRow->addWidget(m_filterButton);
    column->addLayout(searchRow);

    m_chipsHost = new QWidget(page);
    m_chips = new FlowLayout(m_chipsHost, spacing::s, spacing::s);
    m_chips->setContentsMargins(0, 0, 0, 0);
    m_chipsHost->hide();
    column->addWidget(m_chipsHost);

    // showRows selects these pages by number, so their order must hold: 0 is the progress ring, 1
    // the message and 2 the tree.
    m_states = new QStackedWidget(page);
    auto* loading = new QWidget(m_states);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);
    m_message = stateMessage(m_states, s.onSurfaceVariant, QStringLiteral("catalogMessage"));
    m_states->addWidget(m_message);
    m_tree = new QTreeView(m_states);
    m_tree->setObjectName(QStringLiteral("catalogTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setIndentation(spacing::xl);
    m_tree->setUniformRowHeights(false);
    m_tree->setMouseTracking(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    // The click handler below already opens and closes crops, and the tree's own double-click
    // toggle would work against it.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view takes ownership of neither model nor delegate, so both get the tree as parent and
    // are deleted with it.
    m_model = new CatalogueTreeModel(m_tree);
    m_tree->setModel(m_model);
    m_tree->setItemDelegate(new CatalogueRowDelegate(m_tree));
    // A variety row opens its detail page, while a top-level crop row opens or closes. An invalid
    // index, or a child row without a variety, does nothing.
    auto open = [this](const QModelIndex& index) {
        if (const auto picked = m_model->varietyAt(index)) {
            openVariety(picked->first, picked->second);
            return;
        }
        if (index.isValid() && !index.parent().isValid())
            m_tree->setExpanded(index, !m_tree->isExpanded(index));
    };
    // The first signal serves the mouse; the second brings in the Enter key.
    connect(m_tree, &QTreeView::clicked, this, open);
    connect(m_tree, &QTreeView::activated, this, open);
    m_states->addWidget(m_tree);
    column->addWidget(m_states, 1);
    return page;
}

// Builds the wishlist stack, whose pages showWishlist selects by number: 0 is loading, 1 an error
// message, 2 the empty state and 3 the scrolling cards. A new state belongs at the end, or those
// numbers must change with it.
QWidget* CatalogBrowserScreen::buildWishlist() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    m_wishStates = new QStackedWidget;
    auto* loading = new QWidget(m_wishStates);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_wishStates->addWidget(loading);
    m_wishMessage = stateMessage(m_wishStates, s.onSurfaceVariant, QStringLiteral("wishlistMessage"));
    m_wishStates->addWidget(m_wishMessage);
    m_wishStates->addWidget(emptyStatePane(QStringLiteral("wishlistEmpty"), QStringLiteral("favorite_border"),
                                           56, t.plantsCatalogueNothingSavedYet(),
                                           t.plantsCatalogueBrowseCatalogClickAdd(), m_wishStates, 420));
    auto* scroll = new QScrollArea(m_wishStates);
    scroll->setObjectName(QStringLiteral("wishlistScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_wishCards = new QWidget(scroll);
    m_wishColumn = new QVBoxLayout(m_wishCards);
    m_wishColumn->setContentsMargins(0, spacing::s, 0, spacing::l);
    m_wishColumn->setSpacing(spacing::s);
    scroll->setWidget(m_wishCards);
    m_wishStates->addWidget(scroll);
    return m_wishStates;
}

// Sets the tab button and the page together, so the two agree whether the user clicked or the
// constructor chose the first tab.
void CatalogBrowserScreen::showWishlistTab(bool wishlist) {
    m_tabs->setCurrent(wishlist ? 1 : 0);
    m_pages->setCurrentIndex(wishlist ? 1 : 0);
}

// Replaces the whole set, search text included, and redraws the chips and rows from it.
void CatalogBrowserScreen::setFilters(const CatalogueFilters& filters) {
    m_filters = filters;
    showRows();
}

// Zero until the first snapshot has arrived. The filter count and the choice to offer the native
// plants switch both rest on this number.
int CatalogBrowserScreen::nativeKeyCount() const {
    return m_snapshot ? int(m_snapshot->nativeKeys.size()) : 0;
}

// Redraws the browse tab from m_filters and the providers' current values, so callers change the
// filters first and then call it. The chips come before the early return and follow the filters
// even while the catalogue is loading.
void CatalogBrowserScreen::showRows() {
    const auto& t = AppLocalizations::ofOrTemplate();
    showFilterChips();
    const auto& state = m_container.read(catalogueSnapshotProvider);
    if (!m_snapshot) {
        // An error shows only when no new attempt is running; during a retry the progress ring is
        // shown instead.
        if (state.hasError() && !state.isLoading()) {
            m_message->setText(friendlyError(state.errorPtr()));
            m_states->setCurrentIndex(1);
        } else {
            m_states->setCurrentIndex(0);
        }
        return;
    }
    const auto& nutritionState = m_container.read(catalogueNutritionProvider);
    // Stands in until nutrition values arrive, so the crops can be listed without waiting for
    // them.
    static const QMap<QString, CropNutrition> kNoNutrition;
    const auto& nutrition = nutritionState.hasValue() ? nutritionState.value() : kNoNutrition;
    // Open crops are noted before the model gets new rows, and by id, since filtering and sorting
    // move them. A crop open at row 4 that a search moves to row 0 is opened again there.
    QSet<QString> expanded;
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (const QModelIndex index = m_model->index(i, 0); m_tree->isExpanded(index))
            expanded.insert(m_model->cropAt(index)->crop->id);
    auto rows = buildCatalogueRows(*m_index, m_filters, nutrition, regionOf(m_container));
    // Read before the move below, after which the contents of `rows` can no longer be relied on.
    const bool empty = rows.empty();
    m_model->setRows(m_snapshot, std::move(rows), regionOf(m_container), m_filters.sortNutrient);
    // A crop that the filters removed has no valid index and is skipped. Its open state is not
    // kept for a later redraw.
    for (const QString& id : expanded)
        if (const QModelIndex index = m_model->indexOfCrop(id); index.isValid())
            m_tree->setExpanded(index, true);
    if (empty) {
        m_message->setText(t.plantsCatalogueNoMatches());
        m_states->setCurrentIndex(1);
    } else {
        m_states->setCurrentIndex(2);
    }
}

// Rebuilds the badge count and the chips from m_filters. The search text gets no chip, as its own
// field shows it and has a clear button.
void CatalogBrowserScreen::showFilterChips() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const int count = activeFilterCount(m_filters, nativeKeyCount());
    m_filterButton->setCount(count);
    while (QLayoutItem* item = m_chips->takeAt(0)) {
        // The old chips are destroyed at once, which is why a chip's click must not call showRows
        // directly.
        delete item->widget();
        delete item;
    }
    if (count == 0) {
        m_chipsHost->hide();
        return;
    }
    // Each chip carries a small function that resets only its own filter. With "annual" and a
    // nutrient sort both set, removing the first chip sets the lifecycle back to "any" and leaves
    // the sort alone.
    auto chip = [this](const QString& label, const QString& name,
                       std::function<void(CatalogueFilters&)> reset) {
        m_chips->addWidget(activeChip(
            label, m_chipsHost,
            [this, reset] {
                // Deleting the chip from inside its own click would pull it out from under the event.
                QMetaObject::invokeMethod(
                    this,
                    [this, reset] {
                        reset(m_filters);
                        showRows();
                    },
                    Qt::QueuedConnection);
            },
            name));
    };
    if (m_filters.lifecycle != CatalogueLifecycle::any)
        chip(lifecycleLabel(m_filters.lifecycle), QStringLiteral("removeLifecycle"),
             [](auto& f) { f.lifecycle = CatalogueLifecycle::any; });
    if (m_filters.use)
        chip(plantUseFilterLabel(*m_filters.use), QStringLiteral("removeUse"),
             [](auto& f) { f.use.reset(); });
    if (m_filters.form)
        chip(growthHabitFilterLabel(*m_filters.form), QStringLiteral("removeForm"),
             [](auto& f) { f.form.reset(); });
    if (m_filters.nativeOnly)
        chip(t.plantsChipNative(), QStringLiteral("removeNative"), [](auto& f) { f.nativeOnly = false; });
    if (m_filters.sortNutrient)
        chip(QStringLiteral("↓ ") + nutrientLabel(*m_filters.sortNutrient), QStringLiteral("removeNutrient"),
             [](auto& f) { f.sortNutrient.reset(); });
    m_chipsHost->show();
}

// Fills a sheet with the current choices and runs it. Choices take effect as they are made, and
// the result of exec is not used, so closing the sheet undoes nothing.
void CatalogBrowserScreen::openFilterSheet() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const int nativeKeys = nativeKeyCount();
    FilterSheet sheet(t.plantsFilters(), QStringLiteral("catalogFilterSheet"));
    // Wraps a change to the filters into a callback that makes it and redraws. Picking "annual"
    // sets the lifecycle, and showRows then updates the badge, the chips and the tree behind the
    // sheet.
    auto apply = [this](std::function<void(CatalogueFilters&)> change) {
        return [this, change] {
            change(m_filters);
            showRows();
        };
    };
    auto* lifecycle = sheet.section(t.plantsFilterLifecycle());
    for (CatalogueLifecycle l :
         {CatalogueLifecycle::any, CatalogueLifecycle::perennial, CatalogueLifecycle::annual})
        lifecycle->add(lifecycleLabel(l), m_filters.lifecycle == l,
                       QStringLiteral("lifecycle_%1").arg(int(l)), apply([l](auto& f) { f.lifecycle = l; }));
    auto* use = sheet.section(t.plantsFilterUse());
    // "Any" is an empty optional, not a value of the enum. Comparing an empty optional with a use
    // gives false, so exactly one choice starts selected.
    use->add(t.plantsFilterAny(), !m_filters.use, QStringLiteral("use_any"),
             apply([](auto& f) { f.use.reset(); }));
    for (PlantUse u : enumValues<PlantUse>())
        use->add(plantUseFilterLabel(u), m_filters.use == u, QStringLiteral("use_") + enumName(u),
                 apply([u](auto& f) { f.use = u; }));
    auto* form = sheet.section(t.plantsFilterHabit());
    form->add(t.plantsFilterAny(), !m_filters.form, QStringLiteral("form_any"),
              apply([](auto& f) { f.form.reset(); }));
    // An unknown habit is no useful choice and is left out.
    for (GrowthHabit h : enumValues<GrowthHabit>())
        if (h != GrowthHabit::unknown)
            form->add(growthHabitFilterLabel(h), m_filters.form == h, QStringLiteral("form_") + enumName(h),
                      apply([h](auto& f) { f.form = h; }));
    // The switch is offered from ten native keys on: with 9 it is missing, with 10 it appears. The
    // count was taken when the sheet was opened.
    if (nativeKeys > 9)
        sheet.toggleSection(t.plantsChipNative(), t.plantsCatalogueNativeMyArea(),
                            QStringLiteral("nativeOnly"), m_filters.nativeOnly, this, [this](bool on) {
                                m_filters.nativeOnly = on;
                                showRows();
                            });
    sheet.addSpacing();
    auto* nutrients = sheet.section(t.plantsCatalogueSortNutrient(), t.plantsCatalogueShowsOnlyCropsUsda());
    nutrients->add(t.plantsCatalogueNone(), !m_filters.sortNutrient, QStringLiteral("nutrient_none"),
                   apply([](auto& f) { f.sortNutrient.reset(); }));
    for (const NutrientOption& option : nutrientOptions()) {
        const QString key = QString::fromLatin1(option.key);
        nutrients->add(QString::fromLatin1(option.label), m_filters.sortNutrient == key,
                       QStringLiteral("nutrient_") + key, apply([key](auto& f) { f.sortNutrient = key; }));
    }
    sheet.exec(t.plantsDone(), QStringLiteral("catalogFiltersDone"),
               QStringLiteral("catalogFilterBottomSheet"), window());
}

// Shows the wishlist's current state and builds the cards anew for each non-empty list. Any value
// is shown, even while a reload is running or has failed; the ring and the error message appear
// only when there is no value at all.
void CatalogBrowserScreen::showWishlist() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& state = m_container.read(catalogueWishlistProvider);
    if (!state.hasValue()) {
        if (state.hasError() && !state.isLoading()) {
            m_wishMessage->setText(friendlyError(state.errorPtr()));
            m_wishStates->setCurrentIndex(1);
        } else {
            m_wishStates->setCurrentIndex(0);
        }
        return;
    }
    const auto& entries = state.value();
    // The cards of an earlier list stay on their hidden page here and are cleared when the next
    // non-empty list comes.
    if (entries.empty()) {
        m_wishStates->setCurrentIndex(2);
        return;
    }
    // The trailing stretch is an item without a widget, hence the check. deleteLater waits for the
    // event loop, so a card is not destroyed while a click on one of its buttons is still being
    // handled.
    while (QLayoutItem* item = m_wishColumn->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const auto& s = activeColorScheme();
    const auto region = regionOf(m_container);
    for (const WishlistEntry& entry : entries) {
        QVBoxLayout* card = nullptr;
        QFrame* frame = plantCard(m_wishCards, card);
        frame->setObjectName(QStringLiteral("wishlistCard"));
        // The upper part of the card is one flat button with its own layout, so the title and the
        // facts act as a single target. The two actions sit below it, outside that button.
        auto* upper = new QPushButton(frame);
        upper->setObjectName(QStringLiteral("wishlistOpen"));
        upper->setFlat(true);
        upper->setCursor(Qt::PointingHandCursor);
        setButtonRole(upper, ButtonRole::bare);
        auto* upperColumn = new QVBoxLayout(upper);
        upperColumn->setContentsMargins(0, 0, 0, 0);
        upperColumn->setSpacing(spacing::xs);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(spacing::s);
        titleRow->addWidget(Icons::label(QStringLiteral("favorite"), 20, s.primary, upper));
        // The default variety adds nothing to the crop's name. Another one follows a dash with its
        // first letter raised: "cherokee purple" becomes "Cherokee purple", and the remaining
        // letters stay as stored.
        QString title = cropDisplayName(entry.crop.name, region);
        if (!entry.variety.isDefault)
            title += QStringLiteral(" — ") + entry.variety.name.trimmed().left(1).toUpper() +
                     entry.variety.name.trimmed().mid(1);
        titleRow->addWidget(typeLabel(title, TypeRole::titleMedium, s.onSurface, upper), 1);
        upperColumn->addLayout(titleRow);
        // Collects what is known about the variety; with neither a zone nor a pollination note, no
        // line is added.
        QStringList facts;
        if (entry.variety.hardinessZoneMin)
            facts << t.plantsCatalogueZone(*entry.variety.hardinessZoneMin);
        if (entry.variety.pollinationNote)
            facts << *entry.variety.pollinationNote;
        if (!facts.isEmpty())
            upperColumn->addWidget(typeLabel(facts.join(QStringLiteral("  ·  ")), TypeRole::bodySmall,
                                             s.onSurfaceVariant, upper));
        if (entry.item.note && !entry.item.note->isEmpty()) {
            auto* note = typeLabel(*entry.item.note, TypeRole::bodySmall, s.onSurfaceVariant, upper);
            QFont italic = note->font();
            italic.setItalic(true);
            note->setFont(italic);
            upperColumn->addWidget(note);
        }
        // A push button takes its size from its text and icon, not from a layout inside it, so
        // without this the labels would be squeezed. It must come after the last row has been
        // added.
        upper->setMinimumHeight(upperColumn->sizeHint().height());
        card->addWidget(upper);
        // The entry is copied into the callbacks, since the list it comes from may be replaced
        // while the card is still on screen.
        connect(upper, &QPushButton::clicked, this,
                [this, entry] { openVariety(entry.crop, entry.variety); });
        auto* actions = new QHBoxLayout;
        auto* planted = textButton(t.plantsCatalogueIPlantedThis(), frame, QStringLiteral("yard"));
        planted->setObjectName(QStringLiteral("wishlistPlanted"));
        connect(planted, &QPushButton::clicked, this, [this, entry] { plantFromWishlist(entry); });
        actions->addWidget(planted);
        actions->addStretch(1);
        auto* remove = iconButton(QStringLiteral("delete_outline"), t.plantsCatalogueRemoveFromWishlist(),
                                  QStringLiteral("wishlistRemove"), frame);
        const QString itemId = entry.item.id;
        connect(remove, &QToolButton::clicked, this, [this, itemId] { removeFromWishlist(itemId); });
        actions->addWidget(remove);
        card->addLayout(actions);
        m_wishColumn->addWidget(frame);
    }
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    m_wishColumn->addStretch(1);
    m_wishStates->setCurrentIndex(3);
}

void CatalogBrowserScreen::openVariety(const Crop& crop, const Variety& variety) {
    pushPage(this, new VarietyDetailScreen(crop, variety, &m_container));
}

// Opens the add screen with the crop and variety filled in. The entry leaves the wishlist only
// when that screen reports a save, so going back without saving keeps it.
void CatalogBrowserScreen::plantFromWishlist(const WishlistEntry& entry) {
    auto* screen = new AddPlantScreen({.initialPlotIds = {},
                                       .initialCrop = entry.crop,
                                       .initialVariety = entry.variety,
                                       .fromNativeSuggestion = false},
                                      &m_container);
    // Only the id is needed later, and it is copied because `entry` is a reference that may not
    // outlive this call.
    const QString itemId = entry.item.id;
    connect(screen, &AddPlantScreen::saved, this, [this, itemId] { removeFromWishlist(itemId); });
    pushPage(this, screen);
}

// Success does nothing here: the cards change only when the wishlist provider reports a new list.
// On failure the card stays and the user is told why.
void CatalogBrowserScreen::removeFromWishlist(const QString& itemId) {
    whenAnswered(
        this, m_container.read(faceProvider<PlanningApi>())->removeFromWishlist(itemId), [] {},
        [](const Failure& failure) {
            showSnackBarNow(SnackBarMessenger::root(),
                            AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotUpdateWishlistError(
                                failure.errorText));
        });
}

} // namespace vd
