/*
 * Builds the page for one variety and keeps its status, "growing" chip and plan button in step
 * with the catalogue. The constructor lays out the widgets first, then starts two reads whose
 * answers fill them in: one for status and facts, one for missing hardiness zones. The optional
 * m_status is the shared state: it is empty until the first successful read, and the plan button
 * is disabled while it is empty. The toggles go through writePlan, which changes m_status once the
 * catalogue has stored the change, so the button shows stored state. Planting opens another page
 * and, once that page reports a save, clears the variety's plans and reads everything again.
 */
#include "features/plants/catalogue/variety_detail_screen.h"

#include "data/helpers/exception_text.h"
#include "data/services/catalogue/public/catalogue_api.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "features/home/home_tab_pages.h"
#include "features/plants/add_plant_screen.h"
#include "features/plants/catalogue/catalogue_pill.h"
#include "features/plants/catalogue/native_status_badge.h"
#include "features/plants/catalogue/variety_facts_view.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/provider_container.h"
#include "shared/scrolling_column.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {

// Trims the name and raises its first character, leaving the rest as typed, so " green Zebra"
// becomes "Green Zebra" and names with capitals further in survive. Empty or blank text gives an
// empty string.
QString firstUpperVariety(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.left(1).toUpper() + trimmed.mid(1);
}

QLabel* infoChip(const QString& text, QWidget* parent) {
    return cataloguePill(text, SurfaceRole::containerHighest, QStringLiteral("infoChip"), parent);
}

// Joins the screen's own sentence and the error text with a colon, so the user reads what failed
// and then why. It posts to the root messenger, not to this page.
void reportVarietyFailure(const QString& what, const Failure& failure) {
    showSnackBarNow(SnackBarMessenger::root(), what + QStringLiteral(": ") + failure.errorText);
}

} // namespace

// With no container given, the current one is dereferenced, so one must exist by then. The order
// of the three calls matters: the answers to refresh and fillZones write to m_facts, m_growingChip
// and m_planButton, which buildUi creates.
VarietyDetailScreen::VarietyDetailScreen(Crop crop, Variety variety, ProviderContainer* container,
                                         QWidget* parent)
    : Page(QString(), parent)
    , m_container(container ? *container : *ProviderContainer::current())
    , m_crop(std::move(crop))
    , m_variety(std::move(variety)) {
    setObjectName(QStringLiteral("varietyDetailScreen"));
    buildUi();
    refresh();
    fillZones();
}

