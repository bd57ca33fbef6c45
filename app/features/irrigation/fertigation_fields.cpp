#include "features/irrigation/fertigation_fields.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/units.h"
#include "data/services/irrigation/public/dilution_ratio_advice.h"
#include "data/services/irrigation/public/fertigation_planner.h"
#include "data/services/irrigation/public/irrigation_api.h"
#include "data/services/irrigation/public/irrigation_zone_rules.h"
#include "data/services/irrigation/public/nitrogen_delivery_check.h"
#include "features/irrigation/dilution_ratio_guidance.h"
#include "features/irrigation/dose_rate_override.h"
#include "features/irrigation/flow_rate_calculator.h"
#include "features/irrigation/nitrogen_check_panel.h"
#include "shared/buttons.h"
#include "shared/dialog_layout.h"
#include "shared/icons.h"
#include "shared/in_window_dialog.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/segmented_button.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <set>

namespace vd {

namespace {

constexpr InjectorKind kInjectorKinds[] = {InjectorKind::differentialPressure, InjectorKind::venturi,
                                           InjectorKind::proportional, InjectorKind::other};
constexpr FertilizerForm kForms[] = {FertilizerForm::waterSoluble, FertilizerForm::liquid,
                                     FertilizerForm::other};

double numberOr0(const QString& text) {
    return DecimalText::parse(text.trimmed()).value_or(0.0);
}

OutlinedField* field(const QString& label, const QString& name, QWidget* parent, bool numeric = true) {
    auto* f = new OutlinedField(label, parent);
    f->edit()->setObjectName(name);
    if (numeric)
        f->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return f;
}

QLabel* fieldNote(const QString& text, QWidget* parent, const QString& name = {}) {
    return plainTextLabel(text, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, parent, name);
}

QString fixedText(double value, int decimals) {
    return DecimalText::fixed(value, decimals);
}

} // namespace

QString FertigationFields::injectorKindHint(InjectorKind kind) {
    switch (kind) {
    case InjectorKind::differentialPressure:
        return QStringLiteral("EZ-FLO, Add-It — fertilizer gradually drawn from the tank as water flows.");
    case InjectorKind::venturi:
        return QStringLiteral("Mazzei, generic venturi — vacuum draws concentrate from the tank.");
    case InjectorKind::proportional:
        return QStringLiteral("Dosatron, Chemilizer — water-powered metered injection.");
    case InjectorKind::other:
        return QStringLiteral("Refill cadence estimated as ratio × tank size ÷ irrigation flow.");
    }
    return {};
}

QString FertigationFields::fertilizerFormHint(FertilizerForm form, Units units) {
    const bool metric = units == Units::metric;
    switch (form) {
    case FertilizerForm::waterSoluble:
        return metric ? QStringLiteral("Manufacturer rule: ~4.9 g per m² per refill.")
                      : QStringLiteral("Manufacturer rule: 1 lb per 1000 sq ft per refill.");
    case FertilizerForm::liquid:
        return metric ? QStringLiteral("Manufacturer rule: ~5.1 mL per m² per refill.")
                      : QStringLiteral("Manufacturer rule: 2 cups per 1000 sq ft per refill.");
    case FertilizerForm::other:
        return QStringLiteral(
            "Custom blend / compost tea / fish emulsion. Enter N-P-K % below for an N-based dose "
            "estimate.");
    }
    return {};
}

QString FertigationFields::relativeRefillDate(const QDateTime& at) {
    const qint64 days = asPropertyTime(at).date().daysTo(propertyNow().date());
    if (days < 1)
        return QStringLiteral("today");
    if (days == 1)
        return QStringLiteral("yesterday");
    return QStringLiteral("%1 days ago").arg(days);
}

QString FertigationFields::doseLine(const FertigationRecommendation& rec, const FertigationSetup& setup,
                                    Units units) {
    const bool metric = units == Units::metric;
    const double cups = rec.doseCups.value_or(0);
    QString line = metric ? fixedText(cups * unit_factors::cupToMl, 0) + QStringLiteral(" mL")
                          : fixedText(cups, 1) + QStringLiteral(" cups");
    if (rec.doseLb) {
        const double kg = *rec.doseLb * unit_factors::lbToKg;
        line += QStringLiteral(" (~") +
                (metric ? fixedText(kg, kg < 10 ? 1 : 0) + QStringLiteral(" kg")
                        : fixedText(*rec.doseLb, 2) + QStringLiteral(" lb")) +
                u')';
    }
    const QString label = setup.fertilizerLabel && !setup.fertilizerLabel->isEmpty()
                              ? *setup.fertilizerLabel
                              : QStringLiteral("your fertilizer");
    return line + QStringLiteral(" of ") + label;
}

FertigationFields::FertigationFields(Units units, ScheduleSource schedule, QWidget* parent)
    : QWidget(parent)
    , m_units(units)
    , m_schedule(std::move(schedule)) {
    setObjectName(QStringLiteral("fertigationFields"));
    const bool metric = units == Units::metric;
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);

