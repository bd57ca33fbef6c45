/*
 * Lists planned perennials as cards that open the variety, remove the plan or record a planting.
 * Each list from the plans stream is drawn at once; loadWindows then asks for the planting windows
 * of those plans and draws the cards a second time when the answer comes. Cards are not edited in
 * place: showPlans rebuilds them from m_plans and m_windows. Removing a plan only sends the
 * request and leaves m_plans alone, so the card goes when the stream delivers a new list.
 */
#include "features/planning/perennial_plans_screen.h"
#include "l10n/app_localizations.h"

#include "data/helpers/friendly_error.h"
#include "data/services/planning/public/planning_api.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "data/services/tasks/public/succession_sowing.h"
#include "features/home/home_tab_pages.h"
#include "features/planning/tap_area.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/error_box.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/rounded_box.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {
// Page indexes in m_states; the constructor must add the pages in this order.
enum PerennialPage { perennialLoading, perennialEmpty, perennialList, perennialError };
} // namespace

PerennialPlansScreen::PerennialPlansScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().planningPerennialPlans(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("perennialPlansScreen"));
    const auto& s = activeColorScheme();
    // With no container, given or current, m_planning stays null and the screen ends on the error
    // page without listening. The region is read once here, so the titles keep using it for as
    // long as the screen lives.
    if (m_container) {
        m_planning = m_container->read(faceProvider<PlanningApi>());
        m_region = m_container->read(nameRegionProvider);
    }
    auto* outer = new QWidget(this);
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    // Sits above the stack, so a failed removal is reported while the cards stay visible. A failed
    // read takes the error page instead.
    m_writeError = new ErrorBox(outer);
    outerLayout->addWidget(m_writeError);
    m_states = new QStackedWidget(outer);
    outerLayout->addWidget(m_states, 1);
    auto* loading = new QWidget(m_states);
    (new QVBoxLayout(loading))->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);

    auto* empty = new QWidget(m_states);
    empty->setObjectName(QStringLiteral("perennialEmpty"));
    auto* el = new QVBoxLayout(empty);
    el->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    el->setSpacing(spacing::m);
    el->addStretch(1);
    el->addWidget(Icons::label(QStringLiteral("park"), 64, s.outlineVariant, empty), 0, Qt::AlignHCenter);
    auto* title = typeLabel(t.planningNoPerennialPlansYet(), TypeRole::titleLarge, s.onSurface, empty);
    title->setAlignment(Qt::AlignCenter);
    el->addWidget(title);
    auto* text = typeLabel(t.planningBrowseCatalogClickPlan(), TypeRole::bodyMedium, s.outline, empty);
    text->setAlignment(Qt::AlignCenter);
    el->addWidget(text);
    el->addStretch(2);
    m_states->addWidget(empty);

    auto* listHost = new QWidget(m_states);
    auto* hl = new QVBoxLayout(listHost);
    hl->setContentsMargins(0, 0, 0, 0);
    // Hands back the inner layout through m_column, which showPlans fills, so this has to run
    // before the stream is listened to.
    hl->addWidget(makeScrollingColumn(listHost, m_column,
                                      QMargins(spacing::m, spacing::m, spacing::m, spacing::m), 10, 720));
    m_states->addWidget(listHost);
    m_errorPage = new QWidget(m_states);
    m_states->addWidget(m_errorPage);
    setBody(outer);

    // Placed after the pages are built because showError needs them. No stream exists at this
    // point, so the error page comes without Retry.
    if (!m_planning) {
        showError(t.planningSomethingWentWrongPlease());
        return;
    }
    m_stream = m_planning->watchPerennialPlans();
    // Both callbacks check this weak pointer, so an answer that outlives the screen is ignored.
    QPointer<PerennialPlansScreen> self(this);
    m_stream->listen(
        [self](const std::vector<PerennialPlanEntry>& plans) {
            if (!self)
                return;
            // The order matters: the list is stored, drawn with the windows known so far, and only
            // then are new windows requested. Cards appear without waiting, and a variety seen
            // before keeps its window line meanwhile.
            self->m_plans = plans;
            self->showPlans();
            self->loadWindows();
        },
        [self](std::exception_ptr error) {
            if (self)
                self->showError(friendlyError(error));
        });
}

PerennialPlansScreen::~PerennialPlansScreen() = default;

