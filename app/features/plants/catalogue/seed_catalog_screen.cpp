#include "features/plants/catalogue/seed_catalog_screen.h"

#include "data/helpers/exception_text.h"
#include "data/helpers/friendly_error.h"
#include "data/services/catalogue/public/catalogue_api.h"
#include "data/services/catalogue/public/crop_resolution.h"
#include "data/services/plant_names/public/plant_name_matcher.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "data/services/plants/public/plants_api.h"
#include "features/plants/add_plant_screen.h"
#include "features/plants/catalogue/catalogue_pill.h"
#include "features/plants/catalogue/catalogue_providers.h"
#include "features/plants/catalogue/dialog_dedupe_presenter.h"
#include "features/plants/catalogue/seed_details_sheet.h"
#include "features/plants/choice_chips.h"
#include "features/plants/crop_pickers.h"
#include "features/plants/import/scan_packet_picker_screen.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/navigator.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/provider_container.h"
#include "shared/search_sort_bar.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>

namespace vd {

namespace {

// One seed entry: a tap opens its details; the trailing button plants it.
class SeedRow : public QFrame {
public:
    SeedRow(const SeedInventoryEntry& entry, std::function<void()> onOpen, std::function<void()> onPlant,
            QWidget* parent)
        : QFrame(parent)
        , m_onOpen(std::move(onOpen)) {
        const auto& t = AppLocalizations::ofOrTemplate();
        const auto& s = activeColorScheme();
        setObjectName(QStringLiteral("seedRow"));
        setCursor(Qt::PointingHandCursor);
        setProperty("plantCard", true);
        setSurfaceRole(this, SurfaceRole::container);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(spacing::m, spacing::s, spacing::s, spacing::s);
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        auto* title = typeLabel(seedEntryTitle(entry), TypeRole::titleMedium, s.onSurface, this);
        title->setObjectName(QStringLiteral("seedRowTitle"));
        column->addWidget(title);
        column->addWidget(typeLabel(seedEntrySubtitle(entry), TypeRole::bodySmall, s.onSurfaceVariant, this));
        row->addLayout(column, 1);
        if (entry.isStale(Clock::now().date().year())) {
            auto* nudge = cataloguePill(t.plantsCatalogueTryThisYear(), SurfaceRole::tertiaryContainer,
                                        QStringLiteral("seedTryThisYear"), this);
            row->addWidget(nudge, 0, Qt::AlignVCenter);
        }
        auto* plant = iconButton(QStringLiteral("yard"), t.plantsCataloguePlantThis(),
                                 QStringLiteral("seedPlantThis"), this);
        connect(plant, &QToolButton::clicked, this, [onPlant = std::move(onPlant)] { onPlant(); });
        row->addWidget(plant, 0, Qt::AlignVCenter);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onOpen();
    }

private:
    std::function<void()> m_onOpen;
};

QString sortLabel(SeedSort sort) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (sort) {
    case SeedSort::needsAttention:
        return t.plantsCatalogueNeedsAttentionFirst();
    case SeedSort::alphabetical:
        return QStringLiteral("A–Z");
    case SeedSort::recentlyAdded:
        return t.plantsCatalogueRecentlyAdded();
    }
    return {};
}

void reportFailure(const QString& what, const Failure& failure) {
    showSnackBarNow(SnackBarMessenger::root(), what + QStringLiteral(": ") + failure.errorText);
}

std::vector<MatchableCrop> matchableCrops(const std::vector<Crop>& crops) {
    std::vector<MatchableCrop> out;
    out.reserve(crops.size());
    for (const Crop& c : crops)
        out.push_back({c.id, c.name, c.latinName, c.source == SourceKind::preset});
    return out;
}

} // namespace

namespace {
// The pages of the screen's state stack, in the order buildUi adds them.
constexpr int kSeedListLoading = 0;
constexpr int kSeedListFailed = 3;
} // namespace

SeedCatalogScreen::SeedCatalogScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().plantsCatalogueSeedCatalog(), parent)
    , m_container(container ? *container : *ProviderContainer::current())
    , m_ref(&m_container) {
    setObjectName(QStringLiteral("seedCatalogScreen"));
    buildUi();
    m_ref.listen(seedInventoryProvider,
                 [this](const AsyncValue<std::vector<SeedInventoryEntry>>&) { showEntries(); });
}

