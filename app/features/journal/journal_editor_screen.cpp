#include "features/journal/journal_editor_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/journal/public/journal_api.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/confirm_async.h"
#include "shared/date_picker.h"
#include "shared/failure_reason.h"
#include "shared/navigator.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/place_zone_provider.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {
QTimeZone journalZoneOf(ConsumerRef& ref) {
    return ref.hasContainer() ? ref.read(placeZoneProvider) : QTimeZone::systemTimeZone();
}
} // namespace

JournalEditorScreen::JournalEditorScreen(std::optional<JournalEntry> existing, ProviderContainer* container,
                                         QWidget* parent)
    : Page(existing ? AppLocalizations::ofOrTemplate().journalEditJournalEntry()
                    : AppLocalizations::ofOrTemplate().journalNewJournalEntry(),
           parent)
    , m_existing(std::move(existing))
    , m_ref(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("journalEditorScreen"));
    const auto& s = activeColorScheme();
    const QTimeZone zone = journalZoneOf(m_ref);
    m_day = m_existing ? m_existing->entryDate.toTimeZone(zone).date() : Clock::now().toTimeZone(zone).date();

    if (m_existing) {
        m_delete =
            iconButton(QStringLiteral("delete"), t.journalDelete(), QStringLiteral("journalDelete"), this);
        connect(m_delete, &QToolButton::clicked, this, [this] { remove(); });
        addAction(m_delete);
    }
    m_save = kitButton(ButtonRole::text, t.journalSave(), this, {}, QStringLiteral("journalSave"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    addAction(m_save);

    QVBoxLayout* column = nullptr;
    auto* scroll =
        makeScrollingColumn(this, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::l), 12, 760);
    QWidget* content = scroll->widget();
    m_dayButton = kitButton(ButtonRole::outlined, QString(), content, QStringLiteral("calendar_today"),
                            QStringLiteral("journalDay"));
    connect(m_dayButton, &QPushButton::clicked, this, &JournalEditorScreen::pickDay);
    column->addWidget(m_dayButton, 0, Qt::AlignLeading);
    m_title = new OutlinedField(t.journalTitleOptional(), content);
    m_title->edit()->setObjectName(QStringLiteral("journalTitle"));
    m_title->setHint(t.journalTitleHint());
    m_title->edit()->setMaxLength(200);
    column->addWidget(m_title);
    column->addWidget(typeLabel(t.journalNotes(), TypeRole::labelMedium, s.onSurfaceVariant, content));
    m_notes = new QPlainTextEdit(content);
    m_notes->setObjectName(QStringLiteral("journalNotes"));
    m_notes->setPlaceholderText(t.journalWhatDidNotice());
    const int line = QFontMetrics(m_notes->font()).lineSpacing();
    m_notes->setMinimumHeight(line * 6 + spacing::l);
    m_notes->setMaximumHeight(line * 12 + spacing::l);
    column->addWidget(m_notes);
    m_error = typeLabel(QString(), TypeRole::bodyMedium, s.error, content);
    m_error->setObjectName(QStringLiteral("journalError"));
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
    column->addStretch(1);
    setBody(scroll);

    if (m_existing) {
        m_title->edit()->setText(m_existing->title.value_or(QString()));
        m_notes->setPlainText(m_existing->body);
    } else {
        QTimer::singleShot(0, m_notes, [notes = QPointer<QPlainTextEdit>(m_notes)] {
            if (notes)
                notes->setFocus();
        });
    }
    connect(m_notes, &QPlainTextEdit::textChanged, this, &JournalEditorScreen::updateSave);
    showDay();
    updateSave();
}

QDate JournalEditorScreen::latest() const {
    return Clock::now().toTimeZone(journalZoneOf(const_cast<ConsumerRef&>(m_ref))).date().addDays(365);
}

void JournalEditorScreen::showDay() {
    m_dayButton->setText(DateFormats::formatIn(AppLocalizations::ofOrTemplate().localeName(),
                                               QDateTime(m_day, QTime(12, 0)), DateFormats::Skeleton::yMMMd));
}

void JournalEditorScreen::setEntryDay(QDate day) {
    m_day = std::clamp(day, earliest(), latest());
    showDay();
}

void JournalEditorScreen::pickDay() {
    if (const auto picked = pickDate(this, m_day, earliest(), latest()))
        setEntryDay(*picked);
}

void JournalEditorScreen::updateSave() {
    m_save->setEnabled(!m_busy && !m_notes->toPlainText().trimmed().isEmpty());
}

void JournalEditorScreen::fail(const QString& text) {
    m_error->setText(text);
    m_error->show();
}

void JournalEditorScreen::close() {
    if (Navigator* nav = navigator())
        nav->pop();
}

QCoro::Task<> JournalEditorScreen::save() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (m_busy || m_notes->toPlainText().trimmed().isEmpty() || !m_ref.hasContainer())
        co_return;
    QPointer<JournalEditorScreen> self(this);
    auto journal = m_ref.read(faceProvider<JournalApi>());
    const JournalDraft draft{dateOnly(m_day), m_title->edit()->text(), m_notes->toPlainText()};
    m_busy = true;
    updateSave();
    m_error->hide();
    bool stored = false;
    if (m_existing) {
        auto updating = journal->update(m_existing->id, draft);
        const Result<bool> updated = co_await updating;
        if (!self)
            co_return;
        if (!updated) {
            fail(writeFailedText(updated.failure()));
        } else if (updated.value()) {
            stored = true;
        } else {
            // Deleted elsewhere meanwhile: the text is not lost; it may go in as a new entry.
            auto asked = askToConfirm(this, t.journalEntryWasDeleted(), t.journalWasDeletedWhileWere(),
                                      t.journalSaveNew(), t.journalCancel(), "entryGoneDialog");
            const bool again = co_await asked;
            if (!self)
                co_return;
            if (again) {
                auto adding = journal->add(draft);
                const Result<QString> added = co_await adding;
                if (!self)
                    co_return;
                if (added)
                    stored = true;
                else
                    fail(writeFailedText(added.failure()));
            }
        }
    } else {
        auto adding = journal->add(draft);
        const Result<QString> added = co_await adding;
        if (!self)
            co_return;
        if (added)
            stored = true;
        else
            fail(writeFailedText(added.failure()));
    }
    // Stored: the page goes, and a second press that lands meanwhile finds it still busy.
    if (stored) {
        close();
        co_return;
    }
    m_busy = false;
    updateSave();
}

QCoro::Task<> JournalEditorScreen::remove() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_existing || m_busy || !m_ref.hasContainer())
        co_return;
    QPointer<JournalEditorScreen> self(this);
    auto journal = m_ref.read(faceProvider<JournalApi>());
    auto asked = askToConfirm(this, t.journalDeleteEntry(), t.journalPermanentlyRemovesJournalEntry(),
                              t.journalDelete(), t.journalCancel(), "deleteEntryDialog", "danger");
    const bool confirmed = co_await asked;
    if (!self || !confirmed)
        co_return;
    m_busy = true;
    updateSave();
    auto removing = journal->remove(m_existing->id);
    const Result<bool> removed = co_await removing;
    if (!self)
        co_return;
    m_busy = false;
    updateSave();
    if (!removed) {
        fail(writeFailedText(removed.failure()));
        co_return;
    }
    close();
}

} // namespace vd
