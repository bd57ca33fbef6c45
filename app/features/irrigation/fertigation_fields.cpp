/*
 * Builds the injector form of the zone editor and turns what is typed into stored units. The text
 * fields hold most of the state, while the chosen kind and form live in m_kind and m_form, which
 * showKind() and showForm() push back into the chips and hints. edit() parses the fields, draft()
 * lays the result over the schedule supplied by the editor, and refreshNitrogenCheck() and
 * suggestSpeed() both work from that draft. The refill card takes another path: showRefillPlan()
 * plans from the saved zone and setup, so typing does not move it.
 */
#include "features/irrigation/fertigation_fields.h"
#include "l10n/app_localizations.h"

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

// The order must match the kind chips built in the constructor, because the chip index is used
// directly as an index here. Index 1, for example, is both the kindVenturi chip and
// InjectorKind::venturi, so reordering one list alone would store the wrong kind.
constexpr InjectorKind kInjectorKinds[] = {InjectorKind::differentialPressure, InjectorKind::venturi,
                                           InjectorKind::proportional, InjectorKind::other};
// Paired by position with the form chips in the same way: index 1 is the formLiquid chip and
// FertilizerForm::liquid.
constexpr FertilizerForm kForms[] = {FertilizerForm::waterSoluble, FertilizerForm::liquid,
                                     FertilizerForm::other};

// Empty and unreadable text both come back as 0, so a caller cannot tell a blank field from a
// typed zero.
double numberOr0(const QString& text) {
    return DecimalText::parse(text.trimmed()).value_or(0.0);
}

// The object name goes on the inner line edit, not on the OutlinedField around it, so a lookup by
// name finds the QLineEdit. The numeric hint only suggests a keyboard for on-screen input; it does
// not reject other characters, which is why edit() has to cope with text that is not a number.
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
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (kind) {
    case InjectorKind::differentialPressure:
        return t.irrigationEzFloAddFertilizer();
    case InjectorKind::venturi:
        return t.irrigationMazzeiGenericVenturiVacuum();
    case InjectorKind::proportional:
        return t.irrigationDosatronChemilizerWaterPowered();
    case InjectorKind::other:
        return t.irrigationRefillCadenceEstimatedRatio();
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new kind is added without a hint.
    return {};
}

// The unit system changes the wording for the soluble and liquid forms; the hint for other is the
// same in both.
QString FertigationFields::fertilizerFormHint(FertilizerForm form, Units units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool metric = units == Units::metric;
    switch (form) {
    case FertilizerForm::waterSoluble:
        return metric ? t.irrigationManufacturerRuleGPer() : t.irrigationManufacturerRuleLbPer();
    case FertilizerForm::liquid:
        return metric ? t.irrigationManufacturerRuleMlPer() : t.irrigationManufacturerRuleCupsPer();
    case FertilizerForm::other:
        return t.irrigationCustomBlendCompostTea();
    }
    return {};
}

QString FertigationFields::relativeRefillDate(const QDateTime& at) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Both moments are turned into property time and cut to dates before subtracting, so calendar
    // days are counted, not spans of 24 hours. A refill at 23:50 read at 00:10 gives 1 and shows
    // as yesterday, although twenty minutes have passed.
    const qint64 days = asPropertyTime(at).date().daysTo(propertyNow().date());
    // Negative counts land here too, so a refill dated after today reads as today.
    if (days < 1)
        return t.irrigationRefilledToday();
    if (days == 1)
        return t.irrigationRefilledYesterday();
    return t.irrigationDaysAgo(int(days));
}

QString FertigationFields::doseLine(const FertigationRecommendation& rec, const FertigationSetup& setup,
                                    Units units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool metric = units == Units::metric;
    // A missing cup dose prints as 0. showRefillPlan() calls this only once it has checked that
    // doseCups is set, and another caller should do the same.
    const double cups = rec.doseCups.value_or(0);
    QString line = metric ? fixedText(cups * unit_factors::cupToMl, 0) + QStringLiteral(" mL")
                          : fixedText(cups, 1) + QStringLiteral(" cups");
    // The weight is an optional extra in brackets. Metric drops the decimal from 10 kg up, so 4.26
    // kg prints with one decimal and 12.4 kg prints as 12 kg, while pounds keep two decimals
    // throughout.
    if (rec.doseLb) {
        const double kg = *rec.doseLb * unit_factors::lbToKg;
        line += QStringLiteral(" (~") +
                (metric ? fixedText(kg, kg < 10 ? 1 : 0) + QStringLiteral(" kg")
                        : fixedText(*rec.doseLb, 2) + QStringLiteral(" lb")) +
                u')';
    }
    // A label that is absent and one that is stored but empty are treated alike; both fall back to
    // the translated generic word.
    const QString label = setup.fertilizerLabel && !setup.fertilizerLabel->isEmpty()
                              ? *setup.fertilizerLabel
                              : t.irrigationFertilizer();
    return line + QStringLiteral(" of ") + label;
}