void SeedCatalogScreen::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* add = filledButton(t.plantsCatalogueAddSeed(), this, QStringLiteral("add"));
    add->setObjectName(QStringLiteral("seedAddButton"));
    setCompact(add);
    connect(add, &QPushButton::clicked, this, [this] {
        auto* inner = new QWidget;
        auto* column = new QVBoxLayout(inner);
        column->addWidget(styledLabel(AppLocalizations::ofOrTemplate().plantsCatalogueAddSeedCatalog(),
                                      TypeRole::titleLarge, inner));
        auto* search =
            makeListTile({.icon = QStringLiteral("menu_book"),
                          .title = AppLocalizations::ofOrTemplate().plantsCatalogueSearchCatalogShort(),
                          .subtitle = AppLocalizations::ofOrTemplate().plantsCatalogueFindAddCropVariety(),
                          .objectName = QStringLiteral("seedAddSearch")},
                         inner);
        column->addWidget(search);
        auto* scan =
            makeListTile({.icon = QStringLiteral("photo_camera"),
                          .title = AppLocalizations::ofOrTemplate().plantsCatalogueScanPacket(),
                          .subtitle = AppLocalizations::ofOrTemplate().plantsCataloguePhotographPacketLabel(),
                          .objectName = QStringLiteral("seedAddScan")},
                         inner);
        column->addWidget(scan);
        BottomSheet sheet(inner, window());
        sheet.setObjectName(QStringLiteral("seedAddSheet"));
        enum class Choice { none, search, scan } chosen = Choice::none;
        connect(search, &QPushButton::clicked, &sheet, [&] {
            chosen = Choice::search;
            sheet.accept();
        });
        connect(scan, &QPushButton::clicked, &sheet, [&] {
            chosen = Choice::scan;
            sheet.accept();
        });
        QPointer<SeedCatalogScreen> alive(this);
        sheet.exec();
        if (alive && chosen == Choice::search)
            addBySearch();
        else if (alive && chosen == Choice::scan)
            addByScan();
    });
    addAction(add);

    m_states = new QStackedWidget(this);
    auto* loading = new QWidget(m_states);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);
    m_states->addWidget(emptyStatePane(QStringLiteral("seedEmpty"), QStringLiteral("grass"), 56,
                                       t.plantsCatalogueNoSeedLoggedYet(),
                                       t.plantsCatalogueAddSeedAlreadyOwn(), m_states, 420));
    auto* content = new QWidget(m_states);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, 0);
    column->setSpacing(spacing::s);
    auto* bar = new SearchSortBar(t.plantsCatalogueSearchSeeds(), QStringLiteral("seedSearch"),
                                  QStringLiteral("seedSort"), content);
    for (SeedSort sort : {SeedSort::needsAttention, SeedSort::alphabetical, SeedSort::recentlyAdded})
        bar->addSort(sortLabel(sort), int(sort));
    m_search = bar->searchField();
    m_sortBox = bar->sortBox();
    connect(bar, &SearchSortBar::queryChanged, this, [this](const QString& text) {
        m_query = text;
        showEntries();
    });
    connect(bar, &SearchSortBar::sortChanged, this, [this](int sort) {
        m_sort = static_cast<SeedSort>(sort);
        showEntries();
    });
    column->addWidget(bar);
    m_chipsHost = new QWidget(content);
    m_chipsColumn = new QVBoxLayout(m_chipsHost);
    m_chipsColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chipsHost);
    m_listStates = new QStackedWidget(content);
    auto* scroll = new QScrollArea(m_listStates);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_rows = new QWidget(scroll);
    m_rowColumn = new QVBoxLayout(m_rows);
    m_rowColumn->setContentsMargins(0, 0, 0, spacing::l);
    m_rowColumn->setSpacing(spacing::s);
    scroll->setWidget(m_rows);
    m_listStates->addWidget(scroll);
    auto* none = stateMessage(m_listStates, s.onSurfaceVariant, QStringLiteral("seedNoMatches"));
    none->setText(t.plantsCatalogueNothingMatchesTryDifferent());
    m_listStates->addWidget(none);
    column->addWidget(m_listStates, 1);
    m_states->addWidget(content);
    // A list that could not be read says so in place, with the way to read it again.
    auto* failed = new QWidget(m_states);
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    failedColumn->setSpacing(spacing::m);
    failedColumn->addStretch(1);
    m_loadError = stateMessage(failed, s.onSurfaceVariant, QStringLiteral("seedLoadError"));
    failedColumn->addWidget(m_loadError);
    auto* retry = outlinedButton(t.plantsCatalogueRetry(), failed, QStringLiteral("refresh"));
    retry->setObjectName(QStringLiteral("seedRetry"));
    connect(retry, &QPushButton::clicked, this, [this] {
        m_states->setCurrentIndex(kSeedListLoading);
        m_container.invalidate(seedInventoryProvider);
    });
    failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failedColumn->addStretch(2);
    m_states->addWidget(failed);
    setBody(m_states);
}

