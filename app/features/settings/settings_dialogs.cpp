/*
 * Asks the user for one answer in a dialog inside the window: a choice from a list, a text, a time
 * or a pair of frost dates. The four functions are coroutines of one pattern: build the dialog,
 * connect the buttons, wait in execAsync, then return the answer if the dialog was accepted and
 * nullopt otherwise. The accepting handler stores the answer before it calls accept. That answer
 * lives in a shared pointer held by both handler and coroutine, so reading it after the wait does
 * not touch the dialog's widgets.
 */
#include "features/settings/settings_dialogs.h"
#include "l10n/app_localizations.h"

#include "shared/awaiting.h"
#include "shared/dialog_layout.h"
#include "shared/icons.h"
#include "shared/in_window_dialog.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace vd {

namespace {

// A flat row: tick, label over detail. The whole row is the button.
class OptionButton : public QPushButton {
public:
    // The labels are child widgets and the button's own text stays empty, which is why the
    // accessible name is set separately and the size functions below are overridden.
    OptionButton(const ChoiceOption& option, QWidget* parent)
        : QPushButton(parent) {
        const ColorScheme& s = activeColorScheme();
        setObjectName(option.objectName);
        setAccessibleName(option.label);
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(spacing::s, spacing::s, spacing::s, spacing::s);
        row->setSpacing(spacing::m);
        auto* tick = Icons::label(QStringLiteral("check"), 20, s.primary, this);
        tick->setObjectName(QStringLiteral("optionTick"));
        // Tick and labels let mouse events through to the button; otherwise they would lie over it
        // and a press on the text could miss it.
        tick->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Kept in the layout while hidden, so every label starts at the same place.
        QSizePolicy keep = tick->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        tick->setSizePolicy(keep);
        // Marks the current option and nothing more; the button is not checkable, and a click on a
        // ticked option is an answer like any other.
        tick->setVisible(option.ticked);
        row->addWidget(tick, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* label =
            plainTextLabel(option.label, TypeRole::bodyLarge, {}, this, QStringLiteral("optionLabel"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(label);
        // Without a detail no label is added, so the row is not made taller by an empty line.
        if (!option.detail.isEmpty()) {
            auto* detail = plainTextLabel(option.detail, TypeRole::bodySmall, s.onSurfaceVariant, this,
                                          QStringLiteral("optionDetail"));
            detail->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(detail);
        }
        row->addLayout(texts, 1);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Long labels may need more lines in a narrow dialog, so the row tells its parent layout
        // that its height depends on its width.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // QPushButton works out its size from its own text and icon, which are empty here, so the rows
    // would come out too small for their labels. The layout knows the real size.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }
};

InWindowDialog* newDialog(QWidget* parent, const QString& objectName) {
    auto* dialog = new InWindowDialog(parent);
    dialog->setObjectName(objectName);
    // Closing by itself does not delete the dialog; accept and reject merely end the wait.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return dialog;
}

} // namespace

// Returns the index into options, not the option: a click on the third row gives 2. The parameters
// are taken by value because the coroutine is suspended while the dialog is open, and references
// to a caller's temporaries would dangle.
QCoro::Task<std::optional<int>> askChoice(QWidget* parent, QString title, QString intro,
                                          std::vector<ChoiceOption> options, QString objectName) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QDialog* dialog = newDialog(parent, objectName);
    QVBoxLayout* layout = messageDialogLayout(dialog, title);
    if (!intro.isEmpty())
        layout->addWidget(dialogText(intro, dialog, QStringLiteral("choiceIntro")));
    // Created without a parent; scroll->setWidget further down takes ownership.
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Stays empty until an option is clicked, and that click is what accepts the dialog.
    auto picked = std::make_shared<std::optional<int>>();
    for (int i = 0; i < int(options.size()); ++i) {
        auto* option = new OptionButton(options[size_t(i)], list);
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        QObject::connect(option, &QPushButton::clicked, dialog, [dialog, picked, i] {
            *picked = i;
            dialog->accept();
        });
        rows->addWidget(option);
    }
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("choiceList"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the width of the viewport, so long labels have to fit that width; the
    // horizontal bar is switched off to match.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    // Long lists (zones, currencies) scroll inside a dialog that stays within the window.
    const int window = parent && parent->window() ? parent->window()->height() : 800;
    // Takes the height of the list up to a cap of six tenths of the window, and the cap is at
    // least 160. In a window 900 high the cap is 540: a list of 200 gets 200, one of 1200 gets 540
    // and scrolls. With no window the assumed 800 gives 480.
    scroll->setMinimumHeight(std::min(list->sizeHint().height(), std::max(160, window * 6 / 10)));
    layout->addWidget(scroll, 1);
    auto* cancel = dialogButton(t.settingsCancel(), "text", "choiceCancel", dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addLayout(dialogButtonRow({cancel}));
    const int code = co_await execAsync(dialog);
    // Cancel and any other way of rejecting the dialog give nullopt.
    co_return code == QDialog::Accepted ? *picked : std::nullopt;
}

// An empty text is an answer of its own: "  Home " comes back as "Home" and a field of blanks as
// an empty string, whereas cancelling gives nullopt. Callers have to tell the two apart.
QCoro::Task<std::optional<QString>> askText(QWidget* parent, QString title, QString initial,
                                            QString objectName) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QDialog* dialog = newDialog(parent, objectName);
    QVBoxLayout* layout = messageDialogLayout(dialog, title);
    // The title serves twice, as the heading of the dialog and as the label of the field.
    auto* field = new OutlinedField(title, dialog);
    field->edit()->setObjectName(QStringLiteral("promptField"));
    field->edit()->setText(initial);
    layout->addWidget(field);
    auto* cancel = dialogButton(t.settingsCancel(), "text", "promptCancel", dialog);
    auto* save = dialogButton(t.settingsSave(), "filled", "promptSave", dialog);
    auto answer = std::make_shared<QString>();
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, dialog, [dialog, field, answer] {
        *answer = field->edit()->text().trimmed();
        dialog->accept();
    });
    // Return goes through the save button, so both ways of confirming run the same trimming and
    // storing.
    QObject::connect(field->edit(), &QLineEdit::returnPressed, save, &QPushButton::click);
    layout->addLayout(dialogButtonRow({cancel, save}));
    field->edit()->setFocus();
    const int code = co_await execAsync(dialog);
    co_return code == QDialog::Accepted ? std::optional<QString>(*answer) : std::nullopt;
}

// Shows hours and minutes on a 24-hour scale, so half past two in the afternoon reads 14:30.
// Cancelling gives nullopt and not the initial time, so a caller can tell an unchanged answer from
// none.
QCoro::Task<std::optional<QTime>> askTime(QWidget* parent, QString title, QTime initial, QString objectName) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QDialog* dialog = newDialog(parent, objectName);
    QVBoxLayout* layout = messageDialogLayout(dialog, title);
    auto* edit = new QTimeEdit(initial, dialog);
    edit->setObjectName(QStringLiteral("timeField"));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    edit->setFont(typeFont(TypeRole::headlineSmall));
    layout->addWidget(edit);
    auto* cancel = dialogButton(t.settingsCancel(), "text", "timeCancel", dialog);
    auto* ok = dialogButton(t.settingsOk(), "filled", "timeOk", dialog);
    // Starts as the initial time and is overwritten by the OK handler before the dialog is
    // accepted.
    auto answer = std::make_shared<QTime>(initial);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, edit, answer] {
        *answer = edit->time();
        dialog->accept();
    });
    layout->addLayout(dialogButtonRow({cancel, ok}));
    edit->setFocus();
    const int code = co_await execAsync(dialog);
    co_return code == QDialog::Accepted ? std::optional<QTime>(*answer) : std::nullopt;
}

