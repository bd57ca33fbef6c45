/*
 * Lists the crops of the catalogue with a search box and lets the user remove a crop, merge
 * duplicates or update the catalogue. reload() fetches the rows into m_rows, and showRows()
 * rebuilds the tiles from them and m_query, so a search does not ask the service again. The three
 * writing actions are coroutines that wait for the service, show its answer as a message or snack
 * bar and call reload() after a change. After each wait they check that the screen still exists.
 * The end of the file registers the screen with the home tab pages.
 */
#include "features/settings/crops/manage_crops_screen.h"

#include "data/services/plant_names/public/regional_crop_names.h"
#include "features/home/home_tab_pages.h"
#include "features/settings/crops/common_name_generator_screen.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/catalogue/variety_detail_tile.h"
#include "shared/confirm_async.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/open_link.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/settings_rows.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroFuture>
#include <QFrame>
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

namespace {
const AppLocalizations& cropTexts() {
    return AppLocalizations::ofOrTemplate();
}
} // namespace

// Looks for the trimmed query, ignoring case, anywhere in the crop's name or its alternative name:
// " Tom" becomes "tom" and finds "Tomato". An empty query keeps all rows in their order. The
// result points into rows, so it must not outlive that vector or a change to it.
std::vector<const CropAdminRow*> ManageCropsScreen::matching(const std::vector<CropAdminRow>& rows,
                                                             const QString& query) {
    const QString needle = query.trimmed().toLower();
    std::vector<const CropAdminRow*> kept;
    for (const CropAdminRow& row : rows) {
        const bool hit = needle.isEmpty() || row.crop.name.toLower().contains(needle) ||
                         (row.crop.alsoKnownAs && row.crop.alsoKnownAs->toLower().contains(needle));
        if (hit)
            kept.push_back(&row);
    }
    return kept;
}

// Pairs each count with the text method for its line, so a new kind of change needs one more
// entry. With 3 crops and 12 varieties added and the other counts at 0, the result is two lines,
// an empty line and the note; with all counts at 0 it is the note alone.
QString ManageCropsScreen::updatePreviewText(const CatalogUpdateResult& p) {
    const auto& t = cropTexts();
    QStringList lines;
    const std::pair<int, QString (AppLocalizations::*)(int) const> counted[] = {
        {p.cropsAdded, &AppLocalizations::manageCropsLineCrops},
        {p.varietiesAdded, &AppLocalizations::manageCropsLineVarieties},
        {p.varietiesEnriched, &AppLocalizations::manageCropsLineEnriched},
        {p.categoriesRealigned, &AppLocalizations::manageCropsLineCategories},
        {p.cropRenames, &AppLocalizations::manageCropsLineRenamed},
        {p.varietiesPruned, &AppLocalizations::manageCropsLinePruned},
        {p.presetCropsDeduped, &AppLocalizations::manageCropsLineDeduped},
        {p.akaEnriched, &AppLocalizations::manageCropsLineAka},
    };
    for (const auto& [count, line] : counted)
        if (count > 0)
            lines << (t.*line)(count);
    const QString note = t.manageCropsUpdateNote();
    return lines.isEmpty() ? note : lines.join(u'\n') + QStringLiteral("\n\n") + note;
}

// The parts are appended without a separator, so each translated part has to bring its own; the
// full stop comes after the last one. Steps that failed follow as a further sentence.
QString ManageCropsScreen::appliedText(const CatalogUpdateResult& a) {
    const auto& t = cropTexts();
    QString text = t.settingsAppliedCropsAndVarieties(a.cropsAdded, a.varietiesAdded);
    const std::pair<int, QString (AppLocalizations::*)(int) const> parts[] = {
        {a.varietiesEnriched, &AppLocalizations::manageCropsAppliedEnriched},
        {a.categoriesRealigned, &AppLocalizations::manageCropsAppliedRecategorized},
        {a.cropRenames, &AppLocalizations::manageCropsAppliedRenamed},
        {a.varietiesPruned, &AppLocalizations::manageCropsAppliedPruned},
        {a.presetCropsDeduped, &AppLocalizations::manageCropsAppliedMerged},
    };
    for (const auto& [count, part] : parts)
        if (count > 0)
            text += (t.*part)(count);
    text += u'.';
    if (!a.failedSteps.isEmpty())
        text += u' ' + t.manageCropsStepsFailed(a.failedSteps.join(QStringLiteral(", ")));
    return text;
}

