#include "shared/unsaved_input.h"

#include "l10n/app_localizations.h"
#include "shared/awaiting.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"
#include "shared/navigator.h"
#include "shared/page.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vd {

namespace {

// Kept as a child of the page, so it goes with it.
class UnsavedInputTracker : public QObject {
public:
    UnsavedInputTracker(QWidget* form, SaveUnsaved save)
        : QObject(form)
        , save(std::move(save)) {
        setObjectName(QStringLiteral("vdUnsavedInput"));
    }
    SaveUnsaved save;
    bool unsaved = false;
};

UnsavedInputTracker* trackerOf(const QWidget* form) {
    // Found by its name: the tracker has no meta-object of its own.
    return form ? static_cast<UnsavedInputTracker*>(
                      form->findChild<QObject*>(QStringLiteral("vdUnsavedInput"), Qt::FindDirectChildrenOnly))
                : nullptr;
}

enum class LeaveAnswer { save, discard, stay };

QCoro::Task<LeaveAnswer> askAboutUnsaved(QWidget* parent) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate(parent);
    auto* dialog = new InWindowDialog(parent);
    dialog->setObjectName(QStringLiteral("unsavedInputDialog"));
    auto* layout = messageDialogLayout(dialog, t.unsavedTitle());
    layout->addWidget(dialogText(t.unsavedBody(), dialog));
    auto* stay = dialogButton(t.unsavedCancel(), "text", "unsavedStay", dialog);
    auto* discard = dialogButton(t.unsavedDiscard(), "text", "unsavedDiscard", dialog);
    auto* save = dialogButton(t.unsavedSave(), "filled", "unsavedSave", dialog);
    layout->addLayout(dialogButtonRow({stay, discard, save}));
    auto answer = std::make_shared<LeaveAnswer>(LeaveAnswer::stay);
    QObject::connect(stay, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(discard, &QPushButton::clicked, dialog, [dialog, answer] {
        *answer = LeaveAnswer::discard;
        dialog->accept();
    });
    QObject::connect(save, &QPushButton::clicked, dialog, [dialog, answer] {
        *answer = LeaveAnswer::save;
        dialog->accept();
    });
    co_await execAsync(dialog);
    co_return *answer;
}

// Lets one close through once the questions were answered.
class CloseGuard : public QObject {
public:
    explicit CloseGuard(QWidget* window)
        : QObject(window)
        , m_window(window) {
        setObjectName(QStringLiteral("vdCloseGuard"));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window || event->type() != QEvent::Close || m_letThrough)
            return false;
        if (formsWithUnsavedInput(m_window).empty())
            return false;
        event->ignore();
        if (!m_asking)
            ask();
        return true;
    }

private:
    QCoro::Task<> ask() {
        m_asking = true;
        QPointer<QWidget> window(m_window);
        QPointer<CloseGuard> self(this);
        bool mayClose = true;
        for (QWidget* form : formsWithUnsavedInput(m_window)) {
            QPointer<QWidget> alive(form);
            const bool ok = co_await mayLeave(form);
            if (!self || !window)
                co_return;
            if (!ok) {
                mayClose = false;
                break;
            }
        }
        m_asking = false;
        if (!mayClose)
            co_return;
        m_letThrough = true;
        window->close();
        if (self)
            m_letThrough = false;
    }

    QWidget* m_window;
    bool m_asking = false;
    bool m_letThrough = false;
};

} // namespace

void trackUnsavedInput(QWidget* page, SaveUnsaved save) {
    auto* tracker = trackerOf(page);
    if (!tracker)
        tracker = new UnsavedInputTracker(page, std::move(save));
    else
        tracker->save = std::move(save);
    // Only what a person does: a value the page sets itself (when it loads) marks nothing. A spin
    // box's number is typed in its own line edit, so it is among these.
    const auto mark = [tracker] { tracker->unsaved = true; };
    for (auto* edit : page->findChildren<QLineEdit*>())
        QObject::connect(edit, &QLineEdit::textEdited, tracker, mark);
    for (auto* combo : page->findChildren<QComboBox*>())
        QObject::connect(combo, &QComboBox::activated, tracker, mark);
    for (auto* text : page->findChildren<QPlainTextEdit*>())
        QObject::connect(text, &QPlainTextEdit::textChanged, tracker, [tracker, text] {
            if (text->hasFocus())
                tracker->unsaved = true;
        });
    for (auto* button : page->findChildren<QAbstractButton*>())
        if (button->isCheckable())
            QObject::connect(button, &QAbstractButton::clicked, tracker, mark);
}

bool hasUnsavedInput(const QWidget* page) {
    const auto* tracker = trackerOf(page);
    return tracker && tracker->unsaved;
}

void markInputSaved(QWidget* page) {
    if (auto* tracker = trackerOf(page))
        tracker->unsaved = false;
}

void markInputUnsaved(QWidget* page) {
    if (auto* tracker = trackerOf(page))
        tracker->unsaved = true;
}

QCoro::Task<bool> mayLeave(QWidget* page) {
    if (!hasUnsavedInput(page))
        co_return true;
    QPointer<QWidget> alive(page);
    const LeaveAnswer answer = co_await askAboutUnsaved(page);
    if (!alive)
        co_return true;
    if (answer == LeaveAnswer::stay)
        co_return false;
    if (answer == LeaveAnswer::discard) {
        markInputSaved(page);
        co_return true;
    }
    auto* tracker = trackerOf(page);
    if (!tracker || !tracker->save)
        co_return false;
    const SaveUnsaved save = tracker->save;
    const bool saved = co_await save();
    if (!alive)
        co_return saved;
    if (saved)
        markInputSaved(page);
    co_return saved;
}

std::vector<QWidget*> formsWithUnsavedInput(QWidget* root) {
    std::vector<QWidget*> out;
    if (!root)
        return out;
    for (QObject* tracker : root->findChildren<QObject*>(QStringLiteral("vdUnsavedInput"))) {
        auto* form = qobject_cast<QWidget*>(tracker->parent());
        if (form && hasUnsavedInput(form))
            out.push_back(form);
    }
    return out;
}

void leaveIfAllowed(QWidget* page, std::function<void()> leave) {
    [](QPointer<QWidget> page, std::function<void()> leave) -> QCoro::Task<> {
        const bool may = co_await mayLeave(page);
        if (may && page)
            leave();
    }(page, std::move(leave));
}

void askBeforeClosing(QWidget* window) {
    if (window && !window->findChild<QObject*>(QStringLiteral("vdCloseGuard"), Qt::FindDirectChildrenOnly))
        new CloseGuard(window);
}

} // namespace vd
