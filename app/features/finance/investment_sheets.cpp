/*
 * Records investments: a chooser asks whether one is being considered or already owned, one form
 * adds or edits an owned one, and another starts tracking a planned scenario. Both forms gather
 * their input in members, write through FinanceApi in a coroutine and report the end with
 * finished: true after a successful write, false after a cancel or a deletion. The functions at
 * the end wrap them in bottom sheets and await the result. A form can be destroyed while a
 * coroutine waits, so each one holds a QPointer to its form and checks it before touching members
 * again.
 */
#include "features/finance/investment_sheets.h"

#include "data/services/finance/public/finance_api.h"
#include "data/services/finance/public/finance_labels.h"
#include "features/finance/expansion_form_pieces.h"
#include "features/finance/expansion_scenario_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/confirm_async.h"
#include "shared/date_picker.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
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
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& investmentTexts() {
    return AppLocalizations::ofOrTemplate();
}

QString investmentDayText(const QDateTime& at) {
    return investmentTexts().financeDate(DateFormats::yMMMd(at.toLocalTime()));
}

// Offers days from the start of 2000 up to today. The picker opens on the current day or on today,
// whichever is earlier, so a stored start of tomorrow opens on today instead of outside the range.
// Callers treat an empty answer as no change.
std::optional<QDate> pickInvestmentDay(QWidget* parent, const QDateTime& current) {
    const QDate today = Clock::now().toLocalTime().date();
    return pickDate(parent, std::min(current.toLocalTime().date(), today), QDate(2000, 1, 1), today);
}