    column->addWidget(plainTextLabel(QStringLiteral("Injector type"), TypeRole::labelLarge, {}, this));
    m_kindChips =
        new SegmentedButton({{QStringLiteral("Tank + dilution"), {}, QStringLiteral("kindTank")},
                             {QStringLiteral("Venturi"), {}, QStringLiteral("kindVenturi")},
                             {QStringLiteral("Proportional"), {}, QStringLiteral("kindProportional")},
                             {QStringLiteral("Other"), {}, QStringLiteral("kindOther")}},
                            this);
    m_kindChips->setFillsWidth(true);
    column->addWidget(m_kindChips);
    m_kindHint = fieldNote({}, this, QStringLiteral("injectorKindHint"));
    column->addWidget(m_kindHint);
    connect(m_kindChips, &SegmentedButton::chosen, this, [this](int index) {
        m_kind = kInjectorKinds[index];
        showKind();
        m_doseOverride->setKind(m_kind);
    });

    m_brand =
        field(QStringLiteral("Brand / model (optional)"), QStringLiteral("injectorBrandField"), this, false);
    m_brand->setHint(QStringLiteral("EZ-FLO, Mazzei, Dosatron, Add-It…"));
    column->addWidget(m_brand);
    m_name = field(QStringLiteral("Custom name (optional)"), QStringLiteral("setupNameField"), this, false);
    column->addWidget(m_name);
    m_tank = field(metric ? QStringLiteral("Tank size (litres)") : QStringLiteral("Tank size (gallons)"),
                   QStringLiteral("tankField"), this);
    m_tank->edit()->setText(QStringLiteral("2.5"));
    column->addWidget(m_tank);
    m_ratio = field(QStringLiteral("Dilution ratio (1:N)"), QStringLiteral("ratioField"), this);
    m_ratio->edit()->setText(QStringLiteral("1000"));
    auto* ratioRow = new QHBoxLayout;
    ratioRow->setSpacing(spacing::s);
    ratioRow->addWidget(m_ratio, 1);
    QPushButton* ratioHelp = textButton(QStringLiteral("What's this?"), this);
    ratioHelp->setObjectName(QStringLiteral("ratioHelpButton"));
    ratioRow->addWidget(ratioHelp, 0, Qt::AlignVCenter);
    column->addLayout(ratioRow);
    connect(ratioHelp, &QPushButton::clicked, this, [this] { showDilutionRatioHelp(this); });
    m_guidance = new DilutionRatioGuidance(this);
    column->addWidget(m_guidance);
    connect(m_guidance, &DilutionRatioGuidance::ratioChosen, this, [this](const QString& ratio) {
        m_ratio->edit()->setText(ratio);
        refreshNitrogenCheck();
    });
    connect(m_guidance, &DilutionRatioGuidance::suggestRequested, this, &FertigationFields::suggestSpeed);
    m_flow =
        field(metric ? QStringLiteral("System flow rate (L/h)") : QStringLiteral("System flow rate (GPH)"),
              QStringLiteral("flowField"), this);
    column->addWidget(m_flow);
    column->addWidget(
        fieldNote(QStringLiteral("Not sure? Your emitter count × each emitter's rate (printed on the "
                                 "line or its packaging) gives it."),
                  this));
    m_flowCalculator = new FlowRateCalculator(units, this);
    column->addWidget(m_flowCalculator);
    connect(m_flowCalculator, &FlowRateCalculator::applied, this, [this](const QString& flow) {
        m_flow->edit()->setText(flow);
        refreshNitrogenCheck();
    });

