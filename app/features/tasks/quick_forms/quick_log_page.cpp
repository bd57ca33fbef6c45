/*
 * Provides the shared frame of the quick log forms: a scrolling page with a heading, an error
 * line, a form layout and a save button. A subclass adds its rows in its constructor, asks for the
 * name of its subject and installs a writer. Pressing save runs the writer, which reads the fields
 * and returns a function; that function gets the Apis and starts the write. Success emits saved()
 * and closes the page, while failure keeps it open with the reason shown. Just one write can be
 * under way at a time.
 */
#include "features/tasks/quick_forms/quick_log_page.h"

#include "data/api/apis.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/exception_text.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/awaiting.h"
#include "shared/choice_drop_down.h"
#include "shared/failure_reason.h"
#include "shared/providers/app_providers.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vd {

QuickLogPage::QuickLogPage(const QString& title, const QString& subject, ProviderContainer* container,
                           QWidget* parent)
    : Page(title, parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("quickLogPage"));
    const ColorScheme& s = activeColorScheme();
    m_save = new QPushButton(AppLocalizations::ofOrTemplate().quickLogSave(), this);
    m_save->setObjectName(QStringLiteral("quickLogSave"));
    m_save->setProperty("role", QStringLiteral("text"));
    addAction(m_save);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(spacing::xl, spacing::l, spacing::xl, spacing::xl);
    column->setSpacing(spacing::m);
    auto* heading = new QLabel(subject, content);
    heading->setObjectName(QStringLiteral("quickLogSubject"));
    heading->setFont(typeFont(TypeRole::titleMedium));
    heading->setWordWrap(true);
    m_error = new QLabel(content);
    m_error->setObjectName(QStringLiteral("quickLogError"));
    m_error->setWordWrap(true);
    setLabelColor(m_error, s.error);
    m_error->hide();
    m_form = new QFormLayout;
    m_form->setSpacing(spacing::m);
    m_form->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column->addWidget(heading);
    column->addWidget(m_error);
    column->addLayout(m_form);
    column->addStretch(1);
    content->setMaximumWidth(640);
    // The scroll area stretches its direct child to the full width, so the content sits inside a
    // holder, where it can stop at its maximum width.
    auto* holder = new QWidget(scroll);
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(content);
    scroll->setWidget(holder);
    setBody(scroll);
}

// Null when there is no container; showSubject() and save() then do nothing.
std::shared_ptr<const Apis> QuickLogPage::apis() const {
    return m_container ? m_container->read(apisProvider) : nullptr;
}

// Gives rows a common minimum height.
void QuickLogPage::addWidgetRow(const QString& label, QWidget* widget) {
    widget->setMinimumHeight(36);
    m_form->addRow(label, widget);
}

QDateTimeEdit* QuickLogPage::addDateTimeField(const QString& label, const QDateTime& initial, bool withTime,
                                              const char* objectName) {
    auto* edit = new QDateTimeEdit(initial, this);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setCalendarPopup(true);
    // Without the time the user sees and edits just the date, so a form that asks for this should
    // read date() and choose the time itself.
    edit->setDisplayFormat(withTime ? locale().dateTimeFormat(QLocale::ShortFormat)
                                    : locale().dateFormat(QLocale::ShortFormat));
    addWidgetRow(label, edit);
    return edit;
}

QSpinBox* QuickLogPage::addCountField(const QString& label, int initial, int maximum,
                                      const char* objectName) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QString::fromLatin1(objectName));
    // The range must be set before the value: a spin box ends at 99 by default and would cut a
    // larger initial value down to that.
    spin->setRange(0, maximum);
    spin->setValue(initial);
    addWidgetRow(label, spin);
    return spin;
}

QDoubleSpinBox* QuickLogPage::addAmountField(const QString& label, const char* objectName) {
    auto* spin = new QDoubleSpinBox(this);
    spin->setObjectName(QString::fromLatin1(objectName));
    // Needed because the default maximum of a double spin box is 99.99.
    spin->setRange(0, 100000);
    spin->setDecimals(2);
    addWidgetRow(label, spin);
    return spin;
}

QComboBox* QuickLogPage::addChoiceField(const QString& label, const QStringList& choices,
                                        const char* objectName) {
    auto* combo = new ChoiceDropDown(this);
    combo->setObjectName(QString::fromLatin1(objectName));
    combo->addItems(choices);
    addWidgetRow(label, combo);
    return combo;
}

QPlainTextEdit* QuickLogPage::addNotesField(const QString& label, const char* objectName) {
    auto* notes = new QPlainTextEdit(this);
    notes->setObjectName(QString::fromLatin1(objectName));
    // Tab moves on to the next field instead of being typed into the notes.
    notes->setTabChangesFocus(true);
    notes->setFixedHeight(96);
    // Added directly, not through addWidgetRow(), whose minimum height would undo the fixed height
    // just set.
    m_form->addRow(label, notes);
    return notes;
}

void QuickLogPage::showSubject(SubjectRead read) {
    auto door = apis();
    if (!door || !read)
        return;
    // The heading is not kept as a member but found by the object name given in the constructor,
    // so the two strings must stay the same.
    auto* subject = findChild<QLabel*>(QStringLiteral("quickLogSubject"));
    whenAnswered(
        subject, read(*door),
        [subject](const std::optional<QString>& name) {
            // With no name found the heading keeps its text.
            if (name)
                subject->setText(*name);
        },
        [this](const Failure& failure) {
            m_error->setText(readFailedText(failure));
            m_error->show();
        });
}

// Returns true once a write has been started, not when it has succeeded; the outcome comes later
// through the callbacks. False means that nothing was started: no Apis, no writer, a write still
// running, or a writer that threw.
bool QuickLogPage::save() {
    auto door = apis();
    if (!door || !m_writer || m_saving)
        return false;
    auto showFailure = [this](const QString& reason) {
        CrashLog::instance().log(QStringLiteral("QuickLogPage save failed"), reason, {});
        m_error->setText(AppLocalizations::ofOrTemplate().quickLogCouldNotSave(reason));
        m_error->show();
    };
    Write write;
    try {
        // The writer may throw to refuse the input, as the harvest form does for a weight of 0.
        // This happens before m_saving is set, so the button stays usable and the user can correct
        // the field.
        write = m_writer();
    } catch (...) {
        showFailure(exceptionText(std::current_exception()));
        return false;
    }
    // Set before the write starts, so that a second call to save() is turned away even if it does
    // not come from the button.
    m_saving = true;
    m_save->setEnabled(false);
    whenAnswered(
        this, write(*door),
        [this]() {
            m_saving = false;
            // Updated before the signal and the closing, so code that runs in response already
            // sees the page as saved.
            m_saved = true;
            Q_EMIT saved();
            closePage(this);
        },
        [this, showFailure](const Failure& failure) {
            // Both the flag and the button are reset, as either one alone would still block
            // another attempt.
            m_saving = false;
            m_save->setEnabled(true);
            showFailure(exceptionText(failure.cause));
        });
    return true;
}

// Gives the notes without outer white space, or no value if nothing is left: " calm " becomes
// "calm", and a few blank lines become none.
std::optional<QString> notesOf(const QPlainTextEdit* edit) {
    const QString text = edit->toPlainText().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace vd
