/*
 * Builds the form for a planned expansion, keeps its payback estimate in step with the typed
 * amounts, and writes or deletes the scenario through FinanceApi. An edit to one of the four
 * amounts runs refresh(), which reads them all again, words the estimate and decides whether Save
 * is enabled. save() and confirmAndDelete() are coroutines that share m_saving, up while a request
 * runs, and m_done, set once one has succeeded; both return at once if either is up. The widget
 * can be destroyed while they wait, so each tests a QPointer to it before touching members again.
 */
#include "features/finance/expansion_scenario_sheet.h"

#include "data/services/finance/public/finance_api.h"
#include "data/services/finance/public/scenario_payback.h"
#include "features/finance/expansion_form_pieces.h"
#include "l10n/app_localizations.h"
#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/confirm_async.h"
#include "shared/failure_reason.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/finance_providers.h"
#include "shared/rounded_box.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vd {

namespace {

const AppLocalizations& scenarioTexts() {
    return AppLocalizations::ofOrTemplate();
}

} // namespace

std::pair<QString, QColor> expansionResultDisplay(const ColorScheme& colors, std::optional<double> months,
                                                  std::optional<double> oneTimeCost) {
    const auto& t = scenarioTexts();
    // Tested before the months, so a form with neither value asks for the cost instead of saying
    // the expansion never pays back.
    if (!oneTimeCost)
        return {t.expansionAddCost(), colors.outline};
    // Infinity and NaN have to be caught here, because converting them to long long further down
    // is undefined.
    if (!months || !std::isfinite(*months))
        return {t.expansionNever(), colors.outline};
    // The limit applies to the unrounded value: 240 still reads as about 240 months, while 240.3
    // already counts as decades although it would round to 240.
    if (*months > 240)
        return {t.expansionDecades(), colors.outline};
    return {t.expansionAboutMonths(QString::number(static_cast<long long>(std::round(*months)))),
            colors.primary};
}