void VarietyDetailScreen::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    // An empty region means none is set and is passed on as nullopt, not as a region with an empty
    // name.
    const QString region = m_container.read(nameRegionProvider);
    const QString cropName =
        cropDisplayName(m_crop.name, region.isEmpty() ? std::nullopt : std::optional(region));
    setTitle(cropName);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    column->setSpacing(spacing::m);

    auto* headingRow = new QHBoxLayout;
    headingRow->setSpacing(spacing::s);
    // The crop's default variety is headed by the regional crop name, the same text as the page
    // title; another variety is headed by its own name.
    auto* heading = typeLabel(m_variety.isDefault ? cropName : firstUpperVariety(m_variety.name),
                              TypeRole::headlineSmall, s.onSurface, content);
    heading->setObjectName(QStringLiteral("varietyHeading"));
    headingRow->addWidget(heading);
    m_growingChip = new StatusBadge(t.plantsCatalogueGrowing(), SurfaceRole::secondaryContainer, content);
    m_growingChip->setObjectName(QStringLiteral("growingChip"));
    // Hidden until refresh has an answer, so the chip does not flash up for a variety that is not
    // being grown.
    m_growingChip->hide();
    headingRow->addWidget(m_growingChip, 0, Qt::AlignVCenter);
    headingRow->addStretch(1);
    column->addLayout(headingRow);

    // The variety's own Latin name wins and the crop's stands in for it. The same value goes to
    // the native status badge below, which is created even when both are missing.
    const std::optional<QString> latin = m_variety.latinName ? m_variety.latinName : m_crop.latinName;
    if (latin) {
        auto* latinLabel = typeLabel(*latin, TypeRole::bodyMedium, s.outline, content);
        QFont italic = latinLabel->font();
        italic.setItalic(true);
        latinLabel->setFont(italic);
        column->addWidget(latinLabel);
    }
    if (m_crop.alsoKnownAs && !m_crop.alsoKnownAs->isEmpty())
        column->addWidget(typeLabel(t.plantsCatalogueAlsoKnownAs(*m_crop.alsoKnownAs), TypeRole::bodySmall,
                                    s.outline, content));
    column->addWidget(new NativeStatusBadge(latin, false, content));

    auto* chipsHost = new QWidget(content);
    auto* chips = new FlowLayout(chipsHost, spacing::s, spacing::s);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->addWidget(infoChip(plantUseLabel(m_crop.plantUse), chipsHost));
    // An unknown habit gets no chip, and a mushroom gets neither "perennial" nor "annual". A
    // mushroom of unknown habit therefore shows one chip, its plant use.
    if (m_crop.habit != GrowthHabit::unknown)
        chips->addWidget(infoChip(growthHabitLabel(m_crop.habit), chipsHost));
    if (m_crop.plantUse != PlantUse::mushroom)
        chips->addWidget(
            infoChip(m_crop.isPerennial ? t.plantsChipPerennial() : t.plantsChipAnnual(), chipsHost));
    column->addWidget(chipsHost);

    m_facts = new VarietyFactsView(m_crop, m_variety, content);
    column->addWidget(m_facts);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(spacing::m);
    m_planButton = outlinedButton(t.plantsCataloguePlanGrow(), content, QStringLiteral("add_circle_outline"));
    m_planButton->setObjectName(QStringLiteral("planToGrowButton"));
    // Disabled because m_status is still empty here: the sheet needs it to decide between its add
    // and remove wording. showPlanButton enables the button once a status has been read.
    m_planButton->setEnabled(false);
    connect(m_planButton, &QPushButton::clicked, this, &VarietyDetailScreen::openPlanSheet);
    auto* planted = filledButton(t.plantsCatalogueIPlantedThis(), content, QStringLiteral("yard"));
    planted->setObjectName(QStringLiteral("plantedThisButton"));
    connect(planted, &QPushButton::clicked, this, &VarietyDetailScreen::plantThis);
    actions->addWidget(m_planButton, 1);
    actions->addWidget(planted, 1);
    column->addSpacing(spacing::s);
    column->addLayout(actions);
    column->addStretch(1);
    scroll->setWidget(content);
    setBody(scroll);
}

// Reads plan status, growing flag, crop default and salt advisory in one request and spreads them
// over the screen. It runs on opening and again after a planting has cleared the plans.
void VarietyDetailScreen::refresh() {
    // Shared by both outcomes, so statusLoaded is emitted after a failed read too. A failure
    // leaves m_status and m_growing as they were: on the first read the button stays disabled, on
    // a later one the earlier state is shown again.
    const auto shown = [this] {
        m_growingChip->setVisible(m_growing);
        showPlanButton();
        Q_EMIT statusLoaded();
    };
    // On the data thread, behind any write this screen asked for before.
    whenAnswered(
        this, m_container.read(faceProvider<CatalogueApi>())->varietyFirstReads(m_crop, m_variety.id),
        [this, shown](const VarietyFirstReads& reads) {
            m_status = reads.status;
            m_growing = reads.growing;
            m_facts->setCropDefault(reads.cropDefault);
            m_facts->setSaltAdvisory(reads.advisory);
            shown();
        },
        [shown](const Failure& failure) {
            reportVarietyFailure(AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotReadVariety(),
                                 failure);
            shown();
        });
}

// Asks for the zones when the variety has neither bound. With one of them present, say a minimum
// and no maximum, there is no look-up and zonesSettled is emitted at once, still inside the
// constructor.
void VarietyDetailScreen::fillZones() {
    if (m_variety.hardinessZoneMin || m_variety.hardinessZoneMax) {
        Q_EMIT zonesSettled();
        return;
    }
    whenAnswered(this, m_container.read(faceProvider<CatalogueApi>())->varietyWithZones(m_variety.id),
                 [this](const Result<std::optional<Variety>>& filled) {
                     // A failure leaves the screen on the variety it was opened with.
                     if (filled && *filled) {
                         // Two layers are unwrapped: the result may be a failure, and a success
                         // may still hold no variety. Replacing m_variety as well as updating the
                         // facts view means a later plantThis hands on the filled variety.
                         m_variety = **filled;
                         m_facts->setVariety(m_variety);
                     }
                     Q_EMIT zonesSettled();
                 });
}