// Creates the widgets in the order they appear on screen and wires them up as it goes. Several
// handlers use members assigned further down, such as m_doseOverride and m_nitrogenCheck, and
// those pointers have no initial value. Nothing may therefore trigger such a handler before the
// later widget exists.
FertigationFields::FertigationFields(Units units, ScheduleSource schedule, QWidget* parent)
    : QWidget(parent)
    , m_units(units)
    , m_schedule(std::move(schedule)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("fertigationFields"));
    const bool metric = units == Units::metric;
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);

    column->addWidget(plainTextLabel(t.irrigationInjectorType(), TypeRole::labelLarge, {}, this));
    m_kindChips = new SegmentedButton({{t.irrigationTankDilution(), {}, QStringLiteral("kindTank")},
                                       {t.irrigationVenturi(), {}, QStringLiteral("kindVenturi")},
                                       {t.irrigationProportional(), {}, QStringLiteral("kindProportional")},
                                       {t.irrigationOther(), {}, QStringLiteral("kindOther")}},
                                      this);
    m_kindChips->setFillsWidth(true);
    column->addWidget(m_kindChips);
    m_kindHint = fieldNote({}, this, QStringLiteral("injectorKindHint"));
    column->addWidget(m_kindHint);
    // draft() does not copy the injector kind, so this handler updates the hint and the dose
    // override without asking for a new nitrogen check.
    connect(m_kindChips, &SegmentedButton::chosen, this, [this](int index) {
        m_kind = kInjectorKinds[index];
        showKind();
        m_doseOverride->setKind(m_kind);
    });

    m_brand = field(t.irrigationBrandModelOptional(), QStringLiteral("injectorBrandField"), this, false);
    m_brand->setHint(t.irrigationEzFloMazzeiDosatron());
    column->addWidget(m_brand);
    m_name = field(t.irrigationCustomNameOptional(), QStringLiteral("setupNameField"), this, false);
    column->addWidget(m_name);
    m_tank = field(metric ? t.irrigationTankSizeLitres() : t.irrigationTankSizeGallons(),
                   QStringLiteral("tankField"), this);
    // The starting texts for tank and ratio are set before their textChanged signals are connected
    // near the nitrogen panel. Connected earlier, they would run refreshNitrogenCheck() while
    // m_nitrogenCheck is still unset.
    m_tank->edit()->setText(QStringLiteral("2.5"));
    column->addWidget(m_tank);
    m_ratio = field(t.irrigationDilutionRatioN(), QStringLiteral("ratioField"), this);
    m_ratio->edit()->setText(QStringLiteral("1000"));
    auto* ratioRow = new QHBoxLayout;
    ratioRow->setSpacing(spacing::s);
    ratioRow->addWidget(m_ratio, 1);
    QPushButton* ratioHelp = textButton(t.irrigationWhatsThis(), this);
    ratioHelp->setObjectName(QStringLiteral("ratioHelpButton"));
    ratioRow->addWidget(ratioHelp, 0, Qt::AlignVCenter);
    column->addLayout(ratioRow);
    connect(ratioHelp, &QPushButton::clicked, this, [this] { showDilutionRatioHelp(this); });
    m_guidance = new DilutionRatioGuidance(this);
    column->addWidget(m_guidance);
    // A ratio picked in the guidance is written into the ratio field, so the field stays the
    // single place edit() reads it from. The calculator's applied signal does the same with the
    // flow field.
    connect(m_guidance, &DilutionRatioGuidance::ratioChosen, this, [this](const QString& ratio) {
        m_ratio->edit()->setText(ratio);
        refreshNitrogenCheck();
    });
    connect(m_guidance, &DilutionRatioGuidance::suggestRequested, this, &FertigationFields::suggestSpeed);
    m_flow = field(metric ? t.irrigationSystemFlowRateL() : t.irrigationSystemFlowRateGph(),
                   QStringLiteral("flowField"), this);
    column->addWidget(m_flow);
    column->addWidget(fieldNote(t.irrigationNotSureEmitterCount(), this));
    m_flowCalculator = new FlowRateCalculator(units, this);
    column->addWidget(m_flowCalculator);
    connect(m_flowCalculator, &FlowRateCalculator::applied, this, [this](const QString& flow) {
        m_flow->edit()->setText(flow);
        refreshNitrogenCheck();
    });

    column->addWidget(plainTextLabel(t.irrigationFertilizerForm(), TypeRole::labelLarge, {}, this));
    m_formChips =
        new SegmentedButton({{t.irrigationWaterSolubleCrystals(), {}, QStringLiteral("formSoluble")},
                             {t.irrigationLiquidConcentrate(), {}, QStringLiteral("formLiquid")},
                             {t.irrigationOther(), {}, QStringLiteral("formOther")}},
                            this);
    m_formChips->setFillsWidth(true);
    column->addWidget(m_formChips);
    m_formHint = fieldNote({}, this, QStringLiteral("fertilizerFormHint"));
    column->addWidget(m_formHint);
    m_doseOverride = new DoseRateOverride(units, this);
    column->addWidget(m_doseOverride);
    connect(m_doseOverride, &DoseRateOverride::edited, this, &FertigationFields::refreshNitrogenCheck);
    // m_form has to be set before the two calls, since showForm() and, through draft(),
    // refreshNitrogenCheck() both read it.
    connect(m_formChips, &SegmentedButton::chosen, this, [this](int index) {
        m_form = kForms[index];
        showForm();
        refreshNitrogenCheck();
    });

    m_label =
        field(t.irrigationFertilizerLabelOptional(), QStringLiteral("fertilizerLabelField"), this, false);
    m_label->setHint(t.irrigationEGMiracleGro());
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
    m_area = field(metric ? t.irrigationCoverageAreaM() : t.irrigationCoverageAreaSqFt(),
                   QStringLiteral("coverageField"), this);
    areaRow->addWidget(m_area, 1);
    m_useEstimate = textButton(t.irrigationUseEst(), this);
    m_useEstimate->setObjectName(QStringLiteral("useEstimateButton"));
    areaRow->addWidget(m_useEstimate, 0, Qt::AlignVCenter);
    column->addLayout(areaRow);
    m_areaNote = fieldNote({}, this, QStringLiteral("coverageNote"));
    column->addWidget(m_areaNote);
    // The estimate is kept in square feet and converted to the user's unit only when it is written
    // into the field, so edit() later parses it back like typed text.
    connect(m_useEstimate, &QPushButton::clicked, this, [this] {
        if (m_estimateSqft)
            m_area->edit()->setText(coverageAreaFieldText(m_estimateSqft, m_units));
        refreshNitrogenCheck();
    });
    m_nitrogenCheck = new NitrogenCheckPanel(units, this);
    column->addWidget(m_nitrogenCheck);
    // These are the text fields whose values draft() copies. P, K, brand, name and label are left
    // out because the draft does not carry them. If draft() starts to use another field, add it
    // here, or the panel will go stale while the user types.
    for (OutlinedField* f : {m_tank, m_ratio, m_flow, m_n, m_area})
        connect(f->edit(), &QLineEdit::textChanged, this, &FertigationFields::refreshNitrogenCheck);

    m_refillCard = new QFrame(this);
    m_refillCard->setObjectName(QStringLiteral("refillCard"));
    // A plain frame does not paint its background, so without this the Window colour set in the
    // palette below would not show.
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
    header->addWidget(plainTextLabel(t.irrigationNextRefillDose(), TypeRole::titleSmall,
                                     s.onSecondaryContainer, m_refillCard),
                      1);
    card->addLayout(header);
    m_refillDose = plainTextLabel({}, TypeRole::titleMedium, s.onSecondaryContainer, m_refillCard,
                                  QStringLiteral("refillDose"));
    m_refillDays = plainTextLabel({}, TypeRole::bodyMedium, s.onSecondaryContainer, m_refillCard,
                                  QStringLiteral("refillDays"));
    m_refillLast = plainTextLabel({}, TypeRole::bodyMedium, s.onSecondaryContainer, m_refillCard,
                                  QStringLiteral("refillLast"));
    m_refillPlaceholder =
        plainTextLabel(t.irrigationSuggestedDoseWillAppear(), TypeRole::bodyMedium, s.onSurfaceVariant,
                       m_refillCard, QStringLiteral("refillPlaceholder"));
    QFont italic = m_refillPlaceholder->font();
    italic.setItalic(true);
    m_refillPlaceholder->setFont(italic);
    for (auto* label : {m_refillDose, m_refillDays, m_refillLast, m_refillPlaceholder})
        card->addWidget(label);
    column->addWidget(m_refillCard);
    // The card and the button below start hidden and stay so until showRefillPlan() is given a
    // saved setup.
    m_refillCard->hide();
    m_markRefilled = outlinedButton(t.irrigationMarkRefilledNow(), this, QStringLiteral("check_circle"));
    m_markRefilled->setObjectName(QStringLiteral("markRefilledButton"));
    column->addWidget(m_markRefilled, 0, Qt::AlignLeading);
    m_markRefilled->hide();
    // The click is passed on as this widget's own signal. Nothing is recorded here; the owner has
    // to store the refill and then call showRefillPlan() with the new date.
    connect(m_markRefilled, &QPushButton::clicked, this, &FertigationFields::markRefilledClicked);

    // Brings the chips, hints, caption and notes into line with the default member values, so a
    // new zone looks right even if load() is not called. This has to come last because showForm()
    // and showEstimate() touch widgets from all over the form.
    showKind();
    showForm();
    showEstimate(std::nullopt);
    m_flowCalculator->setSystem(std::nullopt);
}