    column->addWidget(plainTextLabel(QStringLiteral("Fertilizer form"), TypeRole::labelLarge, {}, this));
    m_formChips =
        new SegmentedButton({{QStringLiteral("Water-soluble crystals"), {}, QStringLiteral("formSoluble")},
                             {QStringLiteral("Liquid concentrate"), {}, QStringLiteral("formLiquid")},
                             {QStringLiteral("Other"), {}, QStringLiteral("formOther")}},
                            this);
    m_formChips->setFillsWidth(true);
    column->addWidget(m_formChips);
    m_formHint = fieldNote({}, this, QStringLiteral("fertilizerFormHint"));
    column->addWidget(m_formHint);
    m_doseOverride = new DoseRateOverride(units, this);
    column->addWidget(m_doseOverride);
    connect(m_doseOverride, &DoseRateOverride::edited, this, &FertigationFields::refreshNitrogenCheck);
    connect(m_formChips, &SegmentedButton::chosen, this, [this](int index) {
        m_form = kForms[index];
        showForm();
        refreshNitrogenCheck();
    });

    m_label = field(QStringLiteral("Fertilizer label (optional)"), QStringLiteral("fertilizerLabelField"),
                    this, false);
    m_label->setHint(QStringLiteral("e.g. Miracle-Gro 24-8-16"));
    column->addWidget(m_label);
    m_npkCaption = plainTextLabel({}, TypeRole::labelLarge, {}, this, QStringLiteral("npkCaption"));
    column->addWidget(m_npkCaption);
    auto* npk = new QHBoxLayout;
    npk->setSpacing(spacing::s);
    m_n = field(QStringLiteral("N %"), QStringLiteral("nField"), this);
    m_p = field(QStringLiteral("P %"), QStringLiteral("pField"), this);
    m_k = field(QStringLiteral("K %"), QStringLiteral("kField"), this);
    for (auto* f : {m_n, m_p, m_k})
        npk->addWidget(f, 1);
    column->addLayout(npk);

    auto* areaRow = new QHBoxLayout;
    areaRow->setSpacing(spacing::s);
    m_area = field(metric ? QStringLiteral("Coverage area (m²)") : QStringLiteral("Coverage area (sq ft)"),
                   QStringLiteral("coverageField"), this);
    areaRow->addWidget(m_area, 1);
    m_useEstimate = textButton(QStringLiteral("Use est."), this);
    m_useEstimate->setObjectName(QStringLiteral("useEstimateButton"));
    areaRow->addWidget(m_useEstimate, 0, Qt::AlignVCenter);
    column->addLayout(areaRow);
    m_areaNote = fieldNote({}, this, QStringLiteral("coverageNote"));
    column->addWidget(m_areaNote);
    connect(m_useEstimate, &QPushButton::clicked, this, [this] {
        if (m_estimateSqft)
            m_area->edit()->setText(coverageAreaFieldText(m_estimateSqft, m_units));
        refreshNitrogenCheck();
    });
    m_nitrogenCheck = new NitrogenCheckPanel(units, this);
    column->addWidget(m_nitrogenCheck);
    for (OutlinedField* f : {m_tank, m_ratio, m_flow, m_n, m_area})
        connect(f->edit(), &QLineEdit::textChanged, this, &FertigationFields::refreshNitrogenCheck);

