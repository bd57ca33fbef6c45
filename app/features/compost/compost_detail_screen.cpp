/*
 * Shows one compost bin and records work done on it. Listeners for the place's zone, the units,
 * the bins and this bin's events each copy what they receive into members and call showBin, which
 * redraws the page from those members, so the answers may come in any order. Writes go out through
 * CompostApi, and the page takes over their outcome only when a provider delivers new data. m_busy
 * holds back a second quick log while one is being written, and choose checks after each wait that
 * the screen still exists.
 */
#include "features/compost/compost_detail_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/helpers/units.h"
#include "data/services/compost/public/compost_api.h"
#include "features/compost/compost_labels.h"
#include "features/compost/compost_providers.h"
#include "features/compost/compost_temperature_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/confirm_async.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/place_zone_provider.h"
#include "shared/scrolling_column.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// Empties a layout before a rebuild. takeAt hands over an item and returns null once none is left,
// which ends the loop; deleting the item does not delete its widget, so that is done separately.
void clearCompostLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Hidden at once: a widget waiting for its deletion would still paint.
        if (QWidget* w = item->widget()) {
            w->hide();
            // The deletion has to be deferred: a chip's own click leads here through store and
            // rebuildQuickLogs, and deleting the chip at once would destroy it while it is still
            // emitting clicked.
            w->deleteLater();
        }
        delete item;
    }
}

// A figure over its label.
QWidget* compostMetric(const QString& label, const QString& value, const QColor& colour, const QString& name,
                       QWidget* parent) {
    const auto& s = activeColorScheme();
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* figure = typeLabel(value, TypeRole::titleMedium, colour, box, true);
    figure->setObjectName(name + QStringLiteral("Value"));
    QFont f = figure->font();
    f.setWeight(QFont::DemiBold);
    figure->setFont(f);
    column->addWidget(figure);
    column->addWidget(typeLabel(label, TypeRole::bodySmall, s.outline, box, true));
    return box;
}

// The ok case breaks out to the shared return, so a value outside the enumerators also gets the
// plain text colour.
QColor compostToneColour(CompostMetric::Tone tone) {
    const auto& s = activeColorScheme();
    switch (tone) {
    case CompostMetric::Tone::none:
        return s.outline;
    case CompostMetric::Tone::overdue:
        return s.error;
    case CompostMetric::Tone::ok:
        break;
    }
    return s.onSurface;
}

} // namespace