// Derives the button's text, icon and enabled state from m_status alone, so it can be called after
// a read, a stored change or a failed one. Planned is tested before wishlisted: a variety that is
// both shows the perennial plan label and the "park" icon.
void VarietyDetailScreen::showPlanButton() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_planButton->setEnabled(m_status.has_value());
    if (m_status && m_status->planned) {
        m_planButton->setText(t.plantsCataloguePerennialPlan());
        setButtonIcon(m_planButton, QStringLiteral("park"));
    } else if (m_status && m_status->wishlisted) {
        m_planButton->setText(t.plantsCatalogueWishlisted());
        setButtonIcon(m_planButton, QStringLiteral("favorite"));
    } else {
        m_planButton->setText(t.plantsCataloguePlanGrow());
        setButtonIcon(m_planButton, QStringLiteral("add_circle_outline"));
    }
}

// Offers the plan choices in a modal sheet and acts on the pick after the sheet has closed. Does
// nothing without a status or while a change is being written, since writePlan disables the button
// for that time; this also covers callers other than the button.
void VarietyDetailScreen::openPlanSheet() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_status || !m_planButton->isEnabled())
        return;
    const auto& s = activeColorScheme();
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("planToGrowSheet"));
    auto* column = new QVBoxLayout(inner);
    column->setSpacing(spacing::s);
    column->addWidget(styledLabel(t.plantsCataloguePlanGrow(), TypeRole::titleLarge, inner));
    auto* wish = makeListTile(
        {.icon = m_status->wishlisted ? QStringLiteral("favorite") : QStringLiteral("favorite_border"),
         .title =
             m_status->wishlisted ? t.plantsCatalogueRemoveFromWishlist() : t.plantsCatalogueAddWishlist(),
         .subtitle = t.plantsCatalogueSavingLater(),
         .objectName = QStringLiteral("wishlistToggle")},
        inner);
    column->addWidget(wish);
    // Next season's planner, once it is part of the program.
    QPushButton* nextSeason = nullptr;
    // The row exists when the planner page is registered; otherwise nextSeason stays null and is
    // left unconnected below.
    if (HomeTabPages::hasPage(ShellPage::planYear)) {
        nextSeason = makeListTile({.icon = QStringLiteral("event_note"),
                                   .title = t.plantsCatalogueNextSeason(),
                                   .subtitle = t.plantsCatalogueAnnualCropRotationPlanner(),
                                   .objectName = QStringLiteral("nextSeasonRow")},
                                  inner);
        column->addWidget(nextSeason);
    }
    auto* perennial =
        makeListTile({.icon = m_status->planned ? QStringLiteral("park") : QStringLiteral("nature"),
                      .title = m_status->planned ? t.plantsCatalogueRemoveFromPerennialPlans()
                                                 : t.plantsCatalogueAddPerennialPlans(),
                      .subtitle = t.plantsCatalogueTreesShrubsLongLived(),
                      .objectName = QStringLiteral("perennialToggle")},
                     inner);
    column->addWidget(perennial);
    Q_UNUSED(s);
    BottomSheet sheet(inner, window());
    sheet.setObjectName(QStringLiteral("planToGrowBottomSheet"));
    // Zero means the sheet was closed without a pick, and then nothing is written. The handlers
    // capture choice and sheet by reference, which holds because exec blocks this function until
    // the sheet closes.
    int choice = 0;
    connect(wish, &QPushButton::clicked, &sheet, [&] {
        choice = 1;
        sheet.accept();
    });
    connect(perennial, &QPushButton::clicked, &sheet, [&] {
        choice = 2;
        sheet.accept();
    });
    if (nextSeason)
        connect(nextSeason, &QPushButton::clicked, &sheet, [&] {
            choice = 3;
            sheet.accept();
        });
    // exec runs its own event loop, so this page can be destroyed while the sheet is open. Without
    // the check, the toggles below would run on a deleted object.
    QPointer<VarietyDetailScreen> alive(this);
    sheet.exec();
    if (!alive)
        return;
    if (choice == 1)
        toggleWishlist();
    else if (choice == 2)
        togglePerennial();
    else if (choice == 3)
        if (Page* plan = HomeTabPages::createPage(ShellPage::planYear))
            HomeTabPages::pushFrom(this, plan);
}