    m_refillCard = new QFrame(this);
    m_refillCard->setObjectName(QStringLiteral("refillCard"));
    m_refillCard->setAutoFillBackground(true);
    QPalette tint = m_refillCard->palette();
    tint.setColor(QPalette::Window, s.secondaryContainer);
    m_refillCard->setPalette(tint);
    auto* card = new QVBoxLayout(m_refillCard);
    card->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    card->setSpacing(spacing::xs);
    auto* header = new QHBoxLayout;
    auto* drop = new QLabel(m_refillCard);
    drop->setPixmap(Icons::icon(QStringLiteral("water_drop"), 18, s.onSecondaryContainer).pixmap(18, 18));
    header->addWidget(drop);
    header->addWidget(plainTextLabel(QStringLiteral("Next refill dose"), TypeRole::titleSmall,
                                     s.onSecondaryContainer, m_refillCard),
                      1);
    card->addLayout(header);
    m_refillDose = plainTextLabel({}, TypeRole::titleMedium, s.onSecondaryContainer, m_refillCard,
                                  QStringLiteral("refillDose"));
    m_refillDays = plainTextLabel({}, TypeRole::bodyMedium, s.onSecondaryContainer, m_refillCard,
                                  QStringLiteral("refillDays"));
    m_refillLast = plainTextLabel({}, TypeRole::bodyMedium, s.onSecondaryContainer, m_refillCard,
                                  QStringLiteral("refillLast"));
    m_refillPlaceholder = plainTextLabel(
        QStringLiteral("Suggested dose will appear here once tank size, dilution ratio, flow, fertilizer "
                       "form, and irrigation schedule are filled in. Save the setup to refresh the "
                       "calculation."),
        TypeRole::bodyMedium, s.onSurfaceVariant, m_refillCard, QStringLiteral("refillPlaceholder"));
    QFont italic = m_refillPlaceholder->font();
    italic.setItalic(true);
    m_refillPlaceholder->setFont(italic);
    for (auto* label : {m_refillDose, m_refillDays, m_refillLast, m_refillPlaceholder})
        card->addWidget(label);
    column->addWidget(m_refillCard);
    m_refillCard->hide();
    m_markRefilled =
        outlinedButton(QStringLiteral("Mark refilled now"), this, QStringLiteral("check_circle"));
    m_markRefilled->setObjectName(QStringLiteral("markRefilledButton"));
    column->addWidget(m_markRefilled, 0, Qt::AlignLeading);
    m_markRefilled->hide();
    connect(m_markRefilled, &QPushButton::clicked, this, &FertigationFields::markRefilledClicked);

    showKind();
    showForm();
    showEstimate(std::nullopt);
    m_flowCalculator->setSystem(std::nullopt);
}

void FertigationFields::load(const FertigationSetup& setup) {
    m_kind = setup.injectorKind;
    m_form = setup.fertilizerForm;
    m_brand->edit()->setText(setup.injectorBrand.value_or(QString()));
    m_name->edit()->setText(setup.name);
    m_tank->edit()->setText(tankVolumeFieldText(m_units, setup.tankGal));
    m_ratio->edit()->setText(QString::number(setup.dilutionRatio));
    m_flow->edit()->setText(flowRateFieldText(m_units, setup.systemFlowGph));
    m_area->edit()->setText(coverageAreaFieldText(setup.coverageSqft, m_units));
    m_label->edit()->setText(setup.fertilizerLabel.value_or(QString()));
    m_n->edit()->setText(fixedText(setup.fertilizerNPct * 100, 0));
    m_p->edit()->setText(fixedText(setup.fertilizerPPct * 100, 0));
    m_k->edit()->setText(fixedText(setup.fertilizerKPct * 100, 0));
    m_doseOverride->load(setup.doseLbPer1000Sqft, setup.doseCupsPer1000Sqft, setup.injectorKind);
    showKind();
    showForm();
    refreshNitrogenCheck();
}