// Builds the widgets first and subscribes last, because the listeners write into the labels and
// layouts created here. The parameter has been moved into m_binId, so the body must read the
// member.
CompostDetailScreen::CompostDetailScreen(QString binId, ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().compostCompostBin(), parent)
    , m_binId(std::move(binId))
    , m_ref(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("compostDetailScreen"));
    const auto& s = activeColorScheme();
    m_menu = iconButton(QStringLiteral("more_vert"), t.compostMore(), QStringLiteral("compostBinMenu"), this);
    connect(m_menu, &QToolButton::clicked, this, &CompostDetailScreen::openMenu);
    m_menu->hide();
    addAction(m_menu);

    m_states = new QStackedWidget(this);
    auto* spinnerBox = new QWidget(m_states);
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->addStretch(1);
    spinnerColumn->addWidget(new ProgressRing(spinnerBox), 0, Qt::AlignHCenter);
    spinnerColumn->addStretch(2);
    // The order in which pages are added to m_states fixes the numbers showBin uses: 0 is the
    // spinner, 1 the bin.
    m_states->addWidget(spinnerBox);

    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(m_states, column, QMargins(12, 12, 12, 12), 12, 760);
    QWidget* content = scroll->widget();

    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("compostSummaryCard"));
    setSurfaceRole(card, SurfaceRole::container);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    cardColumn->setSpacing(spacing::xs);
    m_summaryTitle = typeLabel(QString(), TypeRole::titleMedium, s.onSurface, card);
    m_summaryTitle->setObjectName(QStringLiteral("compostSummaryTitle"));
    cardColumn->addWidget(m_summaryTitle);
    m_started = typeLabel(QString(), TypeRole::bodySmall, s.outline, card);
    m_started->setObjectName(QStringLiteral("compostStarted"));
    cardColumn->addWidget(m_started);
    m_freshness = new QWidget(card);
    m_freshness->setObjectName(QStringLiteral("compostFreshness"));
    m_freshnessRow = new FlowLayout(m_freshness, spacing::l, spacing::s);
    m_freshnessRow->setContentsMargins(0, spacing::m, 0, 0);
    cardColumn->addWidget(m_freshness);
    m_notes = typeLabel(QString(), TypeRole::bodyMedium, s.outline, card);
    m_notes->setObjectName(QStringLiteral("compostNotes"));
    m_notes->setWordWrap(true);
    QFont italic = m_notes->font();
    italic.setItalic(true);
    m_notes->setFont(italic);
    cardColumn->addWidget(m_notes);
    column->addWidget(card);

    m_quick = new QWidget(content);
    m_quick->setObjectName(QStringLiteral("compostQuickLogs"));
    m_quickRow = new FlowLayout(m_quick, 6, 4);
    m_quickRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_quick);

    auto* heading = typeLabel(t.compostTimeline(), TypeRole::labelLarge, s.primary, content);
    QFont hf = heading->font();
    hf.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    heading->setFont(hf);
    column->addWidget(heading);
    m_timelineBox = new QWidget(content);
    m_timelineBox->setObjectName(QStringLiteral("compostTimeline"));
    m_timeline = new QVBoxLayout(m_timelineBox);
    m_timeline->setContentsMargins(0, 0, 0, 0);
    m_timeline->setSpacing(0);
    column->addWidget(m_timelineBox);
    column->addStretch(1);
    m_states->addWidget(scroll);
    setBody(m_states);
    m_state = QStringLiteral("loading");

    // Without a container nothing is subscribed: the page keeps its spinner, and store and choose
    // return early as well.
    if (!m_ref.hasContainer())
        return;
    m_ref.listen(placeZoneProvider, [this](const QTimeZone& zone) {
        m_zone = zone;
        showBin();
    });
    m_ref.listen(compostUnitsProvider, [this](const std::optional<Units>& units) {
        m_units = units;
        showBin();
    });
    m_ref.listen(compostBinsProvider, [this](const AsyncValue<std::vector<CompostBin>>& v) {
        // An answer without a value leaves the bin as last known, so the page does not fall back
        // to the spinner.
        if (!v.hasValue())
            return;
        // Cleared before the search, so a bin that has gone from the list leaves m_bin empty and
        // showBin returns to the spinner. The loop runs to the end; if an id came twice, the last
        // one would be kept.
        m_bin.reset();
        for (const CompostBin& bin : v.value())
            if (bin.id == m_binId)
                m_bin = bin;
        showBin();
    });
    m_ref.listen(compostEventsProvider(m_binId), [this](const AsyncValue<std::vector<CompostEvent>>& v) {
        // An error counts once loading has ended, and then wins over a value that comes with it:
        // the events are dropped and the message takes their place. During a retry a value is used
        // if there is one; otherwise the events and message stay as they were.
        if (v.hasError() && !v.isLoading()) {
            m_events.reset();
            m_eventsError = friendlyError(v.errorPtr());
        } else if (v.hasValue()) {
            m_events = v.value();
            m_eventsError.clear();
        }
        showBin();
    });
}

std::vector<CompostMenuChoice> CompostDetailScreen::menuChoices() const {
    return m_bin ? CompostRules::menuFor(m_bin->status) : std::vector<CompostMenuChoice>{};
}