int SeedCatalogScreen::shownCount() const {
    return m_shown;
}

void SeedCatalogScreen::showEntries() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& state = m_container.read(seedInventoryProvider);
    if (!state.hasValue()) {
        const bool failed = state.hasError() && !state.isLoading();
        if (failed)
            m_loadError->setText(friendlyError(state.errorPtr(), t.plantsCatalogueYourSeeds()));
        m_states->setCurrentIndex(failed ? kSeedListFailed : kSeedListLoading);
        return;
    }
    const auto& entries = state.value();
    if (entries.empty()) {
        m_shown = 0;
        m_states->setCurrentIndex(1);
        return;
    }
    m_states->setCurrentIndex(2);
    std::set<int> uses;
    for (const auto& e : entries)
        uses.insert(int(e.crop.plantUse));
    while (QLayoutItem* item = m_chipsColumn->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    if (uses.size() >= 2) {
        auto* chips = new ChoiceChips(m_chipsHost);
        auto pick = [this](std::optional<PlantUse> use) {
            return [this, use] {
                m_use = use;
                QMetaObject::invokeMethod(
                    this, [this] { showEntries(); }, Qt::QueuedConnection);
            };
        };
        chips->add(t.plantsLifecycleAll(), !m_use, QStringLiteral("seedUseAll"), pick(std::nullopt));
        for (int use : uses)
            chips->add(seedUseLabel(PlantUse(use)), m_use == PlantUse(use),
                       QStringLiteral("seedUse_") + enumName(PlantUse(use)), pick(PlantUse(use)));
        m_chipsColumn->addWidget(chips);
    }
    m_chipsHost->setVisible(uses.size() >= 2);
    while (QLayoutItem* item = m_rowColumn->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const auto shown = visibleSeedEntries(entries, m_query, m_sort, m_use);
    for (const SeedInventoryEntry* entry : shown) {
        const SeedInventoryEntry copy = *entry;
        m_rowColumn->addWidget(new SeedRow(
            copy, [this, copy] { openEntry(copy); }, [this, copy] { plantEntry(copy); }, m_rows));
    }
    m_rowColumn->addStretch(1);
    m_shown = int(shown.size());
    m_listStates->setCurrentIndex(shown.empty() ? 1 : 0);
}

void SeedCatalogScreen::openEntry(const SeedInventoryEntry& entry) {
    const auto catalogue = m_container.read(faceProvider<CatalogueApi>());
    whenAnswered(
        this, catalogue->variety(entry.variety.id),
        [this, catalogue, id = entry.variety.id, seed = entry.seed](const std::optional<Variety>& variety) {
            showSeedDetailsSheet(window(), catalogue, id, seed, variety);
        },
        [](const Failure& failure) {
            reportFailure(AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotReadSeeds(), failure);
        });
}

void SeedCatalogScreen::plantEntry(const SeedInventoryEntry& entry) {
    pushPage(this, new AddPlantScreen({.initialPlotIds = {},
                                       .initialCrop = entry.crop,
                                       .initialVariety = entry.variety,
                                       .fromNativeSuggestion = false},
                                      &m_container));
}

void SeedCatalogScreen::withCrops(std::function<void(std::vector<Crop>)> then) {
    whenAnswered(this, m_container.read(faceProvider<PlantsApi>())->allCrops(), std::move(then),
                 [](const Failure& failure) {
                     reportFailure(AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotReadTheCatalog(),
                                   failure);
                 });
}

void SeedCatalogScreen::addBySearch() {
    withCrops([this](std::vector<Crop> crops) {
        const QString region = m_container.read(nameRegionProvider);
        crops = sortCropsForCatalog<Crop>(
            std::move(crops), [](const Crop& c) { return c.name; },
            region.isEmpty() ? std::nullopt : std::optional<QString>(region),
            [](const Crop& c) { return c.regionTags; });
        QPointer<SeedCatalogScreen> alive(this);
        const auto crop = pickCrop(window(), m_container.read(faceProvider<PlantsApi>()), crops);
        if (alive && crop)
            addVarietyOf(*crop);
    });
}

void SeedCatalogScreen::addVarietyOf(const Crop& crop) {
    whenAnswered(
        this, m_container.read(faceProvider<CatalogueApi>())->varietiesOf(crop.id),
        [this, crop](std::vector<Variety> varieties) { pickVarietyOf(crop, std::move(varieties)); },
        [](const Failure& failure) {
            reportFailure(AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotReadVarieties(), failure);
        });
}

void SeedCatalogScreen::pickVarietyOf(const Crop& crop, std::vector<Variety> varieties) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // "Unspecified" always leads; it is made only when chosen.
    std::stable_partition(varieties.begin(), varieties.end(), [](const Variety& v) { return v.isDefault; });
    if (varieties.empty() || !varieties.front().isDefault) {
        Variety unspecified;
        unspecified.name = t.plantsCatalogueUnspecified();
        unspecified.isDefault = true;
        varieties.insert(varieties.begin(), unspecified);
    }
    QPointer<SeedCatalogScreen> alive(this);
    const auto pick = showVarietyPickerSheet(window(), varieties);
    if (!alive || !pick)
        return;
    if (pick->variety && !pick->variety->id.isEmpty())
        return openDetailsAndSave(pick->variety->id);
    const auto catalogue = m_container.read(faceProvider<CatalogueApi>());
    if (pick->variety) {
        whenAnswered(
            this, catalogue->unspecifiedVarietyOf(crop.id),
            [this](const QString& varietyId) {
                if (!varietyId.isEmpty())
                    openDetailsAndSave(varietyId);
            },
            [](const Failure& failure) {
                reportFailure(AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotAddVariety(), failure);
            });
        return;
    }
    if (!pick->newName)
        return;
    chooseTypedVariety(
        crop.id, *pick->newName,
        [this, catalogue, cropId = crop.id, typed = *pick->newName](std::optional<QString> chosen) {
            if (chosen)
                return openDetailsAndSave(*chosen);
            // No existing one fits: the typed variety is made, the near one already declined.
            whenAnswered(
                this, catalogue->makeTypedVariety(cropId, typed),
                [this](const VarietyResolution& resolved) {
                    if (resolved.failed()) {
                        showSnackBarNow(
                            SnackBarMessenger::root(),
                            AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotAddVarietyError(
                                resolved.error));
                        return;
                    }
                    if (resolved.varietyId)
                        openDetailsAndSave(*resolved.varietyId);
                },
                [](const Failure& failure) {
                    reportFailure(AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotAddVariety(),
                                  failure);
                });
        });
}

