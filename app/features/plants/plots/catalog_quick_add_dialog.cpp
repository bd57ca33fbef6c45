/*
 * Adds crops to one plot from a modal dialog with two stacked pages, a search and a form. A query
 * narrows the crop groups, a click on a crop opens the form with a callback for its confirmation,
 * and that callback writes the planting through PlotsApi. A stored planting goes into m_added,
 * which drives the chips, the count on Done and undo. Answers come back through callbacks, so
 * m_busy is held from the start of a write to its answer. The groups are built once in the
 * constructor, and the results point into them.
 */
#include "features/plants/plots/catalog_quick_add_dialog.h"

#include "data/services/planning/public/planning_api.h"
#include "data/services/plots/public/plots_api.h"
#include "features/plants/add_plant_screen.h"
#include "features/plants/plant_widgets.h"
#include "features/plants/plots/plot_presenter.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "features/plants/plots/quick_add_form.h"
#include "features/plants/plots/rotation_check.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/dialog_layout.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

// m_groups is built from m_entries, not from the moved-from parameter. This works because members
// are initialised in the order the class declares them, and m_entries is declared before m_groups;
// swapping the two declarations would group an empty list.
CatalogQuickAddDialog::CatalogQuickAddDialog(std::vector<CatalogEntry> entries, QString plotId,
                                             ProviderContainer& container, std::function<void()> moreOptions,
                                             QWidget* parent)
    : InWindowDialog(parent)
    , m_entries(std::move(entries))
    , m_groups(CatalogSearch::groupByCrop(m_entries))
    , m_plotId(std::move(plotId))
    , m_container(container)
    , m_moreOptions(std::move(moreOptions)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("catalogQuickAddDialog"));
    const auto& s = activeColorScheme();
    auto* layout = messageDialogLayout(this, t.plantsPlotQuickAddTitle());
    // Wide enough for a crop's name and the add buttons; the kit keeps it inside a narrow window.
    setMinimumWidth(480);
    auto* chipScroll = new QScrollArea(this);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setMaximumHeight(80);
    // Created without a parent because setWidget hands it to the scroll area, where it becomes a
    // child of the viewport. showChips relies on that nesting when it shows or hides the strip.
    m_chips = new QWidget;
    m_chipFlow = new FlowLayout(m_chips, 6, 4);
    chipScroll->setWidget(m_chips);
    chipScroll->hide();
    layout->addWidget(chipScroll);

    // The search and its results, and the form of one addition in their place.
    m_pages = new QStackedWidget(this);
    auto* searchPage = new QWidget(m_pages);
    auto* searchColumn = new QVBoxLayout(searchPage);
    searchColumn->setContentsMargins(0, 0, 0, 0);
    searchColumn->setSpacing(layout->spacing());
    m_search = new QLineEdit(searchPage);
    m_search->setObjectName(QStringLiteral("quickAddSearch"));
    m_search->setPlaceholderText(t.plantsPlotQuickAddSearchHint());
    m_search->addAction(Icons::icon(QStringLiteral("search"), 18, s.outline), QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, this, &CatalogQuickAddDialog::setQuery);
    searchColumn->addWidget(m_search);
    // Without a perennial crop the box would change nothing, so it is not made: m_perennials then
    // stays null and m_includePerennials stays false.
    if (std::any_of(m_groups.begin(), m_groups.end(),
                    [](const CatalogCropGroup& g) { return g.crop().perennial; })) {
        m_perennials = new QCheckBox(t.plantsIncludePerennials(), searchPage);
        m_perennials->setObjectName(QStringLiteral("includePerennials"));
        connect(m_perennials, &QCheckBox::toggled, this, &CatalogQuickAddDialog::setIncludePerennials);
        searchColumn->addWidget(m_perennials);
    }
    auto* resultScroll = new QScrollArea(searchPage);
    resultScroll->setFrameShape(QFrame::NoFrame);
    resultScroll->setWidgetResizable(true);
    resultScroll->setMinimumHeight(260);
    // Long texts wrap or elide: nothing is reached by scrolling sideways.
    resultScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* results = new QWidget;
    m_results = new QVBoxLayout(results);
    m_results->setContentsMargins(0, 0, 0, 0);
    m_results->setSpacing(2);
    resultScroll->setWidget(results);
    searchColumn->addWidget(resultScroll, 1);
    // Has to be the first page, since showSearch returns to it by index 0.
    m_pages->addWidget(searchPage);
    m_form = new QuickAddForm(container, m_plotId, m_pages);
    connect(m_form, &QuickAddForm::confirmed, this, &CatalogQuickAddDialog::confirmForm);
    connect(m_form, &QuickAddForm::cancelled, this, &CatalogQuickAddDialog::showSearch);
    m_pages->addWidget(m_form);
    layout->addWidget(m_pages, 1);

    m_done = dialogButton(t.plantsDone(), "filled", "doneButton", this);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(dialogButtonRow({m_done}));
    // Comes after the pages, the form and the result column exist, because it fills m_results.
    // With no query yet it shows the help text.
    showResults();
    m_search->setFocus();
}