// Redraws the page from the members and copes with those that have not arrived yet. Without a bin
// it stops at the spinner and hides the menu, which would have no entries.
void CompostDetailScreen::showBin() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_bin) {
        setTitle(t.compostCompostBin());
        m_menu->hide();
        m_states->setCurrentIndex(0);
        m_state = QStringLiteral("loading");
        return;
    }
    const CompostBin& bin = *m_bin;
    setTitle(bin.name);
    m_menu->show();
    m_states->setCurrentIndex(1);
    m_state = QStringLiteral("bin");
    const AppLocalizations& l10n = AppLocalizations::ofOrTemplate();
    m_summaryTitle->setText(CompostLabels::method(bin.method) + QStringLiteral(" · ") +
                            CompostLabels::status(bin.status));
    // The stored moment becomes a calendar day at the place: a start at 23:30 UTC on 1 May reads
    // as 2 May in a zone two hours ahead.
    m_started->setText(l10n.compostStartedDateLabel(DateFormats::formatIn(
        l10n.localeName(), bin.startedAt.toTimeZone(m_zone), DateFormats::Skeleton::yMMMd)));
    // The trimmed copy only decides visibility: notes made of blanks hide the label, while others
    // are shown with their own spacing.
    const QString notes = bin.notes ? bin.notes->trimmed() : QString();
    m_notes->setText(bin.notes.value_or(QString()));
    m_notes->setVisible(!notes.isEmpty());

    clearCompostLayout(m_freshnessRow);
    m_freshness->setVisible(m_events.has_value());
    if (m_events) {
        const CompostFreshness fresh = compostFreshness(bin, *m_events, Clock::now(), m_zone);
        // days is read only when at is set; otherwise the figure is a dash, so a metric without a
        // date does not read as "today".
        const auto agoOf = [](const CompostMetric& m) {
            return m.at ? CompostLabels::ago(m.days) : QStringLiteral("—");
        };
        if (fresh.turned)
            m_freshnessRow->addWidget(compostMetric(t.compostLastTurned(), agoOf(*fresh.turned),
                                                    compostToneColour(fresh.turned->tone),
                                                    QStringLiteral("metricTurned"), m_freshness));
        m_freshnessRow->addWidget(compostMetric(t.compostLastWateredChecked(), agoOf(fresh.watered),
                                                compostToneColour(fresh.watered.tone),
                                                QStringLiteral("metricWatered"), m_freshness));
        if (fresh.temperature) {
            // A stored reading is shown itself, in the chosen units; without one the figure falls
            // back to the check's age.
            const QString value = fresh.temperature->tempF ? formatTempF(fresh.temperature->tempF, m_units)
                                                           : agoOf(*fresh.temperature);
            m_freshnessRow->addWidget(compostMetric(t.compostLastTemp(), value,
                                                    compostToneColour(fresh.temperature->tone),
                                                    QStringLiteral("metricTemperature"), m_freshness));
        }
    }
    rebuildQuickLogs();
    showEvents();
}

// Builds the chips anew, since which ones appear depends on method and status, and whether they
// are enabled on m_busy. That is why store calls this after each change of m_busy.
void CompostDetailScreen::rebuildQuickLogs() {
    clearCompostLayout(m_quickRow);
    const auto logs =
        m_bin ? CompostRules::quickLogsFor(m_bin->method, m_bin->status) : std::vector<CompostQuickLog>{};
    m_quick->setVisible(!logs.empty());
    for (const CompostQuickLog work : logs) {
        auto* chip = kitButton(ButtonRole::outlined, CompostLabels::quickLog(work), m_quick,
                               CompostLabels::quickLogIcon(work),
                               QStringLiteral("quickLog") + enumName(CompostRules::eventOf(work)));
        chip->setEnabled(!m_busy);
        connect(chip, &QPushButton::clicked, this, [this, work] { logWork(work); });
        m_quickRow->addWidget(chip);
    }
}

