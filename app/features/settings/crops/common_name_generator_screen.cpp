/*
 * Guides the user through proposing missing crop names and writing the accepted ones. run() scans
 * through PlantNamesApi and queues the row indexes, and lookUpNext() works through the queue,
 * putting each answer back into m_rows. Once the queue is empty and no look-up is in flight,
 * showReview() builds the list of tick boxes, and apply() hands m_rows to the service. These steps
 * all share m_rows, so its order and size must not change between the scan and the write.
 * setPhase() is the one place that changes the visible page.
 */
#include "features/settings/crops/common_name_generator_screen.h"

#include "data/services/plant_names/public/plant_names_api.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {
// At most this many look-ups are in flight at once.
constexpr int kNameLookupWorkers = 4;

const AppLocalizations& nameTexts() {
    return AppLocalizations::ofOrTemplate();
}

QLabel* nameLabel(const QString& text, TypeRole role, const QColor& color, QWidget* parent,
                  bool italic = false) {
    QLabel* label = plainTextLabel(text, role, color, parent);
    label->setWordWrap(true);
    if (italic) {
        QFont font = label->font();
        font.setItalic(true);
        label->setFont(font);
    }
    return label;
}

// A centred column in a page of its own.
QWidget* centredPhase(QWidget* parent, QVBoxLayout*& column) {
    auto* page = new QWidget(parent);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    outer->addStretch(1);
    column = new QVBoxLayout;
    column->setSpacing(spacing::m);
    outer->addLayout(column);
    outer->addStretch(1);
    return page;
}
} // namespace

CommonNameGeneratorScreen::CommonNameGeneratorScreen(ProviderContainer* container, QWidget* parent)
    : Page(nameTexts().cropNamesTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("commonNameGeneratorScreen"));
    // Without a container m_names stays null; the page still builds, and run() and apply() return
    // without doing anything.
    if (m_ref.hasContainer())
        m_names = m_ref.read(faceProvider<PlantNamesApi>());
    const auto& t = nameTexts();
    const auto& s = activeColorScheme();

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    m_message = nameLabel({}, TypeRole::bodyMedium, s.error, body);
    m_message->setObjectName(QStringLiteral("cropNamesMessage"));
    m_message->setContentsMargins(spacing::l, spacing::s, spacing::l, 0);
    m_message->hide();
    layout->addWidget(m_message);
    // Pages are added in the order of the Phase enum, since setPhase() uses the enum value as the
    // stack index: idle is 0, scanning 1, lookingUp 2, review 3 and done 4. A new phase needs its
    // page at the same position.
    m_stack = new QStackedWidget(body);
    layout->addWidget(m_stack, 1);

    // Idle: what the pass does, and the start button.
    {
        QVBoxLayout* column = nullptr;
        QScrollArea* scroll = makeScrollingColumn(
            m_stack, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::l), spacing::m, 640);
        QWidget* content = column->parentWidget();
        column->addWidget(nameLabel(t.cropNamesIntro(), TypeRole::bodyLarge, s.onSurface, content));
        for (const QString& line : {t.cropNamesBulletLatin(), t.cropNamesBulletCommon()})
            column->addWidget(
                nameLabel(QStringLiteral("•  ") + line, TypeRole::bodyMedium, s.onSurface, content));
        column->addWidget(
            nameLabel(t.cropNamesReviewNote(), TypeRole::bodySmall, s.onSurfaceVariant, content));
        QPushButton* start = filledButton(t.cropNamesStart(), content, QStringLiteral("search"));
        start->setObjectName(QStringLiteral("cropNamesStart"));
        column->addWidget(start, 0, Qt::AlignHCenter);
        column->addStretch(1);
        connect(start, &QPushButton::clicked, this, [this] { run(); });
        m_stack->addWidget(scroll);
    }
    // Scanning.
    {
        QVBoxLayout* column = nullptr;
        QWidget* page = centredPhase(m_stack, column);
        column->addWidget(new ProgressRing(page), 0, Qt::AlignHCenter);
        column->addWidget(nameLabel(t.cropNamesScanning(), TypeRole::bodyMedium, s.onSurfaceVariant, page), 0,
                          Qt::AlignHCenter);
        m_stack->addWidget(page);
    }
    // Looking up.
    {
        QVBoxLayout* column = nullptr;
        QWidget* page = centredPhase(m_stack, column);
        m_progress = new QProgressBar(page);
        m_progress->setObjectName(QStringLiteral("cropNamesProgress"));
        m_progress->setTextVisible(false);
        m_progress->setFixedWidth(240);
        column->addWidget(m_progress, 0, Qt::AlignHCenter);
        m_progressText = nameLabel({}, TypeRole::bodyMedium, s.onSurfaceVariant, page);
        m_progressText->setObjectName(QStringLiteral("cropNamesProgressText"));
        m_progressText->setAlignment(Qt::AlignHCenter);
        column->addWidget(m_progressText);
        m_stack->addWidget(page);
    }
    // Review: filled when the look-ups end.
    m_review = new QWidget(m_stack);
    m_stack->addWidget(m_review);
    // Done.
    {
        QVBoxLayout* column = nullptr;
        QWidget* page = centredPhase(m_stack, column);
        column->addWidget(Icons::label(QStringLiteral("check_circle"), 64, s.primary, page), 0,
                          Qt::AlignHCenter);
        m_doneText = nameLabel({}, TypeRole::titleMedium, s.onSurface, page);
        m_doneText->setObjectName(QStringLiteral("cropNamesDoneText"));
        m_doneText->setAlignment(Qt::AlignHCenter);
        column->addWidget(m_doneText);
        QPushButton* close = filledButton(t.cropNamesClose(), page);
        close->setObjectName(QStringLiteral("cropNamesClose"));
        column->addWidget(close, 0, Qt::AlignHCenter);
        connect(close, &QPushButton::clicked, this, [this] {
            if (Navigator* nav = navigator())
                nav->pop();
        });
        m_stack->addWidget(page);
    }
    setBody(body);
    setPhase(Phase::idle);
}