// Replaces the contents of the form with a saved setup, converting stored units into field text.
// Writing the tank, ratio, flow, N and area fields fires textChanged, so the nitrogen check runs
// several times on a half-loaded form. The explicit refresh at the end leaves it showing the
// complete setup.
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
    // N, P and K are stored as fractions but shown as whole percentages: 0.24 becomes 24 here, and
    // edit() divides by 100 to get 0.24 back.
    m_n->edit()->setText(fixedText(setup.fertilizerNPct * 100, 0));
    m_p->edit()->setText(fixedText(setup.fertilizerPPct * 100, 0));
    m_k->edit()->setText(fixedText(setup.fertilizerKPct * 100, 0));
    m_doseOverride->load(setup.doseLbPer1000Sqft, setup.doseCupsPer1000Sqft, setup.injectorKind);
    showKind();
    showForm();
    refreshNitrogenCheck();
}

// Reads the widgets afresh on every call and changes nothing, so it can run on each keystroke
// through draft(). It does not validate: a 0 in the result may mean a blank field, and the code
// that uses it has to decide whether that is acceptable.
ZoneFertigationEdit FertigationFields::edit() const {
    ZoneFertigationEdit e;
    e.name = m_name->edit()->text();
    e.kind = m_kind;
    e.brand = m_brand->edit()->text();
    e.tankGal = parseTankVolumeField(m_tank->edit()->text(), m_units).value_or(0.0);
    bool whole = false;
    // The ratio must be a whole number. " 400 " is trimmed and gives 400, while "1000.5", "1,000"
    // and an empty field fail the conversion and give 0.
    const qlonglong ratio = m_ratio->edit()->text().trimmed().toLongLong(&whole);
    e.dilutionRatio = whole ? ratio : 0;
    e.systemFlowGph = parseTankVolumeField(m_flow->edit()->text(), m_units).value_or(0.0);
    e.fertilizerLabel = m_label->edit()->text();
    e.form = m_form;
    e.nFraction = numberOr0(m_n->edit()->text()) / 100;
    e.pFraction = numberOr0(m_p->edit()->text()) / 100;
    e.kFraction = numberOr0(m_k->edit()->text()) / 100;
    // Unlike the tank and flow, the area stays optional, so "not given" remains distinct from a
    // number.
    e.coverageSqft = parseCoverageAreaField(m_area->edit()->text(), m_units);
    // Both doses are kept whatever the form; the planner falls back to its default without one.
    e.doseLbPer1000Sqft = m_doseOverride->doseLbPer1000Sqft();
    e.doseCupsPer1000Sqft = m_doseOverride->doseCupsPer1000Sqft();
    return e;
}

