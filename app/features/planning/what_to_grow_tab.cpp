/*
 * Lets the user tick the crops to grow this season and writes the choice as plantings. Two
 * independent reads feed it: the stored plan fills the selection, orphans and staples, while a
 * crop stream fills the rows, and either may arrive first. User changes to the selection go
 * through edit(), which updates the shared selection, redraws the one row and the save button, and
 * remembers the change while a plan read is running so that the answer cannot undo it. Filters
 * only hide rows and never touch the selection. Saving is a coroutine that matches variety names,
 * asks about near matches, writes, and then reads the plan again.
 */
#include "features/planning/what_to_grow_tab.h"
#include "l10n/app_localizations.h"

#include "data/helpers/exception_text.h"
#include "data/helpers/friendly_error.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/planning/public/planning_api.h"
#include "data/services/planning/public/season_plan.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "data/services/plants/public/catalogue_matches.h"
#include "features/home/home_tab_pages.h"
#include "features/planning/new_crop_dialog.h"
#include "features/planning/plan_crop_row.h"
#include "features/planning/variety_multi_picker.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/catalogue/dedupe_dialogs.h"
#include "shared/error_box.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/rounded_box.h"
#include "shared/snack_bar.h"
#include "shared/style_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace vd {

// The dismissal is both read and written under this key, so changing it would show the explainer
// again to people who had already closed it.
const QString WhatToGrowTab::kExplainerKey = QStringLiteral("plan_year_explainer_dismissed");

namespace {

// The rows follow this stream. "Retry" invalidates it, which is how a failed crop read is started
// again.
const StreamProvider<std::vector<Crop>> annualCropsProvider(
    QStringLiteral("annualCropsProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<PlanningApi>())->watchAnnualCrops(); },
    Lifetime::autoDispose);

// Pairs a plant use with its label. The label is a pointer to member function, so the text is
// looked up in the current localization when a chip or header is built, not when this table is
// initialised.
struct Category {
    PlantUse use;
    QString (AppLocalizations::*label)() const;
};

// The order here is the order of both the chips and the list sections. A crop whose use is not in
// this table gets no row, because rebuildRows() walks the table and picks the crops for each
// entry.
const Category kGrowCategories[] = {
    {PlantUse::vegetable, &AppLocalizations::planningGrowCategoryVegetable},
    {PlantUse::fruit, &AppLocalizations::planningGrowCategoryFruit},
    {PlantUse::nut, &AppLocalizations::planningGrowCategoryNut},
    {PlantUse::herb, &AppLocalizations::planningGrowCategoryHerb},
    {PlantUse::ornamental, &AppLocalizations::planningGrowCategoryOrnamental},
    {PlantUse::grain, &AppLocalizations::planningGrowCategoryGrain},
    {PlantUse::fiber, &AppLocalizations::planningGrowCategoryFiber},
    {PlantUse::cover, &AppLocalizations::planningGrowCategoryCover},
    {PlantUse::grass, &AppLocalizations::planningGrowCategoryGrass},
    {PlantUse::mushroom, &AppLocalizations::planningGrowCategoryMushroom},
    {PlantUse::other, &AppLocalizations::planningGrowCategoryOther},
};

// A checkable button flips its own state on each click. The category chips therefore need choose()
// to put the right state back afterwards.
QPushButton* chip(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(buttonText(text), parent);
    button->setObjectName(objectName);
    setStyleRole(button, StyleRole::chip);
    button->setCheckable(true);
    button->setMinimumHeight(32);
    return button;
}

// The filter must already be trimmed and in lower case, since only the crop's side is lowered
// here. With the filter "egg", a crop named "Aubergine" still matches if its other names contain
// "Eggplant". An empty filter matches every crop.
bool matchesFilter(const Crop& crop, const QString& filter) {
    return filter.isEmpty() || crop.name.toLower().contains(filter) ||
           (crop.alsoKnownAs && crop.alsoKnownAs->toLower().contains(filter));
}

} // namespace

// The widgets are built first because the loads and the stream callback write straight into them.
WhatToGrowTab::WhatToGrowTab(ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("whatToGrowTab"));
    buildUi();
    // Without a container the tab is only a drawn shell: m_planning stays null, the methods that
    // need it return early, and the save button stays disabled because no plan is ever loaded.
    if (!m_ref.hasContainer())
        return;
    m_planning = m_ref.read(faceProvider<PlanningApi>());
    m_region = m_ref.read(nameRegionProvider);
    loadPlan();
    loadExplainerDismissed();
    // Each new crop list, loading state or error arrives here for as long as the tab listens, so
    // showCrops() has to cope with being called again over a list already on screen.
    m_ref.listen(annualCropsProvider, [this](const AsyncValue<std::vector<Crop>>& v) { showCrops(v); });
}