// Trimming makes a query of spaces count as empty, so it brings back the help text, and "  tom "
// searches for "tom".
void CatalogQuickAddDialog::setQuery(const QString& query) {
    m_query = query.trimmed();
    showResults();
}

void CatalogQuickAddDialog::setIncludePerennials(bool on) {
    m_includePerennials = on;
    showResults();
}

// Rebuilds the whole result column from the query and the perennial switch. There are three
// outcomes: help for an empty query, crop cards followed by a "not found" question, or a button
// that adds the typed name as a new plant. The last two also end with the button for more options.
void CatalogQuickAddDialog::showResults() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    // These are pointers into m_groups, not copies. They stay valid because m_groups is not
    // changed after construction; refilling it would leave both this list and the cards' callbacks
    // dangling.
    m_candidates = CatalogSearch::search(m_groups, m_query, m_includePerennials);
    clearLayout(m_results);
    QWidget* area = m_results->parentWidget();
    if (m_query.isEmpty()) {
        auto* help = typeLabel(t.plantsPlotQuickAddHelp(), TypeRole::bodySmall, s.outline, area);
        help->setObjectName(QStringLiteral("quickAddHelp"));
        m_results->addWidget(help);
        m_results->addStretch(1);
        return;
    }
    QPointer<CatalogQuickAddDialog> self(this);
    for (const CatalogCropGroup* group : m_candidates) {
        // Picks the second line of the card: 0 named varieties shows the Latin name, 1 the
        // singular text, and 4 the text with the count.
        const int named = group->namedVarieties();
        QString subtitle;
        if (named > 0)
            subtitle = named == 1 ? t.plantsOneVariety() : t.plantsVarietiesCount(named);
        else
            subtitle = group->crop().latinName;
        auto* tile =
            new CompactCard(QStringLiteral("add"), false, group->crop().cropName, subtitle, [self, group] {
                if (self)
                    self->tapCrop(*group);
            });
        tile->setObjectName(QStringLiteral("cropResult_") + group->crop().cropId);
        m_results->addWidget(tile);
    }
    if (m_candidates.empty()) {
        // A copy, so that the button adds the name it was made for and does not read m_query at
        // the click.
        const QString query = m_query;
        auto* addNew = tonalButton(QString(), area, QStringLiteral("add_circle"));
        addNew->setObjectName(QStringLiteral("addNewPlantButton"));
        // A long name is cut short on the button (it stays one line) and whole in its tooltip.
        const QString whole = t.plantsPlotQuickAddNewPlant(m_query);
        addNew->setText(
            t.plantsPlotQuickAddNewPlant(addNew->fontMetrics().elidedText(m_query, Qt::ElideRight, 200)));
        addNew->setToolTip(whole);
        connect(addNew, &QPushButton::clicked, this, [self, query] {
            if (self)
                self->addNewInline(query);
        });
        m_results->addWidget(addNew);
    }
    if (!m_candidates.empty()) {
        // The question wraps on its own line; the button keeps a short label that fits.
        auto* question =
            typeLabel(t.plantsPlotQuickAddNotFound(), TypeRole::bodySmall, s.onSurfaceVariant, area);
        question->setObjectName(QStringLiteral("quickAddNotFound"));
        question->setContentsMargins(spacing::s, spacing::s, spacing::s, 0);
        m_results->addWidget(question);
    }
    // Both labels lead to the same callback. With no candidates the button above already offers a
    // new plant, so this one names the full form instead.
    auto* more = textButton(m_candidates.empty() ? t.plantsMoreOptionsFullForm() : t.plantsAddNewPlant(),
                            area, QStringLiteral("tune"));
    more->setObjectName(QStringLiteral("moreOptionsButton"));
    connect(more, &QPushButton::clicked, this, [self] {
        if (self && self->m_moreOptions)
            self->m_moreOptions();
    });
    m_results->addWidget(more);
    m_results->addStretch(1);
}

