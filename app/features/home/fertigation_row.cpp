#include "features/home/fertigation_row.h"
#include "l10n/app_localizations.h"

#include "features/home/home_services.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/providers/dashboard_water_providers.h"
#include "shared/rounded_box.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {
QColor urgencyColor(FertigationUrgency urgency) {
    const auto& c = activeColorScheme();
    if (urgency == FertigationUrgency::overdue)
        return c.error;
    return c.tertiary.isValid() ? c.tertiary : c.secondary;
}
} // namespace

FertigationRow::FertigationRow(const FertigationRefill& refill, ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_container(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("fertigationRow"));
    const auto& c = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    setLabelColor(divider, c.outlineVariant);
    m_divider = divider;
    column->addWidget(divider);

    auto* first = new QHBoxLayout;
    first->setSpacing(spacing::s);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(20, 20);
    first->addWidget(m_icon);
    m_name = typeLabel(QString(), TypeRole::titleMedium, c.onSurface, this);
    m_name->setObjectName(QStringLiteral("fertigationName"));
    QFont nf = m_name->font();
    nf.setWeight(QFont::DemiBold);
    m_name->setFont(nf);
    first->addWidget(m_name, 1);
    m_chip = new RoundedBox({}, 0, this);
    m_chip->setPill(true);
    auto* chipRow = new QHBoxLayout(m_chip);
    chipRow->setContentsMargins(spacing::s, 2, spacing::s, 2);
    chipRow->setSpacing(spacing::s);
    m_chipText = typeLabel(QString(), TypeRole::labelSmall, {}, m_chip, true);
    m_chipText->setObjectName(QStringLiteral("fertigationChip"));
    chipRow->addWidget(m_chipText);
    first->addWidget(m_chip, 0, Qt::AlignVCenter);
    column->addLayout(first);

    m_due = typeLabel(QString(), TypeRole::bodySmall, c.outline, this);
    m_due->setObjectName(QStringLiteral("fertigationDue"));
    column->addWidget(m_due);
    m_dose = typeLabel(QString(), TypeRole::bodySmall, c.outline, this);
    m_dose->setObjectName(QStringLiteral("fertigationDose"));
    column->addWidget(m_dose);
    m_hintSlot = new QWidget(this);
    auto* hint = new QVBoxLayout(m_hintSlot);
    hint->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_hintSlot);
    m_log = kitButton(ButtonRole::text, t.dashboardLogRefill(), this, QStringLiteral("check"),
                      QStringLiteral("logRefill"));
    setCompact(m_log);
    connect(m_log, &QPushButton::clicked, this, [this] { logRefill(); });
    column->addWidget(m_log, 0, startAlignment());
    setRefill(refill);
}

void FertigationRow::setDividerVisible(bool visible) {
    m_divider->setVisible(visible);
}

void FertigationRow::setRefill(const FertigationRefill& refill) {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_refill = refill;
    const QColor color = urgencyColor(refill.rec.urgency);
    m_icon->setPixmap(Icons::pixmap(QStringLiteral("water_drop"), 20, color, devicePixelRatioF()));
    m_name->setText(setupName(refill.setup));
    m_chip->setTint(color, 0.15, 0);
    setLabelColor(m_chipText, color);
    m_chipText->setText(refill.rec.urgency == FertigationUrgency::overdue ? t.dashboardOverdue()
                                                                          : t.dashboardSoon());
    m_due->setText(dueLine(refill.rec));
    const QString dose = doseLine(refill);
    m_dose->setText(dose);
    m_dose->setVisible(!dose.isEmpty());
    const auto& services = HomeServices::instance();
    if (m_hint) {
        m_hint->deleteLater();
        m_hint = nullptr;
    }
    if (services.fertigationCalibrationHint)
        m_hint = services.fertigationCalibrationHint(refill, m_hintSlot);
    if (m_hint)
        m_hintSlot->layout()->addWidget(m_hint);
    m_hintSlot->setVisible(m_hint != nullptr);
    m_log->setVisible(bool(services.logFertigationRefill));
}

QString FertigationRow::setupName(const FertigationSetup& setup) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!setup.name.isEmpty())
        return setup.name;
    if (setup.injectorBrand && !setup.injectorBrand->isEmpty())
        return t.dashboardBrandTank(*setup.injectorBrand);
    return t.dashboardFertilizerInjector();
}

QString FertigationRow::relativeDate(qint64 days) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (days < 0)
        return t.dashboardDaysDAgo(-days);
    if (days == 0)
        return t.dashboardToday();
    if (days == 1)
        return t.dashboardTomorrow();
    return t.dashboardDaysDays(days);
}

QString FertigationRow::dueLine(const FertigationRecommendation& rec) {
    const QString when = relativeDate(FertigationRefill::daysFromToday(rec.nextRefillAt));
    const auto& t = AppLocalizations::ofOrTemplate();
    return rec.urgency == FertigationUrgency::overdue ? t.dashboardRefillWasDue(when)
                                                      : t.dashboardNextRefill(when);
}

QString FertigationRow::doseLine(const FertigationRefill& refill) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!refill.rec.doseCups)
        return {};
    const QString fertiliser = refill.setup.fertilizerLabel && !refill.setup.fertilizerLabel->isEmpty()
                                   ? *refill.setup.fertilizerLabel
                                   : t.dashboardFertilizer();
    return t.dashboardSuggestedDoseDosecupsCups(QString::number(*refill.rec.doseCups, 'f', 1), fertiliser);
}

void FertigationRow::logRefill() {
    const auto& open = HomeServices::instance().logFertigationRefill;
    if (!open)
        return;
    QPointer<FertigationRow> self(this);
    QPointer<ProviderContainer> container = m_container;
    open(this, m_refill, [self, container](bool logged) {
        if (!logged)
            return;
        if (container)
            container->invalidate(fertigationRefillsProvider);
        if (self)
            showSnackBarNow(SnackBarMessenger::root(),
                            AppLocalizations::ofOrTemplate().dashboardRefillLogged());
    });
}

} // namespace vd
