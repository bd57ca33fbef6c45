/*
 * Shows a bottom sheet for logging one fertiliser application over a set of targets and reports
 * whether it was saved. The coroutine reads the user's units, builds the widgets, connects the
 * buttons and then waits for the sheet to close. Saving converts the amount to pounds and passes
 * the targets with a single entry to FertilizerApi. The sheet is accepted only once that write has
 * succeeded; after a failure it stays open with the input intact, so the user can try again.
 */
#include "features/tasks/quick_forms/log_fertilizer_sheet.h"

#include "data/helpers/crash_log.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/units.h"
#include "data/services/fertilizer/public/fertilizer_api.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"
#include "shared/dialog_layout.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// The notes text, none when blank.
std::optional<QString> notesOf(const QPlainTextEdit* edit) {
    // Trimming comes first, so a note of nothing but spaces or line breaks counts as blank.
    const QString text = edit->toPlainText().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// The targets and the note are taken by value because the coroutine is suspended while the sheet
// is open; references to the caller's objects could dangle by then.
QCoro::Task<bool> showLogFertilizerSheet(QWidget* context, ProviderContainer* container,
                                         std::vector<FertTarget> targets,
                                         std::optional<QString> suggestionNote) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    // A null container means the current one, which must exist, since it is read from straight
    // away.
    ProviderContainer* c = container ? container : ProviderContainer::current();
    const auto& profile = c->read(userProfileProvider);
    // Without a loaded profile the units stay unset, and the sheet then works in pounds.
    const UnitSystem units =
        profile.hasValue() && profile.value() ? UnitSystem(profile.value()->units) : std::nullopt;
    const bool metric = units == Units::metric;

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("logFertilizerSheet"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::m);
    auto* heading = new QLabel(texts.quickFertilizerTitle(), content);
    heading->setFont(typeFont(TypeRole::titleLarge));
    column->addWidget(heading);
    QStringList names;
    // Targets without a label are left out of this line only; the save below still covers them.
    // With the labels "Tomato", none and "Basil" it names "Tomato, Basil".
    for (const auto& t : targets)
        if (t.label && !t.label->isEmpty())
            names << *t.label;
    if (!names.isEmpty()) {
        auto* forLabel = new QLabel(texts.quickFertilizerFor(names.join(QStringLiteral(", "))), content);
        forLabel->setWordWrap(true);
        column->addWidget(forLabel);
    }
    if (suggestionNote) {
        auto* note = new QLabel(*suggestionNote, content);
        note->setObjectName(QStringLiteral("fertilizerSuggestion"));
        note->setWordWrap(true);
        note->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
        setSurfaceRole(note, SurfaceRole::secondaryContainer, radius::small);
        setLabelColor(note, activeColorScheme().onSecondaryContainer);
        column->addWidget(note);
    }
    auto* form = new QFormLayout;
    auto* product = new QLineEdit(content);
    product->setObjectName(QStringLiteral("fertilizerProduct"));
    product->setPlaceholderText(texts.quickFertilizerProductHint());
    auto* amount = new QDoubleSpinBox(content);
    amount->setObjectName(QStringLiteral("fertilizerAmount"));
    amount->setRange(0, 100000);
    // Grams are entered whole and pounds to two decimals. The label of the amount row depends on
    // the same flag, as does the conversion on save, so the three must agree.
    amount->setDecimals(metric ? 0 : 2);
    // An amount of 0 is displayed as "not measured" and saved as no value.
    amount->setSpecialValueText(texts.quickNotMeasured());
    auto* notes = new QPlainTextEdit(content);
    notes->setObjectName(QStringLiteral("fertilizerNotes"));
    notes->setFixedHeight(72);
    form->addRow(texts.quickFertilizerProduct(), product);
    form->addRow(metric ? texts.quickFertilizerAmountGrams() : texts.quickFertilizerAmountPounds(), amount);
    form->addRow(texts.quickNotes(), notes);
    column->addLayout(form);
    auto* error = new QLabel(content);
    error->setObjectName(QStringLiteral("fertilizerError"));
    error->setWordWrap(true);
    setLabelColor(error, activeColorScheme().error);
    // Hidden until a save fails.
    error->hide();
    column->addWidget(error);
    auto* cancel = dialogButton(texts.tasksCancel(), "text", "fertilizerCancel", content);
    auto* save = dialogButton(texts.quickLogSave(), "filled", "fertilizerSave", content);
    column->addLayout(dialogButtonRow({cancel, save}));

    auto* sheet = new BottomSheet(content, context);
    sheet->setObjectName(QStringLiteral("logFertilizerBottomSheet"));
    QObject::connect(cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    // Fetched before the sheet opens and captured by value, so the save handler does not go back
    // to the container.
    auto fertilizer = c->read(faceProvider<FertilizerApi>());
    // The handler copies what it captures, the targets included, and so does not rely on local
    // variables of the coroutine. With the sheet as its context object, the connection ends when
    // the sheet is destroyed.
    QObject::connect(save, &QPushButton::clicked, sheet, [=] {
        const QString label = product->text().trimmed();
        // The entry holds pounds whatever the user typed in: 500 g becomes about 1.1 lb, while 2.5
        // lb stays 2.5.
        const std::optional<double> pounds =
            amount->value() > 0
                ? std::optional(metric ? amount->value() / unit_factors::lbToG : amount->value())
                : std::nullopt;
        const FertilizerApplicationEntry entry{.productLabel =
                                                   label.isEmpty() ? std::nullopt : std::optional(label),
                                               .amountLb = pounds,
                                               .notes = notesOf(notes)};
        save->setEnabled(false); // one write per press
        whenAnswered(
            sheet, fertilizer->logApplications(targets, entry), [sheet]() { sheet->accept(); },
            [save, error](const Failure& failure) {
                // The same reason goes to the crash log and to the user.
                const QString reason = failure.errorText;
                CrashLog::instance().log(QStringLiteral("Log fertilizer sheet save failed"), reason);
                error->setText(AppLocalizations::ofOrTemplate().quickLogCouldNotSave(reason));
                error->show();
                // Without this the button would stay disabled after a failure and the user could
                // not retry.
                save->setEnabled(true);
            });
    });
    // Cancel rejects the sheet, so it gives false.
    co_return co_await execAsync(sheet) == QDialog::Accepted;
}

} // namespace vd