// A card of the chooser, tappable as a whole.
class InvestmentKindCard : public RoundedBox {
public:
    // The colours and the direction of the chevron are read once, here; a card already shown does
    // not follow a later change of theme or layout direction.
    InvestmentKindCard(const QString& icon, const QString& title, const QString& text, const QString& name,
                       std::function<void()> onTap, QWidget* parent)
        : RoundedBox(activeColorScheme().surfaceContainerHigh, 12, parent)
        , m_onTap(std::move(onTap)) {
        const auto& s = activeColorScheme();
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
        row->setSpacing(spacing::m);
        row->addWidget(Icons::label(icon, 28, s.primary, this));
        auto* texts = new QVBoxLayout;
        texts->addWidget(typeLabel(title, TypeRole::titleMedium, s.onSurface, this));
        texts->addWidget(ExpansionFormPieces::muted(text, this));
        row->addLayout(texts, 1);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        row->addWidget(Icons::label(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                    20, s.outline, this));
    }

protected:
    // The release goes to the card that was pressed, even when the pointer has left it, so the
    // position check lets a user drag off to cancel. m_onTap comes last because the chooser's
    // callbacks close the sheet that holds the card.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// An existing scenario turns the form into an editor: it sets the title, the button text, the
// starting values and whether there is a delete button. Without one the form creates a new
// investment.
RetroactiveInvestmentSheet::RetroactiveInvestmentSheet(std::optional<FinanceDomain> domain,
                                                       std::optional<ExpansionScenario> existing,
                                                       ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_existing(std::move(existing)) {
    setObjectName(QStringLiteral("retroactiveInvestmentSheet"));
    if (m_container) {
        m_currency = m_container->read(effectiveCurrencyProvider);
        // When no zone is known, m_zone keeps its initial value.
        if (const auto zone = m_container->read(financeZoneProvider))
            m_zone = *zone;
    }
    // The stored domain wins over the one passed in. If neither is there, the form opens with none
    // chosen and canSave() refuses until the user picks one.
    m_domain = m_existing && m_existing->domainHint ? m_existing->domainHint : domain;
    // A new investment starts from the present moment, time of day included. Only a day chosen in
    // the picker goes through startOfPickedDay.
    m_startDate = m_existing && m_existing->startedAt ? *m_existing->startedAt : Clock::now();
    const auto& t = investmentTexts();
    const auto& s = activeColorScheme();
    const ExpansionFormHead head =
        ExpansionFormPieces::formHead(this, m_existing ? t.investmentEdit() : t.investmentAlreadyHave(),
                                      t.investmentRoughNote(), QStringLiteral("investment"));
    QVBoxLayout* column = head.column;
    m_name = head.name;
    m_domains = head.domains;
    m_dateButton = kitButton(ButtonRole::text, investmentDayText(m_startDate), this,
                             QStringLiteral("calendar_today"), QStringLiteral("investmentDate"));
    connect(m_dateButton, &QPushButton::clicked, this, [this] {
        if (const auto day = pickInvestmentDay(this, m_startDate))
            setStartDay(*day);
    });
    column->addWidget(m_dateButton, 0, startAlignment());
    column->addWidget(ExpansionFormPieces::muted(t.investmentAskNote(), this));
    // Both money fields are built for this one currency, and canSave() and save() read them back
    // with the same currency(), so text and currency stay matched.
    const QString code = currency();
    m_cost =
        ExpansionFormPieces::moneyField(t.investmentCost(), QStringLiteral("investmentCost"), code, this);
    column->addWidget(m_cost);
    column->addWidget(ExpansionFormPieces::muted(t.investmentCostHint(), this));
    m_savings = ExpansionFormPieces::moneyField(t.expansionSavings(), QStringLiteral("investmentSavings"),
                                                code, this);
    column->addWidget(m_savings);
    column->addWidget(ExpansionFormPieces::muted(t.expansionSavingsHint(), this));
    m_message = ExpansionFormPieces::messageLine(QStringLiteral("investmentMessage"), this);
    column->addWidget(m_message);
    m_save = kitButton(ButtonRole::filled, m_existing ? t.financeSave() : t.investmentStartTracking(), this,
                       {}, QStringLiteral("investmentSave"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(m_save);
    // m_delete is created only in this branch and stays unset for a new investment.
    // confirmAndDelete() may use it because it returns early when m_existing is empty.
    if (m_existing) {
        m_delete = kitButton(ButtonRole::text, t.investmentDelete(), this, QStringLiteral("delete"),
                             QStringLiteral("investmentDelete"));
        setLabelColor(m_delete, s.error);
        connect(m_delete, &QPushButton::clicked, this, [this] { confirmAndDelete(); });
        column->addWidget(m_delete, 0, startAlignment());
        m_name->edit()->setText(m_existing->name);
        m_cost->edit()->setText(ExpansionFormPieces::amountText(m_existing->oneTimeCost, code));
        m_savings->edit()->setText(ExpansionFormPieces::amountText(m_existing->annualHouseholdSavings, code));
    }
    column->addStretch(1);
    // Connected after the stored amounts are filled in, so setting them does not run refresh() on
    // a half-built form. The name is not watched, as saving does not depend on it.
    for (OutlinedField* f : {m_cost, m_savings})
        connect(f->edit(), &QLineEdit::textChanged, this, [this] { refresh(); });
    // Comes last because it ends in refresh(), which needs the save button and both amount fields.
    rebuildDomains();
}

// An existing scenario keeps its own currency: one stored in EUR is shown, read and saved in EUR
// even when the user's currency is now USD.
QString RetroactiveInvestmentSheet::currency() const {
    return m_existing ? m_existing->currencyCode : m_currency;
}

// An invalid day leaves the earlier start in place. Otherwise the date and the button's text
// change together, so the button shows what will be saved.
void RetroactiveInvestmentSheet::setStartDay(const QDate& day) {
    if (!day.isValid())
        return;
    m_startDate = ExpansionFormPieces::startOfPickedDay(day);
    m_dateButton->setText(buttonText(investmentDayText(m_startDate)));
}

// Choosing a chip stores the domain and fills the row again, so the chips are always drawn from
// m_domain. refresh() follows because a domain is one of the conditions for saving.
void RetroactiveInvestmentSheet::rebuildDomains() {
    ExpansionFormPieces::fillDomainChips(m_domains, m_domain, true, [this](std::optional<FinanceDomain> d) {
        m_domain = d;
        rebuildDomains();
    });
    refresh();
}

// Only text that cannot be read as an amount blocks saving. A field without an amount passes:
// save() then puts a bare Money(code) for the cost and leaves the savings unset.
bool RetroactiveInvestmentSheet::canSave() const {
    const QString code = currency();
    return m_domain.has_value() && !ExpansionFormPieces::readAmount(m_cost, code).unreadable &&
           !ExpansionFormPieces::readAmount(m_savings, code).unreadable;
}

// Called on every edit and around each write. The m_saving test keeps the button disabled when an
// amount is edited during a write.
void RetroactiveInvestmentSheet::refresh() {
    m_save->setEnabled(!m_saving && canSave());
}

void RetroactiveInvestmentSheet::showMessage(const QString& text) {
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

// Writes the form as a draft and reports success through finished. The conditions are tested again
// here because the button's state alone does not cover m_done, which blocks a second save between
// success and the sheet's closing.
QCoro::Task<> RetroactiveInvestmentSheet::save() {
    if (m_saving || m_done || !m_container || !canSave())
        co_return;
    QPointer<RetroactiveInvestmentSheet> self(this);
    const QString code = currency();
    ExpansionScenarioDraft draft;
    draft.name = m_name->edit()->text().trimmed();
    // A blank or all-space name is replaced by the label of the domain. Reading *m_domain is valid
    // because canSave() has just required one.
    if (draft.name.isEmpty())
        draft.name = FinanceLabels::domainLabel(*m_domain);
    draft.domain = m_domain;
    draft.oneTimeCost = ExpansionFormPieces::readAmount(m_cost, code).amount.value_or(Money(code));
    draft.annualHouseholdSavings = ExpansionFormPieces::readAmount(m_savings, code).amount;
    draft.startedAt = m_startDate;
    // The local shared pointer lives in the coroutine frame, so the API object stays alive through
    // the write even if the sheet is destroyed.
    const std::shared_ptr<const FinanceApi> finance = m_container->read(faceProvider<FinanceApi>());
    m_saving = true;
    refresh();
    showMessage({});
    // The id is made once and kept in m_newId. When a write fails and the user presses save again,
    // the retry carries the same id, so both attempts name one investment instead of two.
    if (!m_existing && m_newId.isEmpty())
        m_newId = finance->newScenarioId();
    // An edit passes the stored id. A new investment passes an empty optional there and relies on
    // m_newId.
    auto writing = ExpansionFormPieces::writeScenario(
        finance, m_zone, m_existing ? std::optional(m_existing->id) : std::nullopt, m_newId, code, draft,
        ExpansionUpdate::investment);
    // The answer is the text of a failure, and an empty text means the write succeeded.
    const QString failure = co_await writing;
    // If the sheet went away during the write there is no one to tell, and every line below would
    // touch a destroyed object. The write itself has already been answered.
    if (!self)
        co_return;
    // Cleared before refresh(), which would otherwise leave the button disabled and make a retry
    // impossible.
    m_saving = false;
    refresh();
    if (!failure.isEmpty()) {
        showMessage(failure);
        co_return;
    }
    // Set before the signal, since a listener may close the sheet; nothing after the signal uses
    // the members.
    m_done = true;
    Q_EMIT finished(true);
}

// Asks first, then deletes. It shares m_saving and m_done with save(), so neither can be started
// while the other is writing or after either has succeeded.
QCoro::Task<> RetroactiveInvestmentSheet::confirmAndDelete() {
    if (!m_existing || !m_container || m_saving || m_done)
        co_return;
    QPointer<RetroactiveInvestmentSheet> self(this);
    const auto& t = investmentTexts();
    auto asked = askToConfirm(this, t.investmentDeleteQuestion(), QString(), t.investmentDelete(),
                              t.financeCancel(), "deleteInvestment", "danger");
    const bool yes = co_await asked;
    // Two separate reasons to stop: the sheet was closed while the question was up, or the user
    // declined. Nothing has been changed at this point.
    if (!self || !yes)
        co_return;
    const std::shared_ptr<const FinanceApi> finance = m_container->read(faceProvider<FinanceApi>());
    m_saving = true;
    refresh();
    // refresh() governs only the save button, so the delete button is switched off here and on
    // again after the answer, which allows another try after a failure.
    m_delete->setEnabled(false);
    auto removed = finance->deleteScenario(m_existing->id);
    const Result<bool> answer = co_await removed;
    if (!self)
        co_return;
    m_saving = false;
    m_delete->setEnabled(true);
    refresh();
    if (!answer) {
        showMessage(writeFailedText(answer.failure()));
        co_return;
    }
    m_done = true;
    // A deletion reports false, like a cancel: true is kept for an investment that was saved.
    Q_EMIT finished(false);
}

// m_domain is taken from m_scenario and not from the parameter, which has been moved from. Members
// are initialised in the order of their declaration, so m_scenario must stay declared before
// m_domain.
StartTrackingSheet::StartTrackingSheet(ExpansionScenario scenario, ProviderContainer* container,
                                       QWidget* parent)
    : QWidget(parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_scenario(std::move(scenario))
    , m_domain(m_scenario.domainHint)
    , m_startDate(Clock::now()) {
    setObjectName(QStringLiteral("startTrackingSheet"));
    if (m_container)
        if (const auto zone = m_container->read(financeZoneProvider))
            m_zone = *zone;
    const auto& t = investmentTexts();
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::m);
    column->addWidget(typeLabel(t.investmentStartTracking(), TypeRole::titleLarge, s.onSurface, this));
    auto* text = typeLabel(t.startTrackingText(), TypeRole::bodyMedium, s.onSurfaceVariant, this);
    text->setWordWrap(true);
    column->addWidget(text);
    m_dateButton = kitButton(ButtonRole::text, investmentDayText(m_startDate), this,
                             QStringLiteral("calendar_today"), QStringLiteral("startTrackingDate"));
    connect(m_dateButton, &QPushButton::clicked, this, [this] {
        if (const auto day = pickInvestmentDay(this, m_startDate))
            setStartDay(*day);
    });
    column->addWidget(m_dateButton, 0, startAlignment());
    column->addWidget(ExpansionFormPieces::muted(t.investmentAskNote(), this));
    column->addWidget(typeLabel(t.startTrackingWhich(), TypeRole::labelLarge, s.outline, this));
    m_domains = ExpansionFormPieces::chipRow(this, QStringLiteral("startTrackingDomains"));
    column->addWidget(m_domains);
    m_message = ExpansionFormPieces::messageLine(QString(), this);
    column->addWidget(m_message);
    auto* buttons = new QHBoxLayout;
    auto* cancel =
        kitButton(ButtonRole::outlined, t.financeCancel(), this, {}, QStringLiteral("startTrackingCancel"));
    // Ends the sheet without writing. It does not call back a write already sent: start() then
    // finds its QPointer null if the sheet has been destroyed.
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT finished(false); });
    m_start = kitButton(ButtonRole::filled, t.startTrackingConfirm(), this, {},
                        QStringLiteral("startTrackingConfirm"));
    connect(m_start, &QPushButton::clicked, this, [this] { start(); });
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_start, 1);
    column->addLayout(buttons);
    column->addStretch(1);
    // Last, because it also sets the state of m_start, which must exist by then.
    rebuildDomains();
}

void StartTrackingSheet::setStartDay(const QDate& day) {
    if (!day.isValid())
        return;
    m_startDate = ExpansionFormPieces::startOfPickedDay(day);
    m_dateButton->setText(buttonText(investmentDayText(m_startDate)));
}

// Works like the other form's chips, but there are no amounts to check here, so the start button
// is updated directly.
void StartTrackingSheet::rebuildDomains() {
    ExpansionFormPieces::fillDomainChips(m_domains, m_domain, false, [this](std::optional<FinanceDomain> d) {
        m_domain = d;
        rebuildDomains();
    });
    m_start->setEnabled(canStart());
}

// Sends only the scenario's id with the chosen domain and start; the rest of the scenario is not
// written back. *m_domain has no check of its own, so canStart() must not hold without a domain.
QCoro::Task<> StartTrackingSheet::start() {
    if (!canStart() || !m_container)
        co_return;
    QPointer<StartTrackingSheet> self(this);
    const std::shared_ptr<const FinanceApi> finance = m_container->read(faceProvider<FinanceApi>());
    m_saving = true;
    m_start->setEnabled(false);
    auto written = finance->startTracking(m_zone, m_scenario.id, *m_domain, m_startDate);
    const Result<void> answer = co_await written;
    if (!self)
        co_return;
    m_saving = false;
    m_start->setEnabled(canStart());
    // A failure keeps the sheet open with the chosen day and domain untouched, so the user can
    // press start again.
    if (!answer) {
        m_message->setText(writeFailedText(answer.failure()));
        m_message->show();
        co_return;
    }
    Q_EMIT finished(true);
}

// Without an existing scenario the sheet creates a new investment, and domain is then the one
// chosen at first. The caller gets the sheet's result once it has closed.
QCoro::Task<bool> showRetroactiveInvestmentSheet(QWidget* context, std::optional<FinanceDomain> domain,
                                                 std::optional<ExpansionScenario> existing,
                                                 ProviderContainer* container) {
    auto shown =
        ExpansionFormPieces::execSheet(new RetroactiveInvestmentSheet(domain, std::move(existing), container),
                                       context, QStringLiteral("retroactiveInvestmentBottomSheet"));
    co_return co_await shown;
}

QCoro::Task<bool> showStartTrackingDialog(QWidget* context, ExpansionScenario scenario,
                                          ProviderContainer* container) {
    auto shown = ExpansionFormPieces::execSheet(new StartTrackingSheet(std::move(scenario), container),
                                                context, QStringLiteral("startTrackingBottomSheet"));
    co_return co_await shown;
}

QCoro::Task<bool> showAddInvestmentSheet(QWidget* context, ProviderContainer* container) {
    // The chooser can stay open for long, and the widget it was opened from may be destroyed
    // meanwhile. The guard tells whether there is still something to open the next sheet over.
    QPointer<QWidget> guard(context);
    const auto& t = investmentTexts();
    auto* chooser = new QWidget;
    chooser->setObjectName(QStringLiteral("investmentKindChooser"));
    auto* column = new QVBoxLayout(chooser);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::m);
    auto* title = typeLabel(t.investmentChooserTitle(), TypeRole::headlineSmall,
                            activeColorScheme().onSurface, chooser);
    title->setWordWrap(true);
    column->addWidget(title);
    // The sheet is created before the cards because their callbacks capture it in order to close
    // it.
    auto* sheet = new BottomSheet(chooser, context);
    sheet->setObjectName(QStringLiteral("investmentKindBottomSheet"));
    // Lives in the coroutine frame, so the cards may hold a reference to it while the function is
    // suspended below. 0 means no card was tapped, 1 considering, 2 already owned.
    int picked = 0;
    column->addWidget(new InvestmentKindCard(
        QStringLiteral("explore"), t.investmentConsidering(), t.investmentConsideringText(),
        QStringLiteral("kindConsidering"),
        [sheet, &picked] {
            picked = 1;
            sheet->accept();
        },
        chooser));
    column->addWidget(new InvestmentKindCard(
        QStringLiteral("check_circle"), t.investmentAlreadyHave(), t.investmentAlreadyHaveText(),
        QStringLiteral("kindAlreadyHave"),
        [sheet, &picked] {
            picked = 2;
            sheet->accept();
        },
        chooser));
    const int code = co_await execAsync(sheet);
    // Any of three things ends the flow with false: the chooser was dismissed, the calling widget
    // is gone, or it closed without a card being tapped.
    if (code != QDialog::Accepted || !guard || picked == 0)
        co_return false;
    // The chooser is finished by now, so the two sheets follow one another. The answer returned is
    // the second sheet's: picking a card and then cancelling the form does not count as added.
    if (picked == 1) {
        auto next = showExpansionScenarioSheet(guard.data(), std::nullopt, container);
        co_return co_await next;
    }
    // Neither a domain nor an existing scenario is given, so the form opens empty and the user has
    // to choose the domain before saving.
    auto next = showRetroactiveInvestmentSheet(guard.data(), std::nullopt, std::nullopt, container);
    co_return co_await next;
}

} // namespace vd