// Finds the chip from m_kind, the reverse of the lookup in the chosen handler. A kind missing from
// kInjectorKinds would give an index one past the last chip.
void FertigationFields::showKind() {
    m_kindChips->setCurrent(int(std::find(std::begin(kInjectorKinds), std::end(kInjectorKinds), m_kind) -
                                std::begin(kInjectorKinds)));
    m_kindHint->setText(injectorKindHint(m_kind));
}

void FertigationFields::showForm() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_formChips->setCurrent(
        int(std::find(std::begin(kForms), std::end(kForms), m_form) - std::begin(kForms)));
    m_formHint->setText(fertilizerFormHint(m_form, m_units));
    // The override is told the form even when it is about to be hidden. For other, the rate
    // controls disappear and the caption changes to say that N-P-K is required instead of
    // optional.
    m_doseOverride->setForm(m_form);
    m_doseOverride->setVisible(m_form != FertilizerForm::other);
    m_npkCaption->setText(m_form == FertilizerForm::other ? t.irrigationFertilizerNpkRequired()
                                                          : t.irrigationFertilizerNpkOptional());
}

// Takes over both containers and refreshes at once, as the crops and their rates feed the check
// just as the typed fields do. A use without an entry in the map is allowed and is looked up as
// having no rate.
void FertigationFields::setZoneCrops(std::vector<PlantUse> uses, std::map<PlantUse, double> annualRates) {
    m_zoneUses = std::move(uses);
    m_annualRates = std::move(annualRates);
    refreshNitrogenCheck();
}