ZoneFertigationEdit FertigationFields::edit() const {
    ZoneFertigationEdit e;
    e.name = m_name->edit()->text();
    e.kind = m_kind;
    e.brand = m_brand->edit()->text();
    e.tankGal = parseTankVolumeField(m_tank->edit()->text(), m_units).value_or(0.0);
    bool whole = false;
    const qlonglong ratio = m_ratio->edit()->text().trimmed().toLongLong(&whole);
    e.dilutionRatio = whole ? ratio : 0;
    e.systemFlowGph = parseTankVolumeField(m_flow->edit()->text(), m_units).value_or(0.0);
    e.fertilizerLabel = m_label->edit()->text();
    e.form = m_form;
    e.nFraction = numberOr0(m_n->edit()->text()) / 100;
    e.pFraction = numberOr0(m_p->edit()->text()) / 100;
    e.kFraction = numberOr0(m_k->edit()->text()) / 100;
    e.coverageSqft = parseCoverageAreaField(m_area->edit()->text(), m_units);
    // Both doses are kept whatever the form; the planner falls back to its default without one.
    e.doseLbPer1000Sqft = m_doseOverride->doseLbPer1000Sqft();
    e.doseCupsPer1000Sqft = m_doseOverride->doseCupsPer1000Sqft();
    return e;
}

void FertigationFields::showKind() {
    m_kindChips->setCurrent(int(std::find(std::begin(kInjectorKinds), std::end(kInjectorKinds), m_kind) -
                                std::begin(kInjectorKinds)));
    m_kindHint->setText(injectorKindHint(m_kind));
}

void FertigationFields::showForm() {
    m_formChips->setCurrent(
        int(std::find(std::begin(kForms), std::end(kForms), m_form) - std::begin(kForms)));
    m_formHint->setText(fertilizerFormHint(m_form, m_units));
    m_doseOverride->setForm(m_form);
    m_doseOverride->setVisible(m_form != FertilizerForm::other);
    m_npkCaption->setText(
        m_form == FertilizerForm::other
            ? QStringLiteral("Fertilizer N-P-K (required for dose math)")
            : QStringLiteral("Fertilizer N-P-K (optional — used for a dose-vs-need check)"));
}

void FertigationFields::setZoneCrops(std::vector<PlantUse> uses, std::map<PlantUse, double> annualRates) {
    m_zoneUses = std::move(uses);
    m_annualRates = std::move(annualRates);
    refreshNitrogenCheck();
}

void FertigationFields::setSystem(std::optional<IrrigationType> type) {
    m_flowCalculator->setSystem(type);
}

FertigationDraft FertigationFields::draft() const {
    FertigationDraft d = m_schedule ? m_schedule() : FertigationDraft{};
    const ZoneFertigationEdit e = edit();
    d.tankGal = e.tankGal;
    d.flowGph = e.systemFlowGph;
    d.dilutionRatio = e.dilutionRatio;
    d.nFraction = e.nFraction;
    d.coverageSqft = e.coverageSqft;
    d.form = e.form;
    d.doseLbPer1000Sqft = e.doseLbPer1000Sqft;
    return d;
}

void FertigationFields::refreshNitrogenCheck() {
    const auto rates = m_annualRates;
    m_nitrogenCheck->showResult(NitrogenDeliveryCheck::compute(
        draft(), m_zoneUses,
        [&rates](PlantUse use) -> std::optional<double> {
            const auto it = rates.find(use);
            return it == rates.end() ? std::nullopt : std::optional(it->second);
        },
        m_units));
}