ExpansionScenarioSheet::ExpansionScenarioSheet(std::optional<ExpansionScenario> existing,
                                               ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_existing(std::move(existing)) {
    setObjectName(QStringLiteral("expansionScenarioSheet"));
    // Without a container the form still opens, with the defaults of m_currency and m_zone, but
    // save() and confirmAndDelete() then do nothing. An empty zone from the provider likewise
    // leaves the system zone in place.
    if (m_container) {
        m_currency = m_container->read(effectiveCurrencyProvider);
        if (const auto zone = m_container->read(financeZoneProvider))
            m_zone = *zone;
    }
    const auto& t = scenarioTexts();
    const auto& s = activeColorScheme();
    const ExpansionFormHead head =
        ExpansionFormPieces::formHead(this, m_existing ? t.expansionEditScenario() : t.expansionNewScenario(),
                                      t.expansionEstimatesNote(), QStringLiteral("scenario"));
    QVBoxLayout* column = head.column;
    m_name = head.name;
    m_domains = head.domains;
    // Read only now, since currency() depends on m_currency as set above. The same code labels the
    // money fields and later parses them.
    const QString code = currency();
    m_oneTime =
        ExpansionFormPieces::moneyField(t.expansionOneTimeCost(), QStringLiteral("oneTimeCost"), code, this);
    m_annualCost =
        ExpansionFormPieces::moneyField(t.expansionAnnualCost(), QStringLiteral("annualCost"), code, this);
    m_savings =
        ExpansionFormPieces::moneyField(t.expansionSavings(), QStringLiteral("householdSavings"), code, this);
    m_sales =
        ExpansionFormPieces::moneyField(t.expansionSales(), QStringLiteral("expectedSales"), code, this);
    column->addWidget(m_oneTime);
    column->addWidget(m_annualCost);
    column->addWidget(m_savings);
    column->addWidget(ExpansionFormPieces::muted(t.expansionSavingsHint(), this));
    column->addWidget(m_sales);
    m_estimateBox = new RoundedBox(withAlpha(s.outline, 0.08), 12, this);
    auto* estimateColumn = new QVBoxLayout(m_estimateBox);
    estimateColumn->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    m_estimate = typeLabel(QString(), TypeRole::titleSmall, s.outline, m_estimateBox);
    m_estimate->setObjectName(QStringLiteral("scenarioEstimate"));
    m_estimate->setWordWrap(true);
    QFont bold = m_estimate->font();
    bold.setWeight(QFont::Bold);
    m_estimate->setFont(bold);
    estimateColumn->addWidget(m_estimate);
    column->addWidget(m_estimateBox);
    column->addWidget(typeLabel(t.financeNotes(), TypeRole::labelLarge, s.outline, this));
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("scenarioNotes"));
    m_notes->setTabChangesFocus(true);
    // Room for two lines of text plus 16 pixels: a line spacing of 18 gives 18 * 2 + 16 = 52.
    m_notes->setFixedHeight(QFontMetrics(m_notes->font()).lineSpacing() * 2 + 16);
    column->addWidget(m_notes);
    m_message = ExpansionFormPieces::messageLine(QStringLiteral("scenarioMessage"), this);
    column->addWidget(m_message);
    m_save = kitButton(ButtonRole::filled, t.financeSave(), this, {}, QStringLiteral("scenarioSave"));
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without its task object.
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(m_save);
    // m_delete exists only for a stored scenario and stays null otherwise; confirmAndDelete()
    // returns early without m_existing and so never reaches it.
    if (m_existing) {
        m_delete = kitButton(ButtonRole::text, t.expansionDeleteScenario(), this, QStringLiteral("delete"),
                             QStringLiteral("scenarioDelete"));
        setLabelColor(m_delete, s.error);
        connect(m_delete, &QPushButton::clicked, this, [this] { confirmAndDelete(); });
        column->addWidget(m_delete, 0, startAlignment());
        const ExpansionScenario& e = *m_existing;
        m_name->edit()->setText(e.name);
        m_oneTime->edit()->setText(ExpansionFormPieces::amountText(e.oneTimeCost, code));
        m_annualCost->edit()->setText(ExpansionFormPieces::amountText(e.annualRecurringCost, code));
        m_savings->edit()->setText(ExpansionFormPieces::amountText(e.annualHouseholdSavings, code));
        m_sales->edit()->setText(ExpansionFormPieces::amountText(e.annualExpectedSales, code));
        m_notes->setPlainText(e.notes.value_or(QString()));
        m_domain = e.domainHint;
    }
    column->addStretch(1);
    // Connected after the stored amounts are filled in, so that filling them does not run
    // refresh() once per field; the single call at the end covers them. The name, notes and domain
    // are not connected, as neither the estimate nor canSave() reads them.
    for (OutlinedField* f : {m_oneTime, m_annualCost, m_savings, m_sales})
        connect(f->edit(), &QLineEdit::textChanged, this, [this] { refresh(); });
    rebuildDomains();
    refresh();
}

// A stored scenario keeps the currency it was written in, even when the effective currency has
// changed since; otherwise its amounts would be shown and saved under another code.
QString ExpansionScenarioSheet::currency() const {
    return m_existing ? m_existing->currencyCode : m_currency;
}

// Picking a chip stores the choice and fills the row again, so that the marked chip follows
// m_domain.
void ExpansionScenarioSheet::rebuildDomains() {
    ExpansionFormPieces::fillDomainChips(m_domains, m_domain, true, [this](std::optional<FinanceDomain> d) {
        m_domain = d;
        rebuildDomains();
    });
}

// The one-time cost must be present and readable. The other three may be blank, but text that
// cannot be read blocks saving, so that a typing error is not stored as a missing amount. The name
// is not checked.
bool ExpansionScenarioSheet::canSave() const {
    const QString code = currency();
    const auto oneTime = ExpansionFormPieces::readAmount(m_oneTime, code);
    if (!oneTime.amount)
        return false;
    for (const OutlinedField* f : {m_annualCost, m_savings, m_sales})
        if (ExpansionFormPieces::readAmount(f, code).unreadable)
            return false;
    return true;
}

void ExpansionScenarioSheet::refresh() {
    const QString code = currency();
    const auto value = [&](const OutlinedField* f) -> std::optional<double> {
        const auto r = ExpansionFormPieces::readAmount(f, code);
        // Blank and unreadable text both count as absent for the estimate; only canSave() tells
        // them apart.
        return r.amount ? std::optional<double>(r.amount->toStored()) : std::nullopt;
    };
    const auto oneTime = value(m_oneTime);
    const auto months = paybackMonthsOf(oneTime, value(m_annualCost), value(m_savings), value(m_sales));
    const auto [text, colour] = expansionResultDisplay(activeColorScheme(), months, oneTime);
    m_estimate->setText(text);
    setLabelColor(m_estimate, colour);
    m_estimateBox->setFill(withAlpha(colour, 0.08));
    // The fields stay editable during a write, so typing can bring control here; m_saving keeps
    // the button off until the answer is in.
    m_save->setEnabled(!m_saving && canSave());
}