ManageCropsScreen::ManageCropsScreen(ProviderContainer* container, QWidget* parent)
    : Page(cropTexts().manageCropsTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("manageCropsScreen"));
    const auto& t = cropTexts();
    const auto& s = activeColorScheme();
    if (m_ref.hasContainer())
        m_catalogue = m_ref.read(faceProvider<CatalogueApi>());

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, 0);
    column->setSpacing(spacing::s);
    QLabel* intro = plainTextLabel(t.manageCropsIntro(), TypeRole::bodySmall, s.onSurfaceVariant, body,
                                   QStringLiteral("manageCropsIntro"));
    intro->setWordWrap(true);
    column->addWidget(intro);
    m_update = outlinedButton(t.manageCropsUpdate(), body, QStringLiteral("sync"));
    m_update->setObjectName(QStringLiteral("updateCatalogButton"));
    m_merge = outlinedButton(t.manageCropsMerge(), body, QStringLiteral("merge_type"));
    m_merge->setObjectName(QStringLiteral("mergeDuplicatesButton"));
    m_fillIn = outlinedButton(t.cropNamesFillIn(), body, QStringLiteral("spellcheck"));
    m_fillIn->setObjectName(QStringLiteral("fillInNamesButton"));
    for (QPushButton* button : {m_update, m_merge, m_fillIn})
        column->addWidget(button);
    connect(m_update, &QPushButton::clicked, this, [this] { updateCatalogue(); });
    connect(m_merge, &QPushButton::clicked, this, [this] { mergeDuplicates(); });
    // Coming back from the names does not reload the list.
    connect(m_fillIn, &QPushButton::clicked, this, [this] {
        if (Navigator* nav = navigator())
            nav->push(new CommonNameGeneratorScreen(m_ref.containerOrNull()));
    });

    m_message = plainTextLabel({}, TypeRole::bodyMedium, s.error, body, QStringLiteral("manageCropsMessage"));
    m_message->setWordWrap(true);
    m_message->hide();
    column->addWidget(m_message);

    m_search = new QLineEdit(body);
    m_search->setObjectName(QStringLiteral("cropSearch"));
    m_search->setPlaceholderText(t.manageCropsSearchHint());
    m_search->setClearButtonEnabled(true);
    m_search->addAction(Icons::icon(QStringLiteral("search"), 20, s.outline), QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(40);
    column->addWidget(m_search);
    // Text typed before the first load is kept in m_query although showRows() returns early, and
    // it filters the rows when they arrive.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_query = text;
        showRows();
    });
    column->addWidget(settingsDivider(body));

    // Page 0 is the progress ring and page 1 the list. showRows() switches to page 1 and nothing
    // switches back, so a later reload keeps the old rows in view until the new ones are there.
    m_stack = new QStackedWidget(body);
    auto* waiting = new QWidget(m_stack);
    auto* waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->addWidget(new ProgressRing(waiting), 0, Qt::AlignCenter);
    m_stack->addWidget(waiting);
    QScrollArea* scroll = makeScrollingColumn(m_stack, m_list, QMargins(0, 0, 0, spacing::l), 0, 900);
    scroll->setObjectName(QStringLiteral("cropList"));
    m_stack->addWidget(scroll);
    column->addWidget(m_stack, 1);
    setBody(body);
    reload();
}

// An empty region is passed on as nullopt, so cropDisplayName() gets no region instead of an empty
// one. Without a container the region is empty as well.
QString ManageCropsScreen::displayName(const Crop& crop) const {
    QString region;
    if (m_ref.hasContainer())
        region = m_ref.containerOrNull()->read(nameRegionProvider);
    return cropDisplayName(crop.name, region.isEmpty() ? std::nullopt : std::optional<QString>(region));
}