int CommonNameGeneratorScreen::appliedCount() const {
    return int(
        std::count_if(m_rows.begin(), m_rows.end(), [](const CropNameSuggestion& r) { return r.applies(); }));
}

// Shows the page for the phase and refreshes the texts that depend on counters. Callers must
// therefore set m_rows, m_finished and m_applied before calling this.
void CommonNameGeneratorScreen::setPhase(Phase phase) {
    m_phase = phase;
    m_stack->setCurrentIndex(int(phase));
    if (phase == Phase::lookingUp) {
        // A QProgressBar with the range 0 to 0 turns into a busy indicator, so the maximum is at
        // least 1.
        m_progress->setRange(0, std::max<int>(1, int(m_rows.size())));
        m_progress->setValue(m_rows.empty() ? 0 : m_finished);
        m_progressText->setText(nameTexts().cropNamesProgress(m_finished, int(m_rows.size())));
    }
    if (phase == Phase::done)
        m_doneText->setText(nameTexts().cropNamesDone(m_applied));
}

void CommonNameGeneratorScreen::showMessage(const QString& text) {
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

// Starts a pass from the idle page. The scanned rows replace those of an earlier pass, an empty
// scan goes straight to the done page with a count of 0, and a failed one returns to idle with the
// reason, so the user can start again.
void CommonNameGeneratorScreen::run() {
    if (!m_names)
        return;
    showMessage({});
    setPhase(Phase::scanning);
    whenAnswered(
        this, m_names->scanCropNames(),
        [this](std::vector<CropNameSuggestion> rows) {
            m_rows = std::move(rows);
            m_applied = 0;
            if (m_rows.empty())
                return setPhase(Phase::done);
            m_finished = 0;
            m_queue.clear();
            // The queue holds indexes and not rows, so an answer goes back to its own place
            // whatever order the answers come in.
            for (std::size_t i = 0; i < m_rows.size(); ++i)
                m_queue.push_back(i);
            setPhase(Phase::lookingUp);
            for (int i = 0; i < kNameLookupWorkers; ++i)
                lookUpNext();
        },
        [this](const Failure& failure) {
            setPhase(Phase::idle);
            showMessage(readFailedText(failure));
        });
}

// Takes one row from the queue and looks it up or, when the queue is empty, checks whether the
// pass is over. With 5 rows, rows 0 to 3 start at once and the first answer starts row 4; the next
// three answers find the queue empty with 3, 2 and 1 look-ups in flight, and the fifth finds 0,
// which opens the review.
void CommonNameGeneratorScreen::lookUpNext() {
    if (m_queue.empty()) {
        // An empty queue is not the end while other look-ups still run. The phase test keeps the
        // review from being built twice if several calls find nothing left to do.
        if (m_inFlight == 0 && m_phase == Phase::lookingUp)
            showReview();
        return;
    }
    const std::size_t index = m_queue.front();
    m_queue.pop_front();
    ++m_inFlight;
    // Both outcomes end here, so a failed look-up counts as finished too and does not stall the
    // pass. nullopt leaves the row as it is.
    auto finished = [this, index](std::optional<CropNameSuggestion> answer) {
        // Lowered before the call to lookUpNext() below, which has to see 0 after the last answer
        // to open the review.
        --m_inFlight;
        if (answer && index < m_rows.size())
            m_rows[index] = std::move(*answer);
        ++m_finished;
        m_progress->setValue(m_finished);
        m_progressText->setText(nameTexts().cropNamesProgress(m_finished, int(m_rows.size())));
        lookUpNext();
    };
    whenAnswered(
        this, m_names->lookUpCropName(m_rows[index]),
        [finished](CropNameSuggestion row) { finished(std::move(row)); },
        [this, index, finished](const Failure& failure) {
            // The note is stored before finished() runs, since the last answer builds the review
            // from there and the review prints the note.
            m_rows[index].note = nameTexts().cropLookupFailedMessage(failure.message);
            finished(std::nullopt);
        });
}

void CommonNameGeneratorScreen::showReview() {
    const auto& t = nameTexts();
    const auto& s = activeColorScheme();
    // A widget holds one layout at a time, so the one from an earlier pass goes before a new one
    // is set; on the first pass it is null and delete does nothing. Deleting a layout leaves its
    // widgets alive, which is why the children are removed separately.
    delete m_review->layout();
    for (QWidget* child : m_review->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->deleteLater();
    auto* outer = new QVBoxLayout(m_review);
    outer->setContentsMargins(0, 0, 0, spacing::m);
    QVBoxLayout* column = nullptr;
    QScrollArea* scroll = makeScrollingColumn(
        m_review, column, QMargins(spacing::l, spacing::m, spacing::l, spacing::m), spacing::s);
    QWidget* content = column->parentWidget();
    // With 10 rows of which 7 have a suggestion, the summary gets 7 and 10, and the section at the
    // end of the list gets 3.
    const int resolved = int(std::count_if(m_rows.begin(), m_rows.end(),
                                           [](const CropNameSuggestion& r) { return r.hasSuggestion(); }));
    m_reviewSummary = nameLabel(t.cropNamesSummary(resolved, int(m_rows.size())), TypeRole::bodyMedium,
                                s.onSurface, content);
    column->addWidget(m_reviewSummary);
    using Direction = CropNameDirection;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const CropNameSuggestion& row = m_rows[i];
        if (!row.hasSuggestion())
            continue;
        // For commonToLatin the box shows the crop's name, an arrow and the proposed name in
        // italics; otherwise it shows the proposed name alone, with the present name beneath it.
        const bool toLatin = row.direction == Direction::commonToLatin;
        auto* tile = new QWidget(content);
        auto* tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(0, 0, 0, 0);
        tileColumn->setSpacing(0);
        auto* box = new QCheckBox(
            toLatin ? row.crop.name + QStringLiteral("  →  ") + *row.proposed : *row.proposed, tile);
        box->setObjectName(QStringLiteral("cropNameRow"));
        if (toLatin) {
            QFont font = box->font();
            font.setItalic(true);
            box->setFont(font);
        }
        // The tick is set before toggled is connected, because the handler uses m_applyButton,
        // which is created for this review only after all the tiles.
        box->setChecked(row.selected);
        tileColumn->addWidget(box);
        QLabel* sub = nameLabel(toLatin ? t.cropNamesWillSetLatin(row.crop.name) : row.crop.name,
                                TypeRole::bodySmall, s.outline, tile, true);
        sub->setContentsMargins(spacing::xl, 0, 0, 0);
        tileColumn->addWidget(sub);
        // The handler keeps the index and not a reference, since a later pass replaces m_rows; the
        // bounds test covers a shorter list. Testing m_applying keeps the button off if a box is
        // toggled during the write.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            if (i < m_rows.size())
                m_rows[i].selected = on;
            const int count = appliedCount();
            m_applyButton->setText(nameTexts().cropNamesApply(count));
            m_applyButton->setEnabled(count > 0 && !m_applying);
        });
        column->addWidget(tile);
    }
    if (const int missing = int(m_rows.size()) - resolved; missing > 0) {
        auto* line = new QFrame(content);
        line->setFrameShape(QFrame::HLine);
        setLabelColor(line, s.outlineVariant);
        column->addWidget(line);
        column->addWidget(
            nameLabel(t.cropNamesNoSuggestion(missing), TypeRole::labelLarge, s.onSurfaceVariant, content));
        for (const CropNameSuggestion& row : m_rows) {
            if (row.hasSuggestion())
                continue;
            column->addWidget(
                nameLabel(row.crop.name, TypeRole::bodyMedium, s.onSurfaceVariant, content, true));
            QLabel* note = nameLabel(row.note.value_or(QStringLiteral("—")), TypeRole::bodySmall,
                                     s.onSurfaceVariant, content);
            note->setObjectName(QStringLiteral("cropNameNote"));
            note->setContentsMargins(spacing::l, 0, 0, 0);
            column->addWidget(note);
        }
    }
    column->addStretch(1);
    outer->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(spacing::l, 0, spacing::l, 0);
    actions->addStretch(1);
    QPushButton* cancel = textButton(t.cropNamesCancel(), m_review);
    cancel->setObjectName(QStringLiteral("cropNamesCancel"));
    m_applyButton = filledButton(t.cropNamesApply(appliedCount()), m_review, QStringLiteral("check"));
    m_applyButton->setObjectName(QStringLiteral("cropNamesApply"));
    m_applyButton->setEnabled(appliedCount() > 0);
    actions->addWidget(cancel);
    actions->addWidget(m_applyButton);
    outer->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, [this] {
        showMessage({});
        setPhase(Phase::idle);
    });
    connect(m_applyButton, &QPushButton::clicked, this, [this] { apply(); });
    setPhase(Phase::review);
}

// Passes the whole of m_rows to the service, unticked rows included. m_applying stops a second
// write while one is running, and either outcome lowers it again.
void CommonNameGeneratorScreen::apply() {
    if (m_applying || !m_names)
        return;
    m_applying = true;
    m_applyButton->setEnabled(false);
    showMessage({});
    // Counted before the write starts, so the done page reports the ticks as they were when the
    // button was pressed, even if a box is toggled meanwhile.
    const int count = appliedCount();
    whenAnswered(
        this, m_names->applyCropNames(m_rows),
        [this, count](int) {
            m_applying = false;
            m_applied = count;
            setPhase(Phase::done);
        },
        [this](const Failure& failure) {
            // What was written stays; the review stays open with the reason.
            m_applying = false;
            // The ticks may have changed during the write, so the button's state is worked out
            // again.
            m_applyButton->setEnabled(appliedCount() > 0);
            showMessage(writeFailedText(failure));
        });
}

} // namespace vd