// Rebuilds all chips instead of removing one, because each chip holds its index in m_added. After
// the first of three is undone, the old entries 1 and 2 are 0 and 1, and chips left from before
// would undo the wrong planting.
void CatalogQuickAddDialog::showChips() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_chipFlow->clear();
    QPointer<CatalogQuickAddDialog> self(this);
    for (std::size_t i = 0; i < m_added.size(); ++i) {
        auto* chip = outlinedButton(m_added[i].second, m_chips, QStringLiteral("close"));
        chip->setObjectName(QStringLiteral("addedChip"));
        setCompact(chip);
        connect(chip, &QPushButton::clicked, this, [self, i] {
            if (self)
                self->undo(i);
        });
        m_chipFlow->addWidget(chip);
    }
    // The first parent is the scroll area's viewport and the second the scroll area itself. Hiding
    // that one gives its space back while nothing has been added.
    m_chips->parentWidget()->parentWidget()->setVisible(!m_added.empty());
    m_done->setText(m_added.empty() ? t.plantsDone()
                                    : t.plantsPlotQuickAddDoneCount(static_cast<int>(m_added.size())));
}

// m_busy is what the starting methods test; the disabled controls only show it. Each path that
// sets it has to clear it again on success, on failure and on a declined rotation question, or the
// dialog would accept no further addition and Done would stay disabled.
void CatalogQuickAddDialog::setBusy(bool busy) {
    m_busy = busy;
    m_done->setEnabled(!busy);
    m_form->setBusy(busy);
}

bool CatalogQuickAddDialog::formShown() const {
    return m_pages->currentWidget() == m_form;
}

void CatalogQuickAddDialog::openForm(const QString& cropName, std::vector<CatalogEntry> named,
                                     bool offerVariety,
                                     std::function<void(const QuickAddChoice&)> confirmed) {
    // One form serves a catalogue crop, a matched crop outside the groups and a new crop. They
    // differ in this callback and in whether a variety is offered, so it is replaced each time the
    // form opens.
    m_confirmForm = std::move(confirmed);
    m_form->start(cropName, std::move(named), offerVariety);
    m_pages->setCurrentWidget(m_form);
    // The form's own buttons add or go back; Done returns with the search.
    m_done->hide();
}

void CatalogQuickAddDialog::showSearch() {
    // Dropping the callback makes a later confirmForm do nothing until a form is opened again.
    m_confirmForm = nullptr;
    m_pages->setCurrentIndex(0);
    m_done->show();
    m_search->setFocus();
}

void CatalogQuickAddDialog::confirmForm() {
    // confirmForm is public as well as a slot, so it checks for itself that no write is running
    // and that a form is open.
    if (m_busy || !formShown() || !m_confirmForm)
        return;
    m_confirmForm(m_form->choice());
}

// Splits the group into its named varieties, which the form offers, and one entry that stands for
// the crop without a chosen variety. The callback holds its own copy of that entry, so it does not
// depend on the group.
void CatalogQuickAddDialog::tapCrop(const CatalogCropGroup& group) {
    if (m_busy)
        return;
    std::vector<CatalogEntry> named;
    for (const CatalogEntry& entry : group.entries)
        if (!entry.varietyName.isEmpty())
            named.push_back(entry);
    CatalogEntry any = group.unspecifiedEntry();
    if (!any.varietyName.isEmpty()) {
        // The crop has no entry without a variety: the planting gets the crop's default one.
        any.varietyId.clear();
        any.varietyName.clear();
    }
    // choice.variety is an index into the form's named list: 1 takes its second entry, and no
    // value takes the entry without a variety.
    openForm(group.crop().cropName, std::move(named), true, [this, any](const QuickAddChoice& choice) {
        add(choice.variety ? m_form->named()[*choice.variety] : any, choice);
    });
}