void PerennialPlansScreen::showError(const QString& text) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // The page is rebuilt for each failure. The old layout must go before a new one can be
    // installed, and since it does not own the label and button, these are deleted on their own.
    delete m_errorPage->layout();
    qDeleteAll(m_errorPage->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    auto* l = new QVBoxLayout(m_errorPage);
    l->addStretch(1);
    auto* label = typeLabel(text, TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant, m_errorPage);
    label->setObjectName(QStringLiteral("perennialError"));
    label->setAlignment(Qt::AlignCenter);
    l->addWidget(label);
    if (m_stream) {
        auto* retry = outlinedButton(t.planningRetry(), m_errorPage, QStringLiteral("refresh"));
        retry->setObjectName(QStringLiteral("perennialRetry"));
        connect(retry, &QPushButton::clicked, this, [this] { m_stream->refresh(); });
        l->addWidget(retry, 0, Qt::AlignHCenter);
    }
    l->addStretch(1);
    m_states->setCurrentIndex(perennialError);
}

void PerennialPlansScreen::loadWindows() {
    // An empty list sends no request, and windowsReady is not emitted for it.
    if (!m_plans || m_plans->empty())
        return;
    // Numbers the requests so that only the latest answer counts. If two lists arrive quickly,
    // runs 1 and 2 are under way; the answer to run 1 finds m_windowRun at 2 and is dropped, even
    // if it comes in last.
    const int run = ++m_windowRun;
    QPointer<PerennialPlansScreen> self(this);
    whenAnswered(this, m_planning->perennialWindowLabels(*m_plans),
                 [self, run](Result<std::map<QString, QString>> a) {
                     if (!self || run != self->m_windowRun)
                         return;
                     // Without windows the cards simply leave the line out.
                     self->m_windows = a.ok() ? a.value() : std::map<QString, QString>();
                     // Set after a failure too: it says that the request was answered, not that
                     // there are windows. windowsReady likewise follows both outcomes, after the
                     // cards are redrawn.
                     self->m_windowsLoaded = true;
                     self->showPlans();
                     Q_EMIT self->windowsReady();
                 });
}