namespace {

// "How heavy a feeder is this zone?": the intensity 0 (light) to 3 (very heavy), none on Cancel.
std::optional<int> askFeederIntensity(QWidget* parent) {
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("feederDialog"));
    QVBoxLayout* layout = messageDialogLayout(&dialog, QStringLiteral("How heavy a feeder is this zone?"));
    std::optional<int> chosen;
    const char* options[] = {"Light — natives, herbs, established perennials (Slow)",
                             "Medium — annual flowers, mixed ornamentals (#1)",
                             "Heavy — vegetable garden, fruit trees (#2)",
                             "Very heavy — boost feeding, peak growth (Fast)"};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = dialogButton(QString::fromUtf8(options[i]), "text", "feederOption", &dialog);
        b->setObjectName(QStringLiteral("feederOption%1").arg(i));
        QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, &chosen, i] {
            chosen = i;
            dialog.accept();
        });
        layout->addWidget(b);
    }
    QPushButton* cancel = dialogButton(QStringLiteral("Cancel"), "text", "feederCancel", &dialog);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    layout->addLayout(dialogButtonRow({cancel}));
    dialog.exec();
    return chosen;
}

} // namespace

void FertigationFields::suggestSpeed(bool withFloDisc) {
    const FertigationDraft d = draft();
    const double weekly = d.weeklyGallons();
    const auto notify = [](const QString& text, int durationMs) {
        SnackBar bar;
        bar.text = text;
        bar.durationMs = durationMs;
        showSnackBarNow(SnackBarMessenger::root(), bar);
    };
    if (!(d.tankGal > 0) || !(weekly > 0)) {
        notify(DilutionRatioAdvice::kNeedsInputs, 4000);
        return;
    }
    std::optional<EzfloSpeedSuggestion> suggestion;
    if (!m_zoneUses.empty()) {
        suggestion = FertigationPlanner::suggestEzfloSpeedForCategories(
            std::set<PlantUse>(m_zoneUses.begin(), m_zoneUses.end()), withFloDisc, d.tankGal, weekly);
    } else {
        QPointer<FertigationFields> self(this);
        const auto intensity = askFeederIntensity(this);
        if (!self || !intensity)
            return;
        suggestion =
            FertigationPlanner::suggestEzfloSpeedForIntensity(withFloDisc, *intensity, d.tankGal, weekly);
    }
    if (!suggestion)
        return;
    m_ratio->edit()->setText(DilutionRatioAdvice::ratioFieldText(suggestion->ratio));
    notify(DilutionRatioAdvice::suggestionMessage(*suggestion), 7000);
}

void FertigationFields::showDilutionRatioHelp(QWidget* parent) {
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dilutionRatioHelp"));
    QVBoxLayout* layout = messageDialogLayout(&dialog, QStringLiteral("Dilution ratio"));
    auto* scroll = new QScrollArea(&dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::m);
    column->addWidget(dialogText(
        QStringLiteral(
            "How much irrigation water dilutes each gallon of fertilizer concentrate. A 1:200 ratio means "
            "1 gallon of tank solution dispenses across 200 gallons of irrigation water."),
        body, QStringLiteral("ratioHelpIntro")));
    QLabel* heading = plainTextLabel(QStringLiteral("Where to find yours"), TypeRole::titleSmall, {}, body);
    QFont semiBold = heading->font();
    semiBold.setWeight(QFont::DemiBold);
    heading->setFont(semiBold);
    column->addWidget(heading);
    column->addWidget(dialogText(
        QStringLiteral(
            "• EZ-FLO: usually 100–1000:1 depending on the model. Hose-bibb units (the ¾, 1, 2-gal series) "
            "are commonly 200:1. Mainline units may be adjustable.\n\n"
            "• Dosatron: precise + adjustable via the knob. Common D14 is 200:1; D8 is 100:1.\n\n"
            "• Mazzei venturi: varies widely by model. Often 8–67:1 (1.5%–12% concentration). Check the "
            "model spec sheet.\n\n"
            "• Add-It: typically 100–500:1.\n\n"
            "If unsure, look at your injector's manual or the label on the unit itself. As a starting "
            "estimate, 200:1 is a reasonable default for hose-bibb consumer units."),
        body, QStringLiteral("ratioHelpBrands")));
    column->addStretch(1);
    scroll->setWidget(body);
    scroll->setMinimumHeight(260);
    layout->addWidget(scroll, 1);
    QPushButton* close = dialogButton(QStringLiteral("Close"), "text", "ratioHelpClose", &dialog);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addLayout(dialogButtonRow({close}));
    dialog.exec();
}