// Entry point for plantings of a crop that already exists. It asks about rotation for the crop's
// family in this plot, and writes only after a yes.
void CatalogQuickAddDialog::add(const CatalogEntry& entry, const QuickAddChoice& choice) {
    if (m_busy)
        return;
    // One addition at a time, from the rotation question to the stored planting.
    setBusy(true);
    confirmRotationAssignment(this, *m_container.read(faceProvider<PlotsApi>()), entry.family, {m_plotId},
                              [this, entry, choice](bool assign) {
                                  // A refusal stores nothing and leaves the form open with its
                                  // callback, so the choice can be changed and confirmed again.
                                  if (!assign)
                                      return setBusy(false);
                                  writeAddition(entry, choice);
                              });
}

// Stores the planting, then hands it to recordAddition. On failure the form stays open, because
// only recordAddition goes back to the search, and the user can try again.
void CatalogQuickAddDialog::writeAddition(const CatalogEntry& entry, const QuickAddChoice& choice) {
    whenAnswered(
        this,
        m_container.read(faceProvider<PlotsApi>())
            ->quickAdd(m_plotId, entry, choice.newVariety, choice.quantity),
        [this, entry, choice](const QuickAddOutcome& stored) {
            setBusy(false);
            // The chip's text starts with the quantity. Quantity 3 of "Tomato" with the new
            // variety "Roma" gives "3 Tomato — Roma"; without a new variety the entry's own label
            // follows the number.
            const QString label =
                QString::number(choice.quantity) + u' ' +
                (choice.newVariety ? entry.cropName + QStringLiteral(" \u2014 ") + *choice.newVariety
                                   : entry.label());
            recordAddition(stored.addition, label, choice, stored.savedRows);
            if (stored.note)
                PlotPresenter::current().showNote(this, *stored.note, 8000);
        },
        [this](const Failure& failure) {
            setBusy(false);
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
        });
}

// Common end of both kinds of addition: it makes the chip, returns to the search and then writes
// the row if one was chosen. The row goes through PlanningApi as a second write, because it needs
// the id of the planting just stored.
void CatalogQuickAddDialog::recordAddition(const QuickAddition& addition, const QString& label,
                                           const QuickAddChoice& choice, const QStringList& savedRows) {
    m_added.push_back({addition, label});
    showChips();
    // Rows reported by the store take precedence over those the form holds. A new crop passes an
    // empty list here, so it uses the form's rows.
    const QStringList saved = savedRows.isEmpty() ? m_form->savedRows() : savedRows;
    showSearch();
    if (!choice.row)
        return;
    // The planting is stored; a row that failed to be written is said and the planting stays.
    whenAnswered(this,
                 m_container.read(faceProvider<PlanningApi>())
                     ->setPlantingRows(addition.plantingId, {}, choice.quantity, choice.row, m_plotId, saved),
                 [](const Result<void>& stored) {
                     if (!stored)
                         showSnackBarNow(SnackBarMessenger::root(), writeFailedText(stored.failure()));
                 });
}

// Starts a new crop from the typed name: it asks for the details, then looks for an existing crop
// that plausibly matches before anything is written.
void CatalogQuickAddDialog::addNewInline(const QString& name) {
    const QString typed = name.trimmed();
    if (typed.isEmpty() || m_busy)
        return;
    QPointer<CatalogQuickAddDialog> self(this);
    const auto answer = PlotPresenter::current().askNewCrop(this, typed);
    // The question returns its answer directly, and the dialog may be gone by then, so self is
    // tested before any member is used.
    if (!answer || !self)
        return;
    setBusy(true);
    whenAnswered(
        this, m_container.read(faceProvider<PlotsApi>())->plausibleCrop(answer->name),
        [this, answer = *answer](const PlausibleCropMatch& found) {
            // Has to be cleared before addNewCrop, which may call tapCrop, and that returns at
            // once while m_busy is set.
            setBusy(false);
            addNewCrop(answer, found.crop, found.defaultVarietyId);
        },
        [this](const Failure& failure) {
            setBusy(false);
            showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure));
        });
}