void SeedCatalogScreen::chooseTypedVariety(const QString& cropId, const QString& typed,
                                           std::function<void(std::optional<QString>)> then) {
    // The choice is read on the data thread with the near-duplicate question only noted; it is
    // asked here, on the UI thread.
    whenAnswered(
        this, m_container.read(faceProvider<CatalogueApi>())->chooseTypedVariety(cropId, typed),
        [this, typed, then = std::move(then)](const TypedVarietyChoice& read) {
            const auto& [choice, near] = read;
            if (choice.failed()) {
                showSnackBarNow(
                    SnackBarMessenger::root(),
                    AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotReadVarietiesError(choice.error));
                return;
            }
            if (choice.varietyId)
                return then(choice.varietyId);
            QPointer<SeedCatalogScreen> alive(this);
            if (near) {
                DialogDedupePresenter presenter(this);
                const auto useNear = presenter.askVariety(typed.trimmed(), *near);
                if (!alive)
                    return;
                if (useNear == true)
                    return then(near->id);
            }
            then(std::nullopt);
        },
        [](const Failure& failure) {
            reportFailure(AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotReadVarieties(), failure);
        });
}

void SeedCatalogScreen::addByScan() {
    withCrops([this](const std::vector<Crop>& crops) {
        auto* scan = new ScanPacketPickerScreen(matchableCrops(crops));
        QPointer<SeedCatalogScreen> self(this);
        // The scanner closes itself after handing on the packet; the flow goes on once it has.
        connect(scan, &ScanPacketPickerScreen::picked, this, [self, scan](const PacketPick& pick) {
            const std::optional<int> days = scan->daysToMaturity();
            QTimer::singleShot(0, self, [self, pick, days] {
                if (self)
                    self->addScanned(pick, days);
            });
        });
        pushPage(this, scan);
    });
}

