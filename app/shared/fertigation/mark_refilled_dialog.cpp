#include "shared/fertigation/mark_refilled_dialog.h"
#include "l10n/app_localizations.h"

#include "data/errors.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/decimal_text.h"
#include "data/services/fertilizer/public/fertilizer_api.h"
#include "shared/answered.h"
#include "shared/awaiting.h"
#include "shared/dialog_layout.h"
#include "shared/error_box.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

QString fertilizerLabel(const FertigationSetup& setup) {
    const auto& t = AppLocalizations::ofOrTemplate();
    return setup.fertilizerLabel && !setup.fertilizerLabel->isEmpty() ? *setup.fertilizerLabel
                                                                      : t.refillFertilizer();
}

OutlinedField* numberField(const QString& label, const QString& text, const char* objectName,
                           QWidget* parent) {
    auto* field = new OutlinedField(label, parent);
    field->edit()->setObjectName(QLatin1String(objectName));
    field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->edit()->setText(text);
    return field;
}

} // namespace

MarkRefilledDialog::MarkRefilledDialog(std::shared_ptr<FertilizerApi> fertilizer, FertigationSetup setup,
                                       std::optional<FertigationRecommendation> recommendation,
                                       UnitSystem units, QWidget* parent)
    : InWindowDialog(parent)
    , m_fertilizer(std::move(fertilizer))
    , m_setup(std::move(setup))
    , m_units(units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("markRefilledDialog"));
    const bool metric = units == Units::metric;
    auto* layout = messageDialogLayout(this, t.refillLogRefill());
    const QString line = recommendedLine(m_setup, recommendation, units);
    if (!line.isEmpty())
        layout->addWidget(dialogText(line, this, QStringLiteral("refillRecommended")));
    const auto cups = recommendation ? recommendation->doseCups : std::nullopt;
    const auto lb = recommendation ? recommendation->doseLb : std::nullopt;
    m_volume = numberField(metric ? t.refillMillilitresAdded() : t.refillCupsAdded(),
                           pouredVolumeCupsFieldText(cups, units), "refillVolume", this);
    m_weight = numberField(metric ? t.refillGramsAddedOptional() : t.refillPoundsAddedOptional(),
                           pouredWeightLbFieldText(lb, units), "refillWeight", this);
    layout->addWidget(m_volume);
    layout->addWidget(m_weight);
    auto* note = typeLabel(t.refillLeaveFieldBlankIf(), TypeRole::bodySmall,
                           activeColorScheme().onSurfaceVariant, this);
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    note->setObjectName(QStringLiteral("refillNote"));
    layout->addWidget(note);
    m_error = new ErrorBox(this);
    m_error->setObjectName(QStringLiteral("refillError"));
    layout->addWidget(m_error);
    m_cancel = dialogButton(t.datePickerCancel(), "text", "refillCancel", this);
    m_confirm = dialogButton(t.refillLogRefill(), "filled", "refillConfirm", this);
    m_confirm->setDefault(true);
    layout->addLayout(dialogButtonRow({m_cancel, m_confirm}));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &MarkRefilledDialog::save);
}

QString MarkRefilledDialog::recommendedLine(const FertigationSetup& setup,
                                            const std::optional<FertigationRecommendation>& recommendation,
                                            UnitSystem units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!recommendation || !recommendation->doseCups)
        return {};
    const bool metric = units == Units::metric;
    const double cups = *recommendation->doseCups;
    const QString amount = metric
                               ? DecimalText::fixed(cups * unit_factors::cupToMl, 0) + QStringLiteral(" mL")
                               : DecimalText::fixed(cups, 1) + QStringLiteral(" cups");
    QString weight;
    if (const auto lb = recommendation->doseLb)
        weight = metric ? QStringLiteral(" (~") + DecimalText::fixed(*lb * unit_factors::lbToG, 0) +
                              QStringLiteral(" g)")
                        : QStringLiteral(" (~") + DecimalText::fixed(*lb, 2) + QStringLiteral(" lb)");
    return t.refillRecommendedAmountWeightSetup(amount, weight, fertilizerLabel(setup));
}

void MarkRefilledDialog::save() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (m_report) {
        // The refill is stored; only its reminder failed. Closing is all that is left.
        accept();
        return;
    }
    const auto cups = parsePouredVolumeCupsField(m_volume->edit()->text(), m_units);
    const auto lb = parsePouredWeightLbField(m_weight->edit()->text(), m_units);
    if ((cups && *cups < 0) || (lb && *lb < 0)) {
        m_error->setError(t.refillAmountPouredCantNegative());
        return;
    }
    m_error->setError(std::nullopt);
    // One write per press: both buttons wait for it.
    m_confirm->setEnabled(false);
    m_cancel->setEnabled(false);
    m_saving = true;
    whenAnswered(
        this, m_fertilizer->logRefill(m_setup, cups, lb),
        [this](const RefillReport& report) {
            m_saving = false;
            m_confirm->setEnabled(true);
            m_cancel->setEnabled(true);
            m_report = report;
            showLogged();
        },
        [this](const Failure& failure) {
            m_saving = false;
            m_confirm->setEnabled(true);
            m_cancel->setEnabled(true);
            if (failure.kind == FailureKind::refused) {
                m_error->setError(failure.message);
            } else {
                CrashLog::instance().log(QStringLiteral("Refill could not be saved"), failure.errorText);
                m_error->setError(AppLocalizations::ofOrTemplate().refillCouldntSaveRefillPlease());
            }
        });
}

void MarkRefilledDialog::showLogged() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (m_report->replanError) {
        CrashLog::instance().log(QStringLiteral("Next refill reminder could not be planned"),
                                 *m_report->replanError);
        m_error->setError(t.refillRefillLoggedButReminder());
        m_confirm->setText(t.refillDone());
        m_cancel->hide();
        m_volume->setEnabled(false);
        m_weight->setEnabled(false);
        return;
    }
    accept();
}

void MarkRefilledDialog::done(int result) {
    // Escape while the refill is written waits for the answer, which closes or explains.
    if (m_saving)
        return;
    // A refill stored before the dialog was closed counts however it was closed.
    InWindowDialog::done(m_report ? int(Accepted) : result);
}

QCoro::Task<bool> showMarkRefilledDialog(QWidget* context, ProviderContainer* container,
                                         FertigationSetup setup,
                                         std::optional<FertigationRecommendation> recommendation) {
    QPointer<QWidget> guard(context);
    ProviderContainer* c = container ? container : ProviderContainer::current();
    if (!c || !guard)
        co_return false;
    const auto profile = c->readAsync(userProfileProvider);
    const UnitSystem units = profile.hasValue() && !profile.hasError() && profile.value()
                                 ? UnitSystem(profile.value()->units)
                                 : std::nullopt;
    auto* dialog = new MarkRefilledDialog(c->read(faceProvider<FertilizerApi>()), std::move(setup),
                                          recommendation, units, context);
    const int result = co_await execAsync(dialog);
    co_return result == QDialog::Accepted;
}

} // namespace vd