// Offers a matching crop first, with three answers: none stops here, yes continues with the
// existing crop, and no falls through to the form for a new one.
void CatalogQuickAddDialog::addNewCrop(const NewCropQuestionAnswer& answer, const std::optional<Crop>& match,
                                       const std::optional<QString>& matchDefaultVariety) {
    QPointer<CatalogQuickAddDialog> self(this);
    if (match) {
        const auto useExisting = PlotPresenter::current().askCropDuplicate(this, answer.name, *match);
        if (!useExisting || !self)
            return;
        if (*useExisting) {
            // A crop that is among the groups goes through tapCrop, so its varieties are offered.
            // The entry below is built by hand for a match that is not in the list.
            const auto group = std::find_if(m_groups.begin(), m_groups.end(), [&](const CatalogCropGroup& g) {
                return g.crop().cropId == match->id;
            });
            if (group != m_groups.end())
                return tapCrop(*group);
            CatalogEntry entry;
            entry.cropId = match->id;
            entry.cropName = match->name;
            entry.latinName = match->latinName.value_or(QString());
            entry.perennial = match->isPerennial;
            entry.alsoKnownAs = match->alsoKnownAs.value_or(QString());
            entry.family = match->rotationFamily;
            // Without a default variety the service makes it.
            if (matchDefaultVariety)
                entry.varietyId = *matchDefaultVariety;
            openForm(entry.cropName, {}, false,
                     [this, entry](const QuickAddChoice& choice) { add(entry, choice); });
            return;
        }
    }
    // Nothing is stored yet: the crop and its planting are written together when the form is
    // confirmed, so cancelling the form leaves no crop behind.
    openForm(answer.name.trimmed(), {}, false,
             [this, answer](const QuickAddChoice& choice) { writeNewCrop(answer, choice); });
}

// Goes to the store without the rotation question that add asks. The answer supplies the crop's
// details, while the form supplies the quantity here and the row in recordAddition.
void CatalogQuickAddDialog::writeNewCrop(const NewCropQuestionAnswer& answer, const QuickAddChoice& choice) {
    if (m_busy)
        return;
    setBusy(true);
    whenAnswered(
        this,
        m_container.read(faceProvider<PlotsApi>())
            ->quickAddNewCrop(m_plotId, answer.name, answer.latinName, answer.use, answer.perennial,
                              choice.quantity),
        [this, choice, label = QString::number(choice.quantity) + u' ' + answer.name.trimmed()](
            const QuickAddition& addition) {
            setBusy(false);
            recordAddition(addition, label, choice, {});
        },
        [this](const Failure& failure) {
            setBusy(false);
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
        });
}

// Takes back one stored addition. The chip goes only after the store has confirmed, so a failed
// undo leaves it in place to be tried again.
void CatalogQuickAddDialog::undo(std::size_t index) {
    if (index >= m_added.size() || m_busy)
        return;
    setBusy(true);
    // Copied out of m_added so that the request and its callback do not depend on the element
    // staying where it is.
    const QuickAddition addition = m_added[index].first;
    whenAnswered(
        this, m_container.read(faceProvider<PlotsApi>())->undoQuickAdd(addition),
        [this, id = addition.plantingId] {
            setBusy(false);
            // Matched by planting id and not by index, so the right entry goes whatever its
            // position is when the answer arrives.
            std::erase_if(m_added, [&](const auto& added) { return added.first.plantingId == id; });
            showChips();
        },
        [this](const Failure& failure) {
            setBusy(false);
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
        });
}

void openCatalogQuickAdd(QWidget* from, ProviderContainer& container, const QString& plotId,
                         std::function<void()> closed) {
    whenAnswered(
        from, container.read(faceProvider<PlotsApi>())->quickAddEntries(),
        [from, &container, plotId, closed](std::vector<CatalogEntry> entries) {
            QPointer<QWidget> alive(from);
            // The callback is made before the dialog it has to close exists, so it captures this
            // pointer by reference. The pointer is set after construction and before exec, and the
            // local outlives the callback because exec blocks until the dialog closes.
            CatalogQuickAddDialog* shown = nullptr;
            CatalogQuickAddDialog dialog(
                std::move(entries), plotId, container,
                [&shown, alive, &container, plotId] {
                    // The dialog is told to close before the full form is pushed, so the new page
                    // is not left behind it.
                    if (shown)
                        shown->reject();
                    if (alive)
                        pushPage(alive, new AddPlantScreen({.initialPlotIds = {plotId}}, &container));
                },
                from->window());
            shown = &dialog;
            dialog.exec();
            // The caller's widget may have been destroyed while the dialog was open, so closed
            // runs only if it still exists.
            if (alive && closed)
                closed();
        },
        [closed](const Failure& failure) {
            showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure));
            if (closed)
                closed();
        });
}

} // namespace vd