void SeedCatalogScreen::addScanned(const PacketPick& pick, std::optional<int> daysToMaturity) {
    withCrops([this, pick, daysToMaturity](const std::vector<Crop>& crops) {
        addScannedAmong(crops, pick, daysToMaturity);
    });
}

void SeedCatalogScreen::addScannedAmong(const std::vector<Crop>& crops, const PacketPick& pick,
                                        std::optional<int> daysToMaturity) {
    const PlantMatch match = PlantNameMatcher(matchableCrops(crops)).match(pick.crop);
    const QString typedCrop = PlantNameMatcher::titleCase(PlantNameMatcher::stripParenthetical(pick.crop));
    std::optional<QString> varietyName = pick.variety ? pick.variety : match.varietyName;
    if (varietyName && varietyName->trimmed().isEmpty())
        varietyName.reset();

    // Nothing is written here: what the catalogue lacks is made with the saved seed.
    NewSeedVariety missing{
        .cropName = typedCrop, .cropLatinName = match.latinName, .varietyName = varietyName};
    const ScannedSeed scanned{.daysToMaturity = daysToMaturity};
    QPointer<SeedCatalogScreen> alive(this);
    if (match.tier != MatchTier::unmatched && match.best()) {
        const auto known = std::find_if(crops.begin(), crops.end(),
                                        [&](const Crop& c) { return c.id == match.best()->crop.id; });
        if (known == crops.end())
            return;
        // Asked about the name on the packet, not about the catalogue's own name.
        DialogDedupePresenter presenter(this);
        const auto useKnown = presenter.askCrop(typedCrop, *known);
        if (!alive || !useKnown)
            return;
        if (*useKnown) {
            missing.cropId = known->id;
            missing.cropName = known->name;
            missing.cropLatinName = known->latinName;
            const auto withVariety = [this, missing, scanned](std::optional<QString> varietyId) {
                saveScanned(varietyId, missing, scanned);
            };
            if (varietyName)
                return chooseTypedVariety(known->id, *varietyName, withVariety);
            whenAnswered(this, m_container.read(faceProvider<CatalogueApi>())->defaultVarietyOf(known->id),
                         withVariety, [](const Failure& failure) {
                             reportFailure(
                                 AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotReadVarieties(),
                                 failure);
                         });
            return;
        }
    }
    saveScanned(std::nullopt, missing, scanned);
}

void SeedCatalogScreen::saveScanned(const std::optional<QString>& varietyId, const NewSeedVariety& missing,
                                    ScannedSeed scanned) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (varietyId)
        return openDetailsAndSave(*varietyId, scanned);
    scanned.newVariety = missing;
    QPointer<SeedCatalogScreen> alive(this);
    const auto saved = showSeedDetailsSheet(window(), m_container.read(faceProvider<CatalogueApi>()),
                                            QString(), std::nullopt, std::nullopt, scanned);
    if (alive && saved == true)
        showSnackBarNow(SnackBarMessenger::root(), t.plantsCatalogueAddedSeedCatalog());
}

void SeedCatalogScreen::openDetailsAndSave(const QString& varietyId, const ScannedSeed& scanned) {
    const auto catalogue = m_container.read(faceProvider<CatalogueApi>());
    whenAnswered(
        this, catalogue->seedAndVariety(varietyId),
        [this, catalogue, varietyId,
         scanned](const std::pair<std::optional<SeedInventoryData>, std::optional<Variety>>& read) {
            const auto& [existing, variety] = read;
            QPointer<SeedCatalogScreen> alive(this);
            if (existing) {
                showSnackBarNow(SnackBarMessenger::root(),
                                AppLocalizations::ofOrTemplate().plantsCatalogueAlreadySeedCatalogOpened());
                showSeedDetailsSheet(window(), catalogue, varietyId, existing, variety, scanned);
                return;
            }
            const auto saved =
                showSeedDetailsSheet(window(), catalogue, varietyId, std::nullopt, variety, scanned);
            if (alive && saved == true)
                showSnackBarNow(SnackBarMessenger::root(),
                                AppLocalizations::ofOrTemplate().plantsCatalogueAddedSeedCatalog());
        },
        [](const Failure& failure) {
            reportFailure(AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotReadSeeds(), failure);
        });
}

} // namespace vd