void FertigationFields::setSystem(std::optional<IrrigationType> type) {
    m_flowCalculator->setSystem(type);
}

FertigationDraft FertigationFields::draft() const {
    // The schedule callback may be empty, in which case the draft starts from default values. The
    // form's own values are then written over it, so anything the callback puts in those members
    // is lost.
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
    // The lookup passed to compute() holds a reference to this local copy, so it is valid only
    // during the call and must not be kept. A use that is not in the map yields no rate, which
    // differs from a rate of 0.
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
    const auto& t = AppLocalizations::ofOrTemplate();
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("feederDialog"));
    QVBoxLayout* layout = messageDialogLayout(&dialog, t.irrigationHowHeavyFeederZone());
    // Stays empty unless an option is clicked, so Cancel and any other way of closing the dialog
    // look the same to the caller. Capturing it by reference works because exec() does not return
    // until the dialog has closed.
    std::optional<int> chosen;
    const QString options[] = {t.irrigationFeederLight(), t.irrigationFeederMedium(),
                               t.irrigationFeederHeavy(), t.irrigationFeederVeryHeavy()};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = dialogButton(options[i], "text", "feederOption", &dialog);
        b->setObjectName(QStringLiteral("feederOption%1").arg(i));
        QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, &chosen, i] {
            chosen = i;
            dialog.accept();
        });
        layout->addWidget(b);
    }
    QPushButton* cancel = dialogButton(t.irrigationCancel(), "text", "feederCancel", &dialog);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    layout->addLayout(dialogButtonRow({cancel}));
    dialog.exec();
    return chosen;
}

} // namespace

// Works out a speed from tank size, weekly water and how heavily the zone feeds, then writes the
// matching ratio into the field. The crops answer the feeding question when there are any;
// otherwise the user is asked. The outcome is announced in a snack bar, with a longer display time
// for the suggestion than for the request for inputs.
void FertigationFields::suggestSpeed(bool withFloDisc) {
    const FertigationDraft d = draft();
    const double weekly = d.weeklyGallons();
    const auto notify = [](const QString& text, int durationMs) {
        SnackBar bar;
        bar.text = text;
        bar.durationMs = durationMs;
        showSnackBarNow(SnackBarMessenger::root(), bar);
    };
    // Written as "not greater than zero" so that NaN is turned away along with zero and negative
    // values. Checking before the dialog opens spares the user a question whose answer could not
    // be used.
    if (!(d.tankGal > 0) || !(weekly > 0)) {
        notify(DilutionRatioAdvice::kNeedsInputs, 4000);
        return;
    }
    std::optional<EzfloSpeedSuggestion> suggestion;
    if (!m_zoneUses.empty()) {
        // Building a set drops duplicates, so two plots with the same use count once.
        suggestion = FertigationPlanner::suggestEzfloSpeedForCategories(
            std::set<PlantUse>(m_zoneUses.begin(), m_zoneUses.end()), withFloDisc, d.tankGal, weekly);
    } else {
        // The dialog runs its own event loop, and this widget can be destroyed while it is open.
        // The guarded pointer turns null in that case and is tested first, before any member is
        // touched.
        QPointer<FertigationFields> self(this);
        const auto intensity = askFeederIntensity(this);
        if (!self || !intensity)
            return;
        suggestion =
            FertigationPlanner::suggestEzfloSpeedForIntensity(withFloDisc, *intensity, d.tankGal, weekly);
    }
    if (!suggestion)
        return;
    // Changing this text fires textChanged, which refreshes the nitrogen check; no direct call is
    // needed.
    m_ratio->edit()->setText(DilutionRatioAdvice::ratioFieldText(suggestion->ratio));
    notify(DilutionRatioAdvice::suggestionMessage(*suggestion), 7000);
}