QString ExpansionScenarioSheet::estimateText() const {
    return m_estimate->text();
}

// An empty text hides the line altogether, which is how save() clears an earlier failure before a
// new attempt.
void ExpansionScenarioSheet::showMessage(const QString& text) {
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

// Copies the form into a draft before waiting, so what is typed during the write is not part of
// it. On failure the fields and m_newId stay as they are and Save can be pressed again.
QCoro::Task<> ExpansionScenarioSheet::save() {
    if (m_saving || m_done || !m_container || !canSave())
        co_return;
    QPointer<ExpansionScenarioSheet> self(this);
    const QString code = currency();
    ExpansionScenarioDraft draft;
    draft.name = m_name->edit()->text().trimmed();
    draft.domain = m_domain;
    // Dereferenced without a test because canSave() has just found this amount, and the coroutine
    // has not been suspended since.
    draft.oneTimeCost = *ExpansionFormPieces::readAmount(m_oneTime, code).amount;
    draft.annualRecurringCost = ExpansionFormPieces::readAmount(m_annualCost, code).amount;
    draft.annualHouseholdSavings = ExpansionFormPieces::readAmount(m_savings, code).amount;
    draft.annualExpectedSales = ExpansionFormPieces::readAmount(m_sales, code).amount;
    const QString notes = m_notes->toPlainText().trimmed();
    if (!notes.isEmpty())
        draft.notes = notes;
    const std::shared_ptr<const FinanceApi> finance = m_container->read(faceProvider<FinanceApi>());
    m_saving = true;
    m_save->setEnabled(false);
    showMessage({});
    // The id is made once and kept across failed attempts, so a retry names the same scenario
    // instead of creating a second one.
    if (!m_existing && m_newId.isEmpty())
        m_newId = finance->newScenarioId();
    auto writing = ExpansionFormPieces::writeScenario(
        finance, m_zone, m_existing ? std::optional(m_existing->id) : std::nullopt, m_newId, code, draft,
        ExpansionUpdate::plan);
    // An empty string means success; anything else is the text to show.
    const QString failure = co_await writing;
    if (!self)
        co_return;
    // Must be lowered before refresh(), which would otherwise leave Save disabled after a failure.
    m_saving = false;
    if (!failure.isEmpty()) {
        showMessage(failure);
        refresh();
        co_return;
    }
    m_done = true;
    // Emitted last, with no member used afterwards, because a receiver may close and destroy the
    // sheet.
    Q_EMIT finished(true);
}

// Waits twice, for the answer to the question and for the deletion, and tests after each wait
// whether the sheet still exists. Nothing is changed until the question is answered with yes.
QCoro::Task<> ExpansionScenarioSheet::confirmAndDelete() {
    if (!m_existing || !m_container || m_saving || m_done)
        co_return;
    QPointer<ExpansionScenarioSheet> self(this);
    const auto& t = scenarioTexts();
    auto asked = askToConfirm(this, t.expansionDeleteScenarioQuestion(), QString(),
                              t.expansionDeleteScenario(), t.financeCancel(), "deleteScenario", "danger");
    const bool yes = co_await asked;
    if (!self || !yes)
        co_return;
    const std::shared_ptr<const FinanceApi> finance = m_container->read(faceProvider<FinanceApi>());
    m_saving = true;
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    auto removed = finance->deleteScenario(m_existing->id);
    const Result<bool> answer = co_await removed;
    if (!self)
        co_return;
    m_saving = false;
    m_delete->setEnabled(true);
    // Brings Save back according to the fields. After a successful deletion m_done, set below,
    // still stops any further save.
    refresh();
    if (!answer) {
        showMessage(writeFailedText(answer.failure()));
        co_return;
    }
    m_done = true;
    Q_EMIT finished(false);
}

// An empty scenario opens the form for a new one.
QCoro::Task<bool> showExpansionScenarioSheet(QWidget* context, std::optional<ExpansionScenario> existing,
                                             ProviderContainer* container) {
    auto shown = ExpansionFormPieces::execSheet(new ExpansionScenarioSheet(std::move(existing), container),
                                                context, QStringLiteral("expansionScenarioBottomSheet"));
    co_return co_await shown;
}

} // namespace vd