void FertigationFields::showEstimate(std::optional<double> sqft) {
    m_estimateSqft = sqft;
    const bool metric = m_units == Units::metric;
    m_useEstimate->setVisible(m_estimateSqft.has_value());
    m_area->setHint(m_estimateSqft
                        ? QStringLiteral("Estimate: ") + coverageAreaFieldText(m_estimateSqft, m_units)
                        : QString());
    if (!m_estimateSqft) {
        m_areaNote->setText(
            QStringLiteral("Auto-calculated from the plots and standalone plants you assign to this "
                           "zone. Add some above to get an estimate, or type a measured value."));
        return;
    }
    const double perPlant = IrrigationZoneRules::kSqftPerStandalonePlant;
    m_areaNote->setText(
        QStringLiteral("Auto-estimate from your selections — plot dimensions + ~") +
        (metric ? fixedText(perPlant * unit_factors::sqFtToSqM, 1) +
                      QStringLiteral(" m² per standalone plant. Click ")
                : fixedText(perPlant, 0) + QStringLiteral(" sq ft per standalone plant. Click ")) +
        QStringLiteral("\"Use est.\" or override with a measured value."));
}

std::optional<FertigationRecommendation>
FertigationFields::savedPlan(const std::optional<IrrigationZone>& zone, const FertigationSetup& setup) {
    if (!zone || !zone->irrigationType || *zone->irrigationType == IrrigationType::none)
        return std::nullopt;
    const IrrigationConfig config{
        .irrigationType = *zone->irrigationType,
        .minutesPerRun = int(zone->irrigationMinutesPerRun.value_or(0)),
        .runsPerWeek =
            zone->irrigationRunsPerWeek ? std::optional(int(*zone->irrigationRunsPerWeek)) : std::nullopt,
        .intervalDays =
            zone->irrigationIntervalDays ? std::optional(int(*zone->irrigationIntervalDays)) : std::nullopt,
        .runsPerDay = int(zone->irrigationRunsPerDay.value_or(1)),
        .soilType = zone->soilType.value_or(SoilType::loam),
        .mulchType = zone->mulchType.value_or(MulchType::none)};
    if (!config.isConfigured())
        return std::nullopt;
    return FertigationPlanner().compute(config, setup);
}

void FertigationFields::setMarkRefilledAvailable(bool available) {
    m_markRefilledAvailable = available;
    m_markRefilled->setVisible(available && m_refillCard->isVisibleTo(this));
}

void FertigationFields::showRefillPlan(const std::optional<IrrigationZone>& zone,
                                       const std::optional<FertigationSetup>& setup,
                                       const std::optional<QDateTime>& lastRefill) {
    m_refillCard->setVisible(setup.has_value());
    m_markRefilled->setVisible(setup.has_value() && m_markRefilledAvailable);
    if (!setup)
        return;
    const std::optional<FertigationRecommendation> rec = savedPlan(zone, *setup);
    const bool planned = rec && rec->doseCups;
    m_refillDose->setVisible(planned);
    m_refillDays->setVisible(planned);
    m_refillLast->setVisible(planned && lastRefill.has_value());
    m_refillPlaceholder->setVisible(!planned);
    if (!planned)
        return;
    m_refillDose->setText(doseLine(*rec, *setup, m_units));
    m_refillDays->setText(
        QStringLiteral("Tank projected to last %1 days at the current schedule.").arg(rec->daysPerTank));
    if (lastRefill)
        m_refillLast->setText(QStringLiteral("Last refilled ") + relativeRefillDate(*lastRefill) + u'.');
}

} // namespace vd