void ManageCropsScreen::showMessage(const QString& text) {
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

// The remove buttons are found by object name because showRows() replaces them; the name must
// match the one given in cropTile(). Tiles built while busy, for example by a search, read m_busy
// themselves.
void ManageCropsScreen::setBusy(bool busy) {
    m_busy = busy;
    m_update->setEnabled(!busy);
    m_merge->setEnabled(!busy);
    m_fillIn->setEnabled(!busy);
    for (auto* remove : findChildren<QToolButton*>(QStringLiteral("removeCropButton")))
        remove->setEnabled(!busy);
}

// Fetches the rows without blocking. Each call takes a new number from m_loads, and only the
// answer to the latest call is used: if a second reload starts before the first is answered, load
// 1 no longer equals m_loads at 2 and is dropped, so an older list cannot replace a newer one.
void ManageCropsScreen::reload() {
    if (!m_catalogue)
        return;
    const int load = ++m_loads;
    QPointer<ManageCropsScreen> self(this);
    auto listing = m_catalogue->cropRows();
    listing.then(this, [self, load](const Result<std::vector<CropAdminRow>>& rows) {
        if (!self || load != self->m_loads)
            return;
        if (!rows) {
            // The rows already shown stay; a first load that failed says why.
            if (!self->m_rows)
                self->showMessage(readFailedText(rows.failure()));
            return;
        }
        self->m_rows = rows.value();
        self->showRows();
    });
}

// Rebuilds the whole list from m_rows and m_query. Open tiles stay open across a rebuild because
// their state is kept by crop id in m_expanded and not in the tiles.
void ManageCropsScreen::showRows() {
    if (!m_rows)
        return;
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    QWidget* holder = m_list->parentWidget();
    bool first = true;
    for (const CropAdminRow* row : matching(*m_rows, m_query)) {
        if (!first)
            m_list->addWidget(settingsDivider(holder));
        first = false;
        m_list->addWidget(cropTile(*row, holder));
    }
    m_list->addStretch(1);
    m_stack->setCurrentIndex(1);
}

// Builds one crop's tile: a header with title, counts and action, and below it the link and
// varieties that the arrow shows or hides. row lives in m_rows, which the next reload replaces, so
// the handlers copy what they need from it.
QWidget* ManageCropsScreen::cropTile(const CropAdminRow& row, QWidget* parent) {
    const auto& t = cropTexts();
    const auto& s = activeColorScheme();
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("cropTile_") + row.crop.id);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(tile);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(spacing::s, spacing::s, 0, spacing::s);
    auto* toggle = new QToolButton(header);
    toggle->setObjectName(QStringLiteral("cropExpand"));
    toggle->setAutoRaise(true);
    toggle->setCheckable(true);
    // Set before toggled is connected, so an open tile is restored without running the handler;
    // arrow() and more->setVisible() below give it the matching look.
    toggle->setChecked(m_expanded.contains(row.crop.id));
    const auto arrow = [toggle, &s] {
        toggle->setIcon(
            Icons::icon(toggle->isChecked() ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                        24, s.onSurfaceVariant));
    };
    arrow();
    line->addWidget(toggle, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    words->addWidget(plainTextLabel(displayName(row.crop), TypeRole::titleSmall, s.onSurface, header,
                                    QStringLiteral("cropTitle")));
    QString subtitle =
        row.crop.source == SourceKind::preset ? t.manageCropsSourceCatalog() : t.manageCropsSourceUser();
    subtitle += QStringLiteral(" · ") + t.manageCropsVarietyCount(row.varietyCount());
    if (row.plantingCount > 0)
        subtitle += QStringLiteral(" · ") + t.manageCropsInPlants(row.plantingCount);
    QLabel* sub = plainTextLabel(subtitle, TypeRole::bodySmall, s.onSurfaceVariant, header,
                                 QStringLiteral("cropSubtitle"));
    sub->setWordWrap(true);
    words->addWidget(sub);
    line->addLayout(words, 1);
    // A crop with plantings gets a lock with a tooltip in place of the remove button. The count
    // dates from the last load, so removeCrop() still handles a refusal by the service.
    if (row.plantingCount > 0) {
        QLabel* lock = Icons::label(QStringLiteral("lock"), 20, withAlpha(s.onSurface, 0.38), header);
        lock->setObjectName(QStringLiteral("cropLocked"));
        lock->setToolTip(t.manageCropsLocked());
        lock->setFixedSize(40, 40);
        lock->setAlignment(Qt::AlignCenter);
        line->addWidget(lock, 0, Qt::AlignVCenter);
    } else {
        QToolButton* remove = iconButton(QStringLiteral("delete_outline"), t.manageCropsRemoveTooltip(),
                                         QStringLiteral("removeCropButton"), header);
        remove->setEnabled(!m_busy);
        line->addWidget(remove, 0, Qt::AlignVCenter);
        connect(remove, &QToolButton::clicked, this, [this, row] { removeCrop(row); });
    }
    layout->addWidget(header);

    auto* more = new QWidget(tile);
    more->setObjectName(QStringLiteral("cropVarieties"));
    auto* moreLayout = new QVBoxLayout(more);
    moreLayout->setContentsMargins(spacing::xl + spacing::l, 0, spacing::s, spacing::s);
    moreLayout->setSpacing(spacing::xs);
    if (row.crop.growGuideUrl && !row.crop.growGuideUrl->isEmpty()) {
        auto* guide =
            textButton(row.crop.growGuideTitle.value_or(row.crop.name), more, QStringLiteral("open_in_new"));
        guide->setObjectName(QStringLiteral("growGuideLink"));
        setCompact(guide);
        const QString link = *row.crop.growGuideUrl;
        connect(guide, &QPushButton::clicked, this,
                [this, link] { openLinkAfterAsking(QPointer<QWidget>(this), link); });
        moreLayout->addWidget(guide, 0, startAlignment());
    }
    for (const Variety& variety : row.varieties)
        moreLayout->addWidget(new VarietyDetailTile(variety, false, false, {}, more));
    more->setVisible(toggle->isChecked());
    layout->addWidget(more);
    connect(toggle, &QToolButton::toggled, this, [this, id = row.crop.id, more, arrow](bool open) {
        if (open)
            m_expanded.insert(id);
        else
            m_expanded.remove(id);
        more->setVisible(open);
        arrow();
    });
    return tile;
}

// row is taken by value because the coroutine outlives the call: while the dialog is open or the
// delete runs, a reload can replace the tile and, with it, the handler's copy of the row.
QCoro::Task<> ManageCropsScreen::removeCrop(CropAdminRow row) {
    if (!m_catalogue)
        co_return;
    const auto& t = cropTexts();
    const QString name = displayName(row.crop);
    // The screen can be destroyed during a wait, and self then turns null, which a plain this
    // would not show. It has to be tested after each co_await before a member is touched.
    QPointer<ManageCropsScreen> self(this);
    auto asking = askToConfirm(this, t.manageCropsRemoveTitle(name), t.manageCropsRemoveBody(),
                               t.manageCropsRemove(), t.manageCropsCancel(), "removeCropDialog", "danger");
    const bool yes = co_await asking;
    if (!yes || !self)
        co_return;
    auto removing = m_catalogue->deleteCrop(row.crop.id);
    const Result<CropRemoval> removal = co_await removing;
    if (!self)
        co_return;
    if (!removal) {
        showMessage(writeFailedText(removal.failure()));
        co_return;
    }
    const CropRemoval& done = removal.value();
    // A successful answer can still say that the crop was kept because it is in use. Only the
    // first reason that fits is named: with 1 perennial plan and 3 seed packets it is the plans.
    // Plants are the reason given when both counts are 0.
    if (!done.removed) {
        const QString why = done.perennialPlans > 0 ? t.manageCropsInUsePlans()
                            : done.seedPackets > 0  ? t.manageCropsInUseSeeds()
                                                    : t.manageCropsInUsePlants();
        showSnackBarNow(SnackBarMessenger::root(), why);
        co_return;
    }
    showMessage({});
    showSnackBarNow(SnackBarMessenger::root(), t.manageCropsRemoved(name));
    reload();
}

QCoro::Task<> ManageCropsScreen::mergeDuplicates() {
    if (!m_catalogue || m_busy)
        co_return;
    const auto& t = cropTexts();
    QPointer<ManageCropsScreen> self(this);
    // Raised before the first wait, so a second click returns at the test above. It is lowered as
    // soon as the answer is in, ahead of the returns below, so no outcome leaves the buttons
    // disabled.
    setBusy(true);
    auto merging = m_catalogue->mergeDuplicateCrops();
    const Result<CatalogueChange> merged = co_await merging;
    if (!self)
        co_return;
    setBusy(false);
    if (!merged) {
        showMessage(writeFailedText(merged.failure()));
        co_return;
    }
    if (!merged.value().restorePointWritten) {
        showMessage(t.manageCropsNoRestorePoint());
        co_return;
    }
    showMessage({});
    const int count = merged.value().cropsMerged;
    showSnackBarNow(SnackBarMessenger::root(),
                    count == 0 ? t.manageCropsNoDuplicates() : t.manageCropsMerged(count));
    reload();
}

// Asks for a preview that counts what would change, shows it for confirmation and writes only
// after a yes. When nothing is pending it marks the catalogue as current and ends there without a
// question.
QCoro::Task<> ManageCropsScreen::updateCatalogue() {
    if (!m_catalogue || m_busy)
        co_return;
    const auto& t = cropTexts();
    QPointer<ManageCropsScreen> self(this);
    // The local shared_ptr keeps the service alive through the waits even if the screen and its
    // member go away.
    const std::shared_ptr<CatalogueApi> catalogue = m_catalogue;
    setBusy(true);
    auto previewing = catalogue->previewCatalogueUpdate();
    const Result<CatalogUpdateResult> preview = co_await previewing;
    if (!self)
        co_return;
    setBusy(false);
    if (!preview) {
        showMessage(readFailedText(preview.failure()));
        co_return;
    }
    if (preview.value().pendingTotal() == 0) {
        auto marking = catalogue->markCatalogueCurrent();
        const Result<bool> marked = co_await marking;
        if (!self)
            co_return;
        if (!marked)
            showMessage(writeFailedText(marked.failure()));
        else
            showSnackBarNow(SnackBarMessenger::root(), t.manageCropsUpToDate());
        co_return;
    }
    auto asking = askToConfirm(this, t.manageCropsUpdate(), updatePreviewText(preview.value()),
                               t.manageCropsUpdateAdd(), t.manageCropsCancel(), "updateCatalogDialog");
    const bool yes = co_await asking;
    if (!yes || !self)
        co_return;
    setBusy(true);
    // The write runs to its end even when the screen is closed meanwhile.
    auto applying = catalogue->applyCatalogueUpdate();
    const Result<CatalogueChange> applied = co_await applying;
    if (!self)
        co_return;
    setBusy(false);
    if (!applied) {
        showMessage(writeFailedText(applied.failure()));
        co_return;
    }
    if (!applied.value().restorePointWritten) {
        showMessage(t.manageCropsNoRestorePoint());
        co_return;
    }
    const CatalogUpdateResult& counts = applied.value().counts;
    // An update can succeed in part. Failed steps are named in the message line as well as in the
    // snack bar, and the list is reloaded either way because the other steps may have changed it.
    showMessage(counts.failedSteps.isEmpty()
                    ? QString()
                    : t.manageCropsStepsFailed(counts.failedSteps.join(QStringLiteral(", "))));
    showSnackBarNow(SnackBarMessenger::root(), appliedText(counts));
    reload();
}

namespace {
// The lambda runs during static initialisation and registers a factory for ShellPage::manageCrops;
// the screen itself is built only when that factory is called. mountPage() therefore has to work
// that early, in whatever order static objects of other files are set up. The constant exists only
// to trigger the call.
const bool kManageCropsMounted = [] {
    HomeTabPages::mountPage(ShellPage::manageCrops, [] { return new ManageCropsScreen(); });
    return true;
}();
} // namespace

} // namespace vd