WhatToGrowTab::~WhatToGrowTab() = default;

// Stacks the parts from top to bottom: filter, chips, explainer, review box, load error, add
// button, list, save button. The explainer, the review box and the retry button start hidden, and
// the load callbacks reveal them when there is something to show.
void WhatToGrowTab::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, spacing::s, spacing::l, spacing::l);
    column->setSpacing(spacing::s);

    m_filterEdit = new QLineEdit(this);
    m_filterEdit->setObjectName(QStringLiteral("planFilter"));
    m_filterEdit->setPlaceholderText(t.planningFilterCrops());
    m_filterEdit->addAction(Icons::icon(QStringLiteral("search"), 20, s.outline), QLineEdit::LeadingPosition);
    m_filterEdit->setClearButtonEnabled(true);
    m_filterEdit->setMinimumHeight(40);
    column->addWidget(m_filterEdit);
    // The text is normalised once here, so matchesFilter() can compare it as it is for each crop.
    // Typing " Tom " filters by "tom".
    connect(m_filterEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filter = text.trimmed().toLower();
        applyFilter();
    });
    column->addWidget(buildChips());

    m_explainer = new RoundedBox(s.primaryContainer, radius::medium, this);
    m_explainer->setObjectName(QStringLiteral("planExplainer"));
    auto* explainerRow = new QHBoxLayout(m_explainer);
    explainerRow->setContentsMargins(spacing::m, spacing::m, spacing::xs, spacing::m);
    explainerRow->addWidget(
        typeLabel(t.planningCheckCropsIntendGrow(), TypeRole::bodyMedium, s.onPrimaryContainer, m_explainer),
        1);
    auto* close = iconButton(QStringLiteral("close"), t.planningClose(), QStringLiteral("explainerClose"),
                             m_explainer, s.onPrimaryContainer);
    explainerRow->addWidget(close, 0, Qt::AlignTop);
    connect(close, &QToolButton::clicked, this, &WhatToGrowTab::dismissExplainer);
    m_explainer->hide();
    column->addWidget(m_explainer);

    m_review = new RoundedBox(s.errorContainer, radius::medium, this);
    m_review->setObjectName(QStringLiteral("needsReview"));
    auto* review = new QVBoxLayout(m_review);
    review->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::s);
    review->setSpacing(spacing::xs);
    review->addWidget(typeLabel(t.planningNeedsReview(), TypeRole::titleSmall, s.onErrorContainer, m_review));
    review->addWidget(
        typeLabel(t.planningTheseWerePlannedHere(), TypeRole::bodySmall, s.onErrorContainer, m_review));
    m_reviewLines = new QVBoxLayout;
    m_reviewLines->setSpacing(0);
    review->addLayout(m_reviewLines);
    m_review->hide();
    column->addWidget(m_review);

    auto* loadRow = new QHBoxLayout;
    m_loadError = new ErrorBox(this);
    m_loadError->setObjectName(QStringLiteral("planLoadError"));
    loadRow->addWidget(m_loadError, 1);
    m_retry = textButton(t.planningRetry(), this, QStringLiteral("refresh"));
    m_retry->setObjectName(QStringLiteral("planRetry"));
    m_retry->hide();
    loadRow->addWidget(m_retry, 0, Qt::AlignVCenter);
    column->addLayout(loadRow);
    // One button serves both reads. A failed plan and a failed crop list each show it, so a press
    // clears the error and restarts both, whichever of them failed.
    connect(m_retry, &QPushButton::clicked, this, [this] {
        m_loadError->setError(std::nullopt);
        m_retry->hide();
        loadPlan();
        if (m_ref.hasContainer())
            m_ref.invalidate(annualCropsProvider);
    });

    auto* addCrop = outlinedButton(t.planningAddCropNotList(), this, QStringLiteral("add"));
    addCrop->setObjectName(QStringLiteral("addCustomCrop"));
    column->addWidget(addCrop, 0, startAlignment());
    connect(addCrop, &QPushButton::clicked, this, &WhatToGrowTab::addCustomCrop);

    // Page 0 is the message and page 1 the list. showCrops() switches by these numbers, so the
    // order of the two addWidget() calls matters.
    m_listStack = new QStackedWidget(this);
    m_listMessage =
        typeLabel(t.planningLoadingCrops(), TypeRole::bodyMedium, s.onSurfaceVariant, m_listStack);
    m_listMessage->setObjectName(QStringLiteral("cropListMessage"));
    m_listMessage->setAlignment(Qt::AlignCenter);
    m_listStack->addWidget(m_listMessage);
    auto* scroll = new QScrollArea(m_listStack);
    scroll->setObjectName(QStringLiteral("cropList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    m_listColumn = new QVBoxLayout(content);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(0);
    // The stretch stays last and keeps a short list at the top. rebuildRows() inserts headers and
    // rows by index in front of it.
    m_listColumn->addStretch(1);
    scroll->setWidget(content);
    m_listStack->addWidget(scroll);
    column->addWidget(m_listStack, 1);

    m_saveButton = filledButton(t.planningPickLeastOneCrop(), this, QStringLiteral("event_available"));
    m_saveButton->setObjectName(QStringLiteral("savePlan"));
    m_saveButton->setMinimumHeight(50);
    m_saveButton->setEnabled(false);
    column->addWidget(m_saveButton);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on to its end
    // without anyone holding it.
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
}

// "Planned only" is a filter of its own and combines with the others, while "Any" and the category
// chips form one exclusive choice kept in m_category, where no value means any category.
QWidget* WhatToGrowTab::buildChips() {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("planChips"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(40);
    auto* strip = new QWidget(scroll);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    row->setSpacing(spacing::s);
    m_plannedOnlyChip = chip(t.planningPlannedOnly(), QStringLiteral("chipPlannedOnly"), strip);
    row->addWidget(m_plannedOnlyChip);
    connect(m_plannedOnlyChip, &QPushButton::toggled, this, [this](bool on) {
        m_plannedOnly = on;
        applyFilter();
    });
    m_anyChip = chip(t.planningAny(), QStringLiteral("chipAny"), strip);
    m_anyChip->setChecked(true);
    row->addWidget(m_anyChip);
    // Sets every chip from the chosen value instead of trusting the click. Clicking the active
    // "Vegetable" chip would otherwise uncheck it while its filter still applied; here it is
    // checked again and the filter stays.
    auto choose = [this](std::optional<PlantUse> use) {
        m_category = use;
        m_anyChip->setChecked(!use);
        for (auto& [chipUse, button] : m_categoryChips)
            button->setChecked(use == chipUse);
        applyFilter();
    };
    // These chips use clicked, not toggled: setChecked() inside choose() emits toggled but not
    // clicked, so setting the other chips does not call choose() again.
    connect(m_anyChip, &QPushButton::clicked, this, [choose] { choose(std::nullopt); });
    for (const Category& c : kGrowCategories) {
        auto* button = chip((AppLocalizations::ofOrTemplate().*c.label)(),
                            QStringLiteral("chip_") + enumName(c.use), strip);
        row->addWidget(button);
        m_categoryChips[c.use] = button;
        const PlantUse use = c.use;
        connect(button, &QPushButton::clicked, this, [choose, use] { choose(use); });
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    // The strip has no scroll bar of its own: a wheel turn over it scrolls it sideways.
    scroll->viewport()->installEventFilter(this);
    m_chipStrip = scroll;
    return scroll;
}

// Turns the vertical wheel into sideways movement, and uses the horizontal angle when there is no
// vertical one. A usual notch of 120 moves the strip 60 to the left, and -120 moves it 60 to the
// right. The scroll bar is hidden but still holds the position and clamps it at both ends.
bool WhatToGrowTab::eventFilter(QObject* watched, QEvent* event) {
    // m_chipStrip is tested first because the filter is installed before that member is set.
    if (m_chipStrip && watched == m_chipStrip->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        QScrollBar* bar = m_chipStrip->horizontalScrollBar();
        bar->setValue(bar->value() - delta / 2);
        // Swallows the event so that the scroll area does not also handle the same turn.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Starts one read of the stored plan. Reads can overlap, for instance through "Retry" or after a
// save, so they are counted rather than flagged.
void WhatToGrowTab::loadPlan() {
    if (!m_planning)
        return;
    ++m_loadsRunning;
    whenAnswered(
        this, m_planning->seasonPlan(),
        [this](SeasonPlan plan) {
            // Lowered before the plan is applied, because applyLoadedPlan() looks at the count to
            // decide whether the remembered edits are still needed.
            --m_loadsRunning;
            applyLoadedPlan(std::move(plan));
            Q_EMIT planLoaded();
        },
        [this](const Failure&) {
            --m_loadsRunning;
            m_loadError->setError(AppLocalizations::ofOrTemplate().planningPlanCouldNotRead());
            m_retry->show();
            m_editsDuringLoad.clear();
            // Emitted after a failure too, so the signal means that the read has ended, not that a
            // plan is there.
            Q_EMIT planLoaded();
        });
}

// Replaces all plan state with what was read, then replays the edits made in the meantime in the
// order they were made. If a crop was ticked and then unticked during the read, the replay adds it
// and removes it again, and it ends up not planned.
void WhatToGrowTab::applyLoadedPlan(SeasonPlan plan) {
    m_existing = std::move(plan.existing);
    m_orphans = std::move(plan.orphans);
    m_staples = std::move(plan.staples);
    m_selected = std::move(plan.selected);
    // What the user ticked or chose while the plan was read wins over what was stored.
    for (auto& [cropId, selections] : m_editsDuringLoad) {
        if (selections)
            setSelection(m_selected, cropId, *selections);
        else
            removeSelection(m_selected, cropId);
    }
    // With two reads running, the first answer lowers the count to 1 and the edits are kept,
    // because the second answer will replace the selection again and needs the same replay. Only
    // the last one clears them.
    if (m_loadsRunning == 0)
        m_editsDuringLoad.clear();
    // Never goes back to false: if a later read fails, the plan read before it stays in place and
    // can still be saved.
    m_planLoadedOnce = true;
    m_loadError->setError(std::nullopt);
    m_retry->hide();
    showOrphans();
    refreshRows();
    // Needed even though the crops are the same, since "Planned only" depends on the selection
    // that was just replaced.
    applyFilter();
}

// The selection has two distinct empty states: no value takes the crop out of the plan, while an
// empty list keeps it planned without naming a variety.
void WhatToGrowTab::edit(const QString& cropId, std::optional<std::vector<VarietySelection>> selections) {
    // The copy is taken before the list is moved into the selection below; the other way round an
    // empty list would be remembered.
    if (m_loadsRunning > 0)
        m_editsDuringLoad.emplace_back(cropId, selections);
    if (selections)
        setSelection(m_selected, cropId, std::move(*selections));
    else
        removeSelection(m_selected, cropId);
    refreshRow(cropId);
    refreshSaveButton();
    // The text and category filters do not depend on the selection, so only "Planned only" can
    // change which rows are visible after an edit.
    if (m_plannedOnly)
        applyFilter();
}

void WhatToGrowTab::loadExplainerDismissed() {
    // Hidden until the flag is read; an unreadable flag keeps it hidden rather than nagging.
    m_explainerDismissed = true;
    m_explainer->hide();
    whenAnswered(
        this, m_planning->isTipDismissed(kExplainerKey),
        [this](bool dismissed) {
            m_explainerDismissed = dismissed;
            m_explainer->setVisible(!dismissed);
        },
        [](const Failure&) {});
}

// Hides the box before the write is answered. If the write fails the user is told, but the box
// stays closed in this tab, since the flag is read only at construction.
void WhatToGrowTab::dismissExplainer() {
    m_explainerDismissed = true;
    m_explainer->hide();
    whenAnswered(
        this, m_planning->dismissTip(kExplainerKey), [] {},
        [this](const Failure& failure) {
            say(AppLocalizations::ofOrTemplate().planningCouldNotRememberTip(failure.errorText));
        });
}

void WhatToGrowTab::showCrops(const AsyncValue<std::vector<Crop>>& crops) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // An error that still carries an earlier value falls through, so a list already on screen is
    // not replaced by a message.
    if (crops.hasError() && !crops.hasValue()) {
        m_listMessage->setText(friendlyError(crops.errorPtr(), t.planningTheCropsSubject()));
        m_listStack->setCurrentIndex(0);
        m_retry->show();
        return;
    }
    if (!crops.hasValue()) {
        m_listMessage->setText(t.planningLoadingCrops());
        m_listStack->setCurrentIndex(0);
        return;
    }
    const std::vector<Crop>& next = *crops.valueOrNull();
    // A write that only touches the crops' other columns leaves the list as it is.
    const auto shownTheSame = [](const Crop& a, const Crop& b) {
        return a.id == b.id && a.name == b.name && a.plantUse == b.plantUse && a.alsoKnownAs == b.alsoKnownAs;
    };
    // Rows are kept only if the list page is already showing and the crops match in number, order
    // and displayed fields. The page test makes the first answer build the sections even when it
    // is empty and so equal to the empty m_crops.
    const bool same = m_listStack->currentIndex() == 1 && next.size() == m_crops.size() &&
                      std::equal(next.begin(), next.end(), m_crops.begin(), shownTheSame);
    // Taken over even when the rows are kept, so that later lookups return the current crop data.
    m_crops = next;
    if (!same)
        rebuildRows();
    m_listStack->setCurrentIndex(1);
}

// The pointer leads into m_crops and is valid only until the next crop list replaces that vector.
// Copy the crop before waiting for anything, as editVarieties() does.
const Crop* WhatToGrowTab::cropById(const QString& cropId) const {
    for (const Crop& crop : m_crops)
        if (crop.id == cropId)
            return &crop;
    return nullptr;
}

// Discards every header and row and builds them again from m_crops. The ticks survive because they
// live in m_selected, and refreshRows() puts them back at the end.
void WhatToGrowTab::rebuildRows() {
    // The crops changed (a new one, another name or category): the rows follow the stream's order.
    // A row may be the sender of the change that got here: it goes once its signal has returned.
    const auto retire = [](QWidget* widget) {
        widget->hide();
        // Leaving the parent also takes the widget out of the layout at once. Only the final
        // stretch is then left, which lets the insert positions start from 0 although the deletion
        // comes later.
        widget->setParent(nullptr);
        widget->deleteLater();
    };
    for (auto& [id, row] : m_rows)
        retire(row);
    m_rows.clear();
    for (auto& [use, header] : m_headers)
        retire(header);
    m_headers.clear();
    auto* content = m_listColumn->parentWidget();
    const ColorScheme& s = activeColorScheme();
    // Counts headers and rows together. With two vegetables the vegetable header goes to 0, its
    // crops to 1 and 2, and the fruit header to 3.
    int at = 0;
    for (const Category& c : kGrowCategories) {
        auto* header = typeLabel((AppLocalizations::ofOrTemplate().*c.label)().toUpper(),
                                 TypeRole::labelLarge, s.primary, content);
        header->setObjectName(QStringLiteral("section_") + enumName(c.use));
        header->setContentsMargins(spacing::s, spacing::l, spacing::s, spacing::xs);
        m_listColumn->insertWidget(at++, header);
        m_headers[c.use] = header;
        // Scanning all crops once per category keeps the stream's order inside each section. A
        // header is made even for a category without crops; applyFilter() hides it.
        for (const Crop& crop : m_crops) {
            if (crop.plantUse != c.use)
                continue;
            auto* row = new PlanCropRow(crop.id, cropDisplayName(crop.name, m_region), content);
            // The lambdas hold a copy of the id, not a reference to the loop's crop, because
            // m_crops may be replaced while the row is still alive.
            const QString id = crop.id;
            connect(row, &PlanCropRow::changed, this, [this, id](bool on) {
                if (on) {
                    if (QWidget* focused = focusWidget())
                        focused->clearFocus();
                    edit(id, std::vector<VarietySelection>{});
                } else {
                    edit(id, std::nullopt);
                }
            });
            connect(row, &PlanCropRow::toggleStaple, this, [this, id] { toggleStaple(id); });
            connect(row, &PlanCropRow::editVarieties, this, [this, id] { editVarieties(id); });
            // Builds the list without the removed name, ignoring case, so removing "Roma" also
            // drops "roma". When the last variety goes, the empty list leaves the crop itself
            // planned.
            connect(row, &PlanCropRow::removeVariety, this, [this, id](const VarietySelection& removed) {
                const CropSelection* entry = findSelection(m_selected, id);
                if (!entry)
                    return;
                std::vector<VarietySelection> kept{};
                for (const auto& chosen : entry->selections)
                    if (chosen.name.compare(removed.name, Qt::CaseInsensitive) != 0)
                        kept.push_back(chosen);
                edit(id, kept);
            });
            m_listColumn->insertWidget(at++, row);
            m_rows[crop.id] = row;
        }
    }
    refreshRows();
    applyFilter();
}

// Does nothing for a crop without a row. That happens when a custom crop is ticked before the
// stream has delivered it; its selection is kept, and the later rebuild shows the tick.
void WhatToGrowTab::refreshRow(const QString& cropId) {
    const auto it = m_rows.find(cropId);
    if (it == m_rows.end())
        return;
    const CropSelection* entry = findSelection(m_selected, cropId);
    it->second->setState(entry != nullptr, entry ? entry->selections : std::vector<VarietySelection>{},
                         m_staples.contains(cropId));
}

void WhatToGrowTab::refreshRows() {
    for (const auto& [id, row] : m_rows)
        refreshRow(id);
    refreshSaveButton();
}

// A row is visible only if text, category and "Planned only" all agree. Each section header then
// follows its rows: it shows if at least one of them does, and a category without crops counts as
// not shown.
void WhatToGrowTab::applyFilter() {
    std::map<PlantUse, bool> shown{};
    for (const Crop& crop : m_crops) {
        const auto it = m_rows.find(crop.id);
        if (it == m_rows.end())
            continue;
        const bool visible = matchesFilter(crop, m_filter) && (!m_category || *m_category == crop.plantUse) &&
                             (!m_plannedOnly || findSelection(m_selected, crop.id));
        it->second->setVisible(visible);
        // Combines with the earlier result instead of overwriting it, or the last crop of a
        // section alone would decide about the header.
        shown[crop.plantUse] = shown[crop.plantUse] || visible;
    }
    for (auto& [use, header] : m_headers)
        header->setVisible(shown[use]);
}

void WhatToGrowTab::refreshSaveButton() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const int rows = totalPlannedRows();
    // Checked first so that an edit made during a save, which also refreshes this button, cannot
    // enable it again.
    if (m_saving) {
        m_saveButton->setText(t.planningSaving());
        m_saveButton->setEnabled(false);
        return;
    }
    m_saveButton->setText(rows == 0   ? t.planningPickLeastOneCrop()
                          : rows == 1 ? t.planningPlanPlanting()
                                      : t.planningPlanRowsPlantings(rows));
    // The plan is saved against what was read: not before it has been.
    m_saveButton->setEnabled(rows > 0 && m_planLoadedOnce);
}

// Clears and rebuilds the whole review box from m_orphans, so callers change that list first and
// then call this. With no orphans left the box disappears.
void WhatToGrowTab::showOrphans() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // takeAt() hands the layout item to the caller but not the widget in it, so the two are freed
    // separately. The widgets go through deleteLater(), which lets any signal they are in return
    // first.
    while (QLayoutItem* item = m_reviewLines->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        else if (QLayout* l = item->layout())
            while (QLayoutItem* inner = l->takeAt(0)) {
                if (inner->widget())
                    inner->widget()->deleteLater();
                delete inner;
            }
        delete item;
    }
    const ColorScheme& s = activeColorScheme();
    for (const OrphanedPlan& orphan : m_orphans) {
        auto* line = new QWidget(m_review);
        line->setObjectName(QStringLiteral("orphan_") + orphan.plantingId);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(typeLabel(orphan.cropName, TypeRole::bodyMedium, s.onErrorContainer, line, true), 1);
        auto* remove = textButton(t.planningRemove(), line);
        remove->setObjectName(QStringLiteral("removeOrphan"));
        setCompact(remove);
        row->addWidget(remove);
        const QString id = orphan.plantingId;
        // The planting's own page, where a perennial is managed; left out while none is mounted.
        if (HomeTabPages::recordPage(RecordPage::planting)) {
            auto* view = textButton(t.planningView(), line);
            view->setObjectName(QStringLiteral("viewOrphan"));
            setCompact(view);
            // Position 1 puts "View" between the crop name and "Remove", which has already been
            // added.
            row->insertWidget(1, view);
            connect(view, &QPushButton::clicked, this, [this, id] { viewOrphan(id); });
        }
        connect(remove, &QPushButton::clicked, this, [this, id] { removeOrphan(id); });
        m_reviewLines->addWidget(line);
    }
    m_review->setVisible(!m_orphans.empty());
}

void WhatToGrowTab::say(const QString& text) {
    showSnackBarNow(SnackBarMessenger::root(), text);
}

// Pins or unpins depending on whether the crop has a staple id now. Nothing changes on screen
// until the write has been answered, so a failure leaves nothing to undo.
void WhatToGrowTab::toggleStaple(const QString& cropId) {
    if (!m_planning || m_pinning.contains(cropId))
        return; // the last press on this crop is still being written
    m_pinning.insert(cropId);
    const auto it = m_staples.find(cropId);
    // Unpinning needs the id of the stored staple, not the crop's. The copy made here also tells
    // the callbacks which of the two actions they are answering, even if m_staples has been
    // reloaded since.
    const std::optional<QString> stapleId =
        it == m_staples.end() ? std::nullopt : std::optional<QString>(it->second);
    whenAnswered(
        this, stapleId ? m_planning->unpinStaple(*stapleId) : m_planning->pinStaple(cropId),
        [this, cropId, stapleId](const SeasonPlanWrite& written) {
            m_pinning.remove(cropId);
            if (!written.ok()) {
                say(stapleId ? AppLocalizations::ofOrTemplate().planningCouldNotUnpinCrop(written.error)
                             : AppLocalizations::ofOrTemplate().planningCouldNotPinCrop(written.error));
                return;
            }
            if (stapleId) {
                m_staples.erase(cropId);
            } else {
                m_staples[cropId] = written.id;
                // Pinning also plans the crop, but a crop already planned keeps its chosen
                // varieties. Unpinning leaves the selection alone.
                if (!findSelection(m_selected, cropId))
                    edit(cropId, std::vector<VarietySelection>{});
            }
            refreshRow(cropId);
        },
        [this, cropId, stapleId](const Failure& failure) {
            m_pinning.remove(cropId);
            say(stapleId ? AppLocalizations::ofOrTemplate().planningCouldNotUnpinCrop(failure.errorText)
                         : AppLocalizations::ofOrTemplate().planningCouldNotPinCrop(failure.errorText));
        });
}

// The line disappears only once the removal has succeeded, and it is taken from the local list
// without reading the whole plan again. Both ways of failing, a refused write and a failed call,
// end in the same message.
void WhatToGrowTab::removeOrphan(const QString& plantingId) {
    if (!m_planning)
        return;
    const auto failed = [this](const QString& why) {
        say(AppLocalizations::ofOrTemplate().planningCouldNotRemoveFrom(why));
    };
    whenAnswered(
        this, m_planning->removeOrphan(plantingId),
        [this, plantingId, failed](const SeasonPlanWrite& removed) {
            if (!removed.ok()) {
                failed(removed.error);
                return;
            }
            std::erase_if(m_orphans, [&](const OrphanedPlan& o) { return o.plantingId == plantingId; });
            showOrphans();
        },
        [failed](const Failure& failure) { failed(failure.errorText); });
}

void WhatToGrowTab::viewOrphan(const QString& plantingId) {
    // Looked up again on the click, because the button only shows that a page was registered when
    // the line was built.
    const auto& open = HomeTabPages::recordPage(RecordPage::planting);
    if (!open || !m_ref.hasContainer())
        return;
    if (Page* page = open(plantingId, &m_ref.container()))
        HomeTabPages::pushFrom(this, page);
}

void WhatToGrowTab::editVarieties(const QString& cropId) {
    const Crop* crop = cropById(cropId);
    if (!crop || !m_planning)
        return;
    // A copy, since the crop list can be replaced before the varieties are answered or while the
    // picker is open.
    const Crop shown = *crop;
    whenAnswered(
        this, m_planning->namedVarietiesOf(cropId),
        [this, shown](const std::vector<Variety>& varieties) {
            // Read when the answer arrives, not when the button was pressed, so the picker opens
            // with edits made in between.
            const CropSelection* entry = findSelection(m_selected, shown.id);
            const std::vector<VarietySelection> current =
                entry ? entry->selections : std::vector<VarietySelection>{};
            // The picker returns only after the user has finished, and events run meanwhile, so
            // the tab may be destroyed before the call comes back.
            QPointer<WhatToGrowTab> self(this);
            const auto picked =
                pickVarieties(this, shown, cropDisplayName(shown.name, m_region), varieties, current);
            if (!self || !picked)
                return;
            // An empty result on a crop that is not planned changes nothing, so pressing "Done"
            // without a choice does not plan it. On a planned crop it clears the varieties and
            // keeps the crop.
            if (!picked->empty() || findSelection(m_selected, shown.id))
                edit(shown.id, *picked);
        },
        [this](const Failure& failure) {
            say(AppLocalizations::ofOrTemplate().planningCouldNotReadVarieties(failure.errorText));
        });
}

// The crops for the duplicate check are read afresh through allCrops() instead of being taken from
// the rows on screen.
void WhatToGrowTab::addCustomCrop() {
    if (!m_planning)
        return;
    whenAnswered(
        this, m_planning->allCrops(), [this](const std::vector<Crop>& crops) { askForCustomCrop(crops); },
        [this](const Failure& failure) {
            say(AppLocalizations::ofOrTemplate().planningCouldNotReadCrops(failure.errorText));
        });
}

// Each dialog can outlive the tab, so self is tested after both. Closing either one ends the whole
// action without adding anything.
void WhatToGrowTab::askForCustomCrop(const std::vector<Crop>& crops) {
    QPointer<WhatToGrowTab> self(this);
    const auto answer = askNewCrop(this);
    if (!self || !answer)
        return;
    if (const auto match = findPlausibleCropMatch(crops, answer->name)) {
        const auto useExisting = askCropDuplicate(this, answer->name, *match);
        if (!self || !useExisting)
            return;
        // The answer has three cases: no value has already returned above, true ticks the matching
        // crop, and false goes on to add the typed name as a crop of its own.
        if (*useExisting) {
            edit(match->id, std::vector<VarietySelection>{});
            return;
        }
    }
    const auto failed = [this](const QString& why) {
        say(AppLocalizations::ofOrTemplate().planningCropWasNotAdded(why));
    };
    whenAnswered(
        this, m_planning->addCustomCrop(*answer, Clock::now()),
        [this, failed](const SeasonPlanWrite& added) {
            if (!added.ok()) {
                failed(added.error);
                return;
            }
            edit(added.id, std::vector<VarietySelection>{});
        },
        [failed](const Failure& failure) { failed(failure.errorText); });
}

// Asks about each chosen name that has no variety id but resembles a known variety. Accepting sets
// only the id; the typed name stays in the selection. The result has one entry for each crop read,
// in the same order.
PlanSelections WhatToGrowTab::confirmFuzzyVarietyMatches(const std::vector<VarietyMatches>& read) {
    PlanSelections confirmed{};
    QPointer<WhatToGrowTab> self(this);
    for (const VarietyMatches& entry : read) {
        std::vector<VarietySelection> out = entry.matched;
        for (VarietySelection& selection : out) {
            if (selection.varietyId)
                continue;
            const auto match = findPlausibleVarietyMatch(entry.varieties, selection.name);
            // If the tab went away during an earlier question, no further dialog is opened. The
            // loop then runs on over local data, and save() notices the missing tab.
            if (!match || !self)
                continue;
            // Comparing with true treats a closed dialog like "no": the name stays without an id.
            if (askVarietyDuplicate(this, selection.name, match->variety) == true)
                selection.varietyId = match->variety.id;
        }
        confirmed.push_back(CropSelection{entry.cropId, std::move(out)});
    }
    return confirmed;
}

// Runs in steps: season window, variety matches, questions to the user, write, reload. The tab can
// be destroyed during each wait, so self is tested before members are used again.
QCoro::Task<> WhatToGrowTab::save() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (m_saving || !m_planning || totalPlannedRows() == 0)
        co_return;
    QPointer<WhatToGrowTab> self(this);
    // Set before the first wait, so a second click during the save returns at the guard above.
    m_saving = true;
    refreshSaveButton();
    const auto planning = m_planning;
    // The season window may need the climate archive: off the UI thread, and never failing.
    auto windowFuture = planning->activeSeasonWindow();
    const Result<std::optional<SeasonWindow>> windowAnswer = co_await windowFuture;
    // A failed answer is treated as having no window, and the save goes on without one.
    const std::optional<SeasonWindow> window = windowAnswer.ok() ? windowAnswer.value() : std::nullopt;
    if (!self)
        co_return;
    // Collects the outcome of both the match step and the write, so one place below reports either
    // failure.
    SeasonPlanWrite written{};
    auto reading = planning->varietyMatches(m_selected);
    const Result<std::vector<VarietyMatches>> matches = co_await reading;
    if (!self)
        co_return;
    if (!matches.ok()) {
        written.error = matches.failure().errorText;
    } else {
        const PlanSelections confirmed = confirmFuzzyVarietyMatches(matches.value());
        if (!self)
            co_return;
        const QDateTime now = Clock::now();
        const QDateTime here = propertyNow();
        auto writing = planning->saveSeasonPlan(confirmed, m_existing, window, now, here);
        const Result<SeasonPlanWrite> answer = co_await writing;
        if (answer.ok())
            written = answer.value();
        else
            written.error = answer.failure().errorText;
    }
    if (!self)
        co_return;
    // Cleared before the button is refreshed, which would otherwise keep showing the saving text.
    m_saving = false;
    refreshSaveButton();
    if (!written.ok()) {
        // The ticks stay as they are, so the user can try again.
        say(t.planningPlanWasNotSaved(written.error));
        Q_EMIT saveFinished();
        co_return;
    }
    // The write changed the stored plantings, so m_existing has to be read again before another
    // save is compared with it.
    loadPlan();
    if (written.inserted > 0) {
        SnackBar bar{};
        bar.text = t.planningPlantingsNeedPlot(written.inserted);
        bar.actionLabel = t.planningFindPlots();
        // The bar belongs to the root messenger and has no time limit, so it can outlast this tab.
        // The guarded pointer makes a late press do nothing.
        bar.onAction = [self] {
            if (self)
                Q_EMIT self->findPlotsRequested();
        };
        bar.durationMs = 0; // stays until closed or used
        bar.showCloseButton = true;
        showSnackBarNow(SnackBarMessenger::root(), bar);
    }
    // Emitted once for each save that ran to its end, whether it succeeded or failed. Calls
    // stopped by the first guard, or whose tab is gone, do not emit it.
    Q_EMIT saveFinished();
}

} // namespace vd