void FertigationFields::showDilutionRatioHelp(QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dilutionRatioHelp"));
    QVBoxLayout* layout = messageDialogLayout(&dialog, t.irrigationDilutionRatio());
    auto* scroll = new QScrollArea(&dialog);
    // Lets the body follow the width of the viewport so that it is laid out to fit, leaving the
    // scroll area to deal with text taller than the dialog.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::m);
    column->addWidget(
        dialogText(t.irrigationHowMuchIrrigationWater(), body, QStringLiteral("ratioHelpIntro")));
    QLabel* heading = plainTextLabel(t.irrigationWhereFindYours(), TypeRole::titleSmall, {}, body);
    QFont semiBold = heading->font();
    semiBold.setWeight(QFont::DemiBold);
    heading->setFont(semiBold);
    column->addWidget(heading);
    column->addWidget(
        dialogText(t.irrigationEzFloUsuallyDepending(), body, QStringLiteral("ratioHelpBrands")));
    column->addStretch(1);
    // Called after the body has its layout, as QScrollArea requires; a layout added later would
    // leave the contents invisible. The scroll area also takes ownership of the body.
    scroll->setWidget(body);
    scroll->setMinimumHeight(260);
    layout->addWidget(scroll, 1);
    QPushButton* close = dialogButton(t.irrigationClose(), "text", "ratioHelpClose", &dialog);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addLayout(dialogButtonRow({close}));
    dialog.exec();
}

// Offers the estimate without filling it in: it appears as the field's hint and behind the button,
// and the typed area is left alone until the user clicks. Without an estimate, the button is
// hidden, the hint cleared, and the note falls back to the general explanation.
void FertigationFields::showEstimate(std::optional<double> sqft) {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_estimateSqft = sqft;
    const bool metric = m_units == Units::metric;
    m_useEstimate->setVisible(m_estimateSqft.has_value());
    m_area->setHint(m_estimateSqft
                        ? t.irrigationAreaEstimateHint(coverageAreaFieldText(m_estimateSqft, m_units))
                        : QString());
    if (!m_estimateSqft) {
        m_areaNote->setText(t.irrigationAutoCalculatedFromPlots());
        return;
    }
    const double perPlant = IrrigationZoneRules::kSqftPerStandalonePlant;
    m_areaNote->setText(
        metric ? t.irrigationAreaEstimateNoteMetric(fixedText(perPlant * unit_factors::sqFtToSqM, 1))
               : t.irrigationAreaEstimateNoteUs(fixedText(perPlant, 0)));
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
    // isVisibleTo() asks whether the card would show if this widget were visible. Plain
    // isVisible() would be false while the editor is still closed, and the button would then stay
    // hidden after it opens.
    m_markRefilled->setVisible(available && m_refillCard->isVisibleTo(this));
}

void FertigationFields::showRefillPlan(const std::optional<IrrigationZone>& zone,
                                       const std::optional<FertigationSetup>& setup,
                                       const std::optional<QDateTime>& lastRefill) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Both visibilities depend on the setup, and the button also on the flag stored by
    // setMarkRefilledAvailable(), so the two methods can be called in either order.
    m_refillCard->setVisible(setup.has_value());
    m_markRefilled->setVisible(setup.has_value() && m_markRefilledAvailable);
    if (!setup)
        return;
    const std::optional<FertigationRecommendation> rec = savedPlan(zone, *setup);
    // A plan without a cup dose counts as no plan. The card then shows the placeholder in place of
    // the dose, days and last refill lines, whose old texts remain but are hidden.
    const bool planned = rec && rec->doseCups;
    m_refillDose->setVisible(planned);
    m_refillDays->setVisible(planned);
    m_refillLast->setVisible(planned && lastRefill.has_value());
    m_refillPlaceholder->setVisible(!planned);
    if (!planned)
        return;
    m_refillDose->setText(doseLine(*rec, *setup, m_units));
    m_refillDays->setText(t.irrigationTankProjectedDays(rec->daysPerTank));
    if (lastRefill)
        m_refillLast->setText(t.irrigationLastRefilled(relativeRefillDate(*lastRefill)));
}

} // namespace vd