void CompostDetailScreen::showEvents() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    clearCompostLayout(m_timeline);
    // m_eventsError is empty until a load fails, so before the first answer this adds a blank
    // label and does not claim that there are no events.
    if (!m_events) {
        auto* text = typeLabel(m_eventsError, TypeRole::bodySmall, s.outline, m_timelineBox);
        text->setWordWrap(true);
        m_timeline->addWidget(text);
        return;
    }
    if (m_events->empty()) {
        auto* none = typeLabel(t.compostNoEventsYetUse(), TypeRole::bodySmall, s.outline, m_timelineBox);
        none->setObjectName(QStringLiteral("compostNoEvents"));
        none->setWordWrap(true);
        m_timeline->addWidget(none);
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::ofOrTemplate();
    for (const CompostEvent& event : *m_events) {
        auto* row = new QWidget(m_timelineBox);
        row->setObjectName(QStringLiteral("compostEventRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(spacing::m);
        line->addWidget(Icons::label(CompostLabels::eventIcon(event.type), 16, s.outline, row), 0,
                        Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* label = typeLabel(CompostLabels::event(event.type), TypeRole::bodyMedium, s.onSurface, row);
        label->setObjectName(QStringLiteral("compostEventLabel"));
        texts->addWidget(label);
        // Times of the place's clock, as every other date of the bin.
        QString detail = DateFormats::formatWithTimeIn(l10n.localeName(), event.occurredAt.toTimeZone(m_zone),
                                                       DateFormats::Skeleton::yMMMd);
        // A temperature takes the place of the notes: an event with both shows the reading alone.
        // With neither, nothing follows the time.
        const QString extra =
            event.tempF ? formatTempF(event.tempF, m_units) : event.notes.value_or(QString());
        if (!extra.isEmpty())
            detail += QStringLiteral("  ·  ") + extra;
        auto* when = typeLabel(detail, TypeRole::bodySmall, s.outline, row);
        when->setObjectName(QStringLiteral("compostEventDetail"));
        texts->addWidget(when);
        line->addLayout(texts, 1);
        m_timeline->addWidget(row);
    }
}

void CompostDetailScreen::logWork(CompostQuickLog work) {
    if (work == CompostQuickLog::temperatureCheck)
        return logTemperature();
    store(work, std::nullopt);
}

void CompostDetailScreen::logTemperature() {
    auto* dialog = new CompostTemperatureDialog(m_units, this);
    // open() returns at once, so the reading is taken in the accepted handler, and the dialog
    // deletes itself on closing. Cancelling stores nothing, and neither does accepting without a
    // reading.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (const auto tempF = dialog->tempF())
            store(CompostQuickLog::temperatureCheck, tempF);
    });
    dialog->open();
}

void CompostDetailScreen::store(CompostQuickLog work, std::optional<double> tempF) {
    // A log that arrives while another is being written is dropped, not queued.
    if (m_busy || !m_ref.hasContainer())
        return;
    // Set before the rebuild, so the new chips come out disabled.
    m_busy = true;
    rebuildQuickLogs();
    whenAnswered(this, m_ref.read(faceProvider<CompostApi>())->log(m_binId, work, tempF),
                 [this](const Result<QString>& r) {
                     // Cleared on failure as well as success, or the chips would stay disabled.
                     // Success adds nothing to the timeline here; the events listener does that
                     // when a new list arrives.
                     m_busy = false;
                     rebuildQuickLogs();
                     if (!r)
                         showSnackBarNow(SnackBarMessenger::root(), writeFailedText(r.failure()));
                 });
}

void CompostDetailScreen::openMenu() {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("compostMenu"));
    for (const CompostMenuChoice choice : menuChoices()) {
        QPointer<CompostDetailScreen> self(this);
        // The returned task is dropped: a QCoro task starts at once and runs on without its
        // handle.
        menu.addAction(CompostLabels::menu(choice), this, [self, choice] {
            if (self)
                self->choose(choice);
        });
    }
    menu.exec(m_menu->mapToGlobal(QPoint(0, m_menu->height())));
}

// A coroutine that may resume after the screen has been destroyed, so each co_await is followed by
// a check of self before a member is touched. compost is a local so that the steps after a wait
// need not read the provider again.
QCoro::Task<> CompostDetailScreen::choose(CompostMenuChoice choice) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<CompostDetailScreen> self(this);
    if (!m_ref.hasContainer())
        co_return;
    auto compost = m_ref.read(faceProvider<CompostApi>());
    if (choice == CompostMenuChoice::remove) {
        auto asked = askToConfirm(this, t.compostDeleteBin(), t.compostPermanentlyDeletesBinEvent(),
                                  t.compostDelete(), t.compostCancel(), "deleteBinDialog", "danger");
        const bool confirmed = co_await asked;
        if (!self || !confirmed)
            co_return;
        auto deleted = compost->deleteBin(m_binId);
        const Result<bool> answer = co_await deleted;
        if (!self)
            co_return;
        if (!answer) {
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(answer.failure()));
            co_return;
        }
        // The page has no bin left to show. Should the bins list update before the pop, showBin
        // puts up the spinner in the meantime.
        if (Navigator* nav = navigator())
            nav->pop();
        co_return;
    }
    // The other choices run without a question. Success is silent here: a changed status reaches
    // the page through the bins listener.
    auto chosen = compost->choose(m_binId, choice);
    const Result<void> answer = co_await chosen;
    if (self && !answer)
        showSnackBarNow(SnackBarMessenger::root(), writeFailedText(answer.failure()));
}

} // namespace vd