// Common path for plan changes. On success, stored runs before showPlanButton so that the button
// is drawn from the updated m_status; on failure m_status is untouched and the button returns to
// its former look. Both callbacks own copies of what they need, as the answer can come after the
// caller has returned.
void VarietyDetailScreen::writePlan(QFuture<Result<void>> change, const QString& failure,
                                    std::function<void()> stored) {
    // The plan button stays off until the change is stored: one change at a time.
    m_planButton->setEnabled(false);
    whenAnswered(
        this, std::move(change),
        [this, stored = std::move(stored)] {
            stored();
            showPlanButton();
        },
        [this, failure](const Failure& error) {
            showPlanButton();
            reportVarietyFailure(failure, error);
        });
}

// Needs a status, which openPlanSheet has checked; once set, m_status is not emptied again. The
// target value is fixed before the write and reused afterwards, so the screen records what was
// sent. From wishlisted = false, on is true, the catalogue is told true, m_status becomes true and
// a message appears; the next call sends false and shows none.
void VarietyDetailScreen::toggleWishlist() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool on = !m_status->wishlisted;
    writePlan(m_container.read(faceProvider<CatalogueApi>())->setWishlisted(m_variety.id, on),
              t.plantsCatalogueCouldNotUpdateWishlist(), [this, on] {
                  if (m_status)
                      m_status->wishlisted = on;
                  if (on)
                      showSnackBarNow(SnackBarMessenger::root(),
                                      AppLocalizations::ofOrTemplate().plantsCatalogueAddedWishlist());
              });
}

// Works like toggleWishlist on the planned flag. The two flags are written separately, so adding a
// perennial plan leaves the wishlist entry alone.
void VarietyDetailScreen::togglePerennial() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool on = !m_status->planned;
    writePlan(m_container.read(faceProvider<CatalogueApi>())->setPlanned(m_variety.id, on),
              t.plantsCatalogueCouldNotUpdatePerennial(), [this, on] {
                  if (m_status)
                      m_status->planned = on;
                  if (on)
                      showSnackBarNow(SnackBarMessenger::root(),
                                      AppLocalizations::ofOrTemplate().plantsCatalogueAddedPerennialPlans());
              });
}

// Opens the add-plant page with this crop and variety filled in. Nothing changes here unless that
// page emits saved; backing out of it keeps the wishlist and perennial plans.
void VarietyDetailScreen::plantThis() {
    auto* screen = new AddPlantScreen({.initialPlotIds = {},
                                       .initialCrop = m_crop,
                                       .initialVariety = m_variety,
                                       .fromNativeSuggestion = false},
                                      &m_container);
    connect(screen, &AddPlantScreen::saved, this, [this] {
        writePlan(m_container.read(faceProvider<CatalogueApi>())->clearPlans(m_variety.id),
                  AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotUpdatePlans(), [this] {
                      // A default status instead of an empty optional: writePlan calls
                      // showPlanButton right after this callback, and an empty one would disable
                      // the button until the new read is back.
                      m_status = VarietyPlanStatus{};
                      // Connected before refresh is called so that its signal cannot be missed,
                      // and single-shot so that later reads do not repeat the message. It appears
                      // after a failed read too, which fits, as the planting itself was saved.
                      connect(
                          this, &VarietyDetailScreen::statusLoaded, this,
                          [] {
                              showSnackBarNow(SnackBarMessenger::root(),
                                              AppLocalizations::ofOrTemplate().plantsCatalogueAddedGarden());
                          },
                          Qt::SingleShotConnection);
                      refresh();
                  });
    });
    pushPage(this, screen);
}

} // namespace vd