void PerennialPlansScreen::showPlans() {
    // No list has arrived yet, so the loading page stays. A list without plans goes to the empty
    // page below.
    if (!m_plans)
        return;
    if (m_plans->empty()) {
        m_cards = 0;
        m_states->setCurrentIndex(perennialEmpty);
        return;
    }
    // Empties the column item by item. takeAt gives up ownership of each item, including the
    // closing stretch, which has no widget.
    while (auto* item = m_column->takeAt(0)) {
        if (auto* w = item->widget()) {
            // Out of the tree at once (a search finds only what shows), deleted once idle.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    QWidget* content = m_column->parentWidget();
    m_cards = 0;
    for (const auto& entry : *m_plans) {
        m_column->addWidget(card(entry, content));
        ++m_cards;
    }
    // Takes up the space under the last card, so a few cards stay at the top and are not spread
    // out.
    m_column->addStretch(1);
    m_states->setCurrentIndex(perennialList);
}

void PerennialPlansScreen::remove(const QString& planId) {
    // Drops the message of an earlier failed removal before the new attempt.
    m_writeError->setError(std::nullopt);
    whenAnswered(
        this, m_planning->removePerennialPlan(planId), [] {},
        [this](const Failure& failure) {
            m_writeError->setError(
                AppLocalizations::ofOrTemplate().planningCouldntRemovePlanFailure(friendlyError(failure)));
        });
}

QWidget* PerennialPlansScreen::card(const PerennialPlanEntry& entry, QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* card = new RoundedBox(s.surfaceContainer, radius::medium, parent);
    card->setObjectName(QStringLiteral("perennialCard_") + entry.plan.id);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    row->setSpacing(spacing::m);
    // The click handlers run long after this method, while entry refers into m_plans, which the
    // next list replaces. They therefore capture copies of the crop, the variety and, further
    // down, the plan's id.
    const Crop crop = entry.crop;
    const Variety variety = entry.variety;
    // The part of the card that opens the variety's page.
    auto* tap = new TapArea(HomeTabPages::varietyPage() ? std::function<void()>([this, crop, variety] {
                                if (Page* page = HomeTabPages::varietyPage()(crop, variety))
                                    HomeTabPages::pushFrom(this, page);
                            })
                                                        : std::function<void()>(),
                            card);
    auto* lines = new QVBoxLayout(tap);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(spacing::xs);
    // An empty region is passed on as no region at all, not as a region with an empty name.
    QString title =
        cropDisplayName(crop.name, m_region.isEmpty() ? std::nullopt : std::optional<QString>(m_region));
    // A default variety adds nothing to the title. A crop shown as "Apple" with the variety "Gala"
    // reads "Apple — Gala", while its default variety reads just "Apple".
    if (!variety.isDefault)
        title += QStringLiteral(" — ") + variety.name;
    auto* titleLabel = typeLabel(title, TypeRole::titleMedium, s.onSurface, tap);
    titleLabel->setObjectName(QStringLiteral("perennialTitle"));
    lines->addWidget(titleLabel);
    // Zone and pollination note are each left out when unset or blank. Joining puts the separator
    // only between two facts, so a single one stands without it, and with none the line is
    // dropped.
    QStringList facts;
    if (variety.hardinessZoneMin && !variety.hardinessZoneMin->trimmed().isEmpty())
        facts << t.planningHardinessZone(variety.hardinessZoneMin->trimmed());
    if (variety.pollinationNote && !variety.pollinationNote->trimmed().isEmpty())
        facts << variety.pollinationNote->trimmed();
    if (!facts.isEmpty()) {
        auto* f = typeLabel(facts.join(QStringLiteral("  ·  ")), TypeRole::bodySmall, s.outline, tap);
        f->setObjectName(QStringLiteral("perennialFacts"));
        lines->addWidget(f);
    }
    // Windows are keyed by variety, so two plans for the same variety show the same text. Nothing
    // is found before the first answer, after a failed one, or for a variety the answer leaves
    // out.
    if (const auto it = m_windows.find(variety.id); it != m_windows.end()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(spacing::xs);
        line->addWidget(Icons::label(QStringLiteral("calendar_month"), 16, s.primary, tap));
        auto* w = typeLabel(t.planningBestPlanted(it->second), TypeRole::bodyMedium, s.primary, tap, true);
        w->setObjectName(QStringLiteral("perennialWindow"));
        line->addWidget(w, 1);
        lines->addLayout(line);
    }
    // Trimming is only used to detect a blank note; the text is shown as it was stored.
    if (entry.plan.note && !entry.plan.note->trimmed().isEmpty()) {
        auto* n = typeLabel(*entry.plan.note, TypeRole::bodySmall, s.outline, tap);
        // Starts from the label's own font, so only the slant changes and the size of the type
        // role is kept.
        QFont f = n->font();
        f.setItalic(true);
        n->setFont(f);
        lines->addWidget(n);
    }
    row->addWidget(tap, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(spacing::xs);
    const QString planId = entry.plan.id;
    auto* removeButton = textButton(t.planningRemove(), card);
    removeButton->setObjectName(QStringLiteral("perennialRemove"));
    connect(removeButton, &QPushButton::clicked, this, [this, planId] { remove(planId); });
    buttons->addWidget(removeButton);
    // The button exists only when a planting page is registered; otherwise the card offers removal
    // alone.
    if (HomeTabPages::addSuccessionPlanting()) {
        auto* planted = filledButton(t.planningIPlanted(), card, QStringLiteral("yard"));
        planted->setObjectName(QStringLiteral("perennialPlanted"));
        // The callback given to the planting page may run after this screen is gone, so it holds
        // the screen weakly.
        QPointer<PerennialPlansScreen> self(this);
        connect(planted, &QPushButton::clicked, this, [this, self, crop, variety, planId] {
            const auto& factory = HomeTabPages::addSuccessionPlanting();
            if (!factory)
                return;
            // Once a planting is saved the plan is done; leaving without saving keeps it.
            Page* page = factory(SuccessionSowing{.crop = crop, .variety = variety, .plotIds = {}},
                                 m_container, [self, planId] {
                                     // Takes the same path as the Remove button, so a failure here
                                     // shows up in this screen's error box as well.
                                     if (self)
                                         self->remove(planId);
                                 });
            // The factory may return no page; the plan then stays as it is.
            if (page)
                HomeTabPages::pushFrom(this, page);
        });
        buttons->addWidget(planted);
    }
    buttons->addStretch(1);
    row->addLayout(buttons);
    return card;
}

} // namespace vd