// The texts come from the caller, button labels included, unlike the other dialogs here, which
// fetch theirs from AppLocalizations.
QCoro::Task<std::optional<FrostDatesAnswer>> askFrostDates(QWidget* parent, FrostDatesTexts texts,
                                                           QDate spring, QDate fall, QString objectName) {
    QDialog* dialog = newDialog(parent, objectName);
    QVBoxLayout* layout = messageDialogLayout(dialog, texts.title);
    const ColorScheme& scheme = activeColorScheme();
    layout->addWidget(plainTextLabel(texts.intro, TypeRole::bodyMedium, scheme.onSurfaceVariant, dialog,
                                     QStringLiteral("frostDatesIntro")));
    // The year does not count: a day of the year, month first.
    const auto dayField = [&](const QString& label, const QDate& day, const char* name) {
        auto* row = new QHBoxLayout;
        row->setSpacing(spacing::m);
        QLabel* caption = plainTextLabel(label, TypeRole::bodyLarge, scheme.onSurface, dialog);
        auto* edit = new QDateEdit(day, dialog);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(label);
        // Hides the year from view, yet the QDate read back still carries one; whoever uses the
        // answer should go by month and day.
        edit->setDisplayFormat(QStringLiteral("MMMM d"));
        edit->setFont(typeFont(TypeRole::titleMedium));
        row->addWidget(caption, 1);
        row->addWidget(edit);
        layout->addLayout(row);
        return edit;
    };
    QDateEdit* springEdit = dayField(texts.spring, spring, "lastSpringFrostField");
    QDateEdit* fallEdit = dayField(texts.fall, fall, "firstFallFrostField");
    auto* cancel = dialogButton(texts.cancel, "text", "frostDatesCancel", dialog);
    auto* save = dialogButton(texts.save, "filled", "frostDatesSave", dialog);
    auto answer = std::make_shared<FrostDatesAnswer>();
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Both dates are stored together, spring first, in the order of the fields of
    // FrostDatesAnswer. They are not compared with each other here.
    QObject::connect(save, &QPushButton::clicked, dialog, [dialog, springEdit, fallEdit, answer] {
        *answer = {springEdit->date(), fallEdit->date()};
        dialog->accept();
    });
    layout->addLayout(dialogButtonRow({cancel, save}));
    springEdit->setFocus();
    const int code = co_await execAsync(dialog);
    // Copied out of the shared pointer, so the result no longer depends on the dialog or its
    // handlers.
    co_return code == QDialog::Accepted ? std::optional<FrostDatesAnswer>(*answer) : std::nullopt;
}

} // namespace vd
