#include "features/soil/soil_test_form_screen.h"

#include "data/errors.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/decimal_text.h"
#include "data/helpers/friendly_error.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/soil/public/soil_api.h"
#include "features/soil/soil_labels.h"
#include "features/soil/soil_test_interpretation_card.h"
#include "features/soil/soil_test_tag_cards.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/choice_drop_down.h"
#include "shared/confirm_async.h"
#include "shared/date_picker.h"
#include "shared/dialog_layout.h"
#include "shared/error_box.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"
#include "shared/unsaved_input.h"

#include <QComboBox>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

QString localeName() {
    return AppLocalizations::ofOrTemplate().localeName();
}

template <class E>
QComboBox* choiceBox(const SoilLabels::Choices<E>& choices, const char* name, QWidget* parent) {
    auto* box = new ChoiceDropDown(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFocusPolicy(Qt::StrongFocus); // a wheel passing over the form does not change it
    box->setMinimumHeight(40);
    for (const auto& [value, label] : choices)
        box->addItem(label, value ? QVariant(static_cast<int>(*value)) : QVariant());
    return box;
}

template <class E> void formChoose(QComboBox* box, std::optional<E> value) {
    const int at = value ? box->findData(static_cast<int>(*value)) : box->findData(QVariant());
    box->setCurrentIndex(std::max(0, at));
}

template <class E> std::optional<E> formChosen(QComboBox* box) {
    const QVariant v = box->currentData();
    if (!v.isValid())
        return std::nullopt;
    return static_cast<E>(v.toInt());
}

QWidget* labelled(const QString& label, QWidget* control, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    column->addWidget(
        plainTextLabel(label, TypeRole::labelMedium, activeColorScheme().onSurfaceVariant, box));
    control->setParent(box);
    column->addWidget(control);
    return box;
}

OutlinedField* formField(const QString& label, const char* name, QWidget* parent, bool numeric = false) {
    auto* f = new OutlinedField(label, parent);
    f->edit()->setObjectName(QString::fromLatin1(name));
    if (numeric)
        f->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return f;
}

QPlainTextEdit* notesField(const char* name, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setTabChangesFocus(true);
    const int line = edit->fontMetrics().lineSpacing();
    edit->setFixedHeight(line * 3 + spacing::l);
    return edit;
}

QHBoxLayout* pair(QWidget* a, QWidget* b) {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing::m);
    row->addWidget(a, 1);
    row->addWidget(b, 1);
    return row;
}

QString formNumberText(std::optional<double> v) {
    return v ? DecimalText::shortest(*v) : QString();
}

std::optional<QString> formTextOf(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

} // namespace

SoilTestFormScreen::SoilTestFormScreen(QString propertyId, std::optional<SoilTest> test,
                                       ProviderContainer* container, QWidget* parent)
    : Page(test ? AppLocalizations::ofOrTemplate().soilEditSoilTest()
                : AppLocalizations::ofOrTemplate().soilAddSoilTest(),
           parent)
    , m_propertyId(std::move(propertyId))
    , m_test(std::move(test))
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("soilTestFormScreen"));
    if (m_container) {
        const auto profile = m_container->readAsync(userProfileProvider);
        if (profile.hasValue() && *profile.valueOrNull())
            m_units = (*profile.valueOrNull())->units;
    }
    buildUi();
    fillFromTest();
    if (!m_container)
        return;
    // A report typed and not saved is asked about before the page or the window closes.
    trackUnsavedInput(this, [this] { return saveForLeaving(); });
    // The profile may arrive after the page opened: then the two rate fields switch units.
    m_profileSubscription =
        m_container->listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& v) {
            if (!v.hasValue())
                return;
            const auto& p = *v.valueOrNull();
            setUnits(p ? UnitSystem(p->units) : UnitSystem(Units::imperial));
        });
}

SoilTestFormScreen::~SoilTestFormScreen() = default;

void SoilTestFormScreen::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    if (m_test) {
        auto* remove = new QToolButton(this);
        remove->setObjectName(QStringLiteral("deleteSoilTestButton"));
        remove->setIcon(Icons::icon(QStringLiteral("delete"), 22));
        remove->setToolTip(t.soilDeleteSoilTest());
        remove->setAutoRaise(true);
        connect(remove, &QToolButton::clicked, this, [this] { deleteTest(); });
        addAction(remove);
    }
    m_saveButton = dialogButton(t.soilSaveCaps(), "text", "saveSoilTestButton", this);
    connect(m_saveButton, &QPushButton::clicked, this, &SoilTestFormScreen::save);
    addAction(m_saveButton);

    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(this, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::l),
                                       spacing::m, 760);
    QWidget* content = column->parentWidget();
    m_error = new ErrorBox(content);
    m_error->setObjectName(QStringLiteral("soilTestError"));
    column->addWidget(m_error);

    if (m_test && m_container) {
        auto soil = m_container->read(faceProvider<SoilApi>());
        column->addWidget(new SoilTestInterpretationCard(*m_test, soil, m_units, content));
        column->addWidget(new SoilTestPlotTagsCard(*m_test, soil, content));
        column->addWidget(new SoilTestPlantTagsCard(*m_test, soil, content));
    }

    m_label = formField(t.soilSampleLabel(), "sampleLabelField", content);
    m_label->setHint(t.soilEGFrontBeds());
    column->addWidget(m_label);

    m_dateButton = dialogButton(QString(), "outlined", "sampleDateButton", content);
    m_dateButton->setIcon(Icons::icon(QStringLiteral("calendar_today"), 18));
    connect(m_dateButton, &QPushButton::clicked, this, &SoilTestFormScreen::pickSampleDate);
    column->addWidget(m_dateButton, 0, Qt::AlignLeading);

    auto* quick = plainTextLabel(t.soilQuickFillHeadlineNumbers(), TypeRole::bodyMedium,
                                 s.onSecondaryContainer, content, QStringLiteral("soilTestQuickNote"));
    quick->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    quick->setAutoFillBackground(true);
    QPalette pal = quick->palette();
    pal.setColor(QPalette::Window, s.secondaryContainer);
    quick->setPalette(pal);
    column->addWidget(quick);

    m_ph = formField(QStringLiteral("pH"), "phField", content, true);
    column->addWidget(m_ph);
    m_soilType = choiceBox(SoilLabels::soilTypes(), "soilTypeChoice", content);
    column->addWidget(labelled(t.soilSoilType(), m_soilType, content));
    m_unit = choiceBox(SoilLabels::reportingUnits(), "reportingUnitChoice", content);
    column->addWidget(labelled(t.soilReportingUnit(), m_unit, content));
    m_unitHint = plainTextLabel(QString(), TypeRole::bodySmall, s.onSurfaceVariant, content,
                                QStringLiteral("reportingUnitHint"));
    column->addWidget(m_unitHint);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &SoilTestFormScreen::showReportingHint);

    m_pVal = formField(t.soilPValue(), "pValueField", content, true);
    m_kVal = formField(t.soilKValue(), "kValueField", content, true);
    column->addLayout(pair(m_pVal, m_kVal));
    column->addWidget(
        plainTextLabel(t.soilIfLabJustReports(), TypeRole::bodySmall, s.onSurfaceVariant, content));
    m_pStatus = choiceBox(SoilLabels::statuses(), "pStatusChoice", content);
    m_kStatus = choiceBox(SoilLabels::statuses(), "kStatusChoice", content);
    column->addLayout(
        pair(labelled(t.soilPStatus(), m_pStatus, content), labelled(t.soilKStatus(), m_kStatus, content)));

    m_lime = formField(QString(), "limeField", content, true);
    column->addWidget(m_lime);
    m_grade = formField(t.soilLabNPK(), "gradeField", content);
    m_grade->setHint(t.soilGradeHint());
    m_rate = formField(QString(), "rateField", content, true);
    column->addLayout(pair(m_grade, m_rate));

    m_advancedToggle = new QToolButton(content);
    m_advancedToggle->setObjectName(QStringLiteral("advancedToggle"));
    m_advancedToggle->setText(t.soilAdvancedFullPanel());
    m_advancedToggle->setCheckable(true);
    m_advancedToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_advancedToggle->setAutoRaise(true);
    m_advancedToggle->setFont(typeFont(TypeRole::titleSmall));
    column->addWidget(m_advancedToggle, 0, Qt::AlignLeading);
    m_advanced = new QWidget(content);
    m_advanced->setObjectName(QStringLiteral("advancedSection"));
    auto* adv = new QVBoxLayout(m_advanced);
    adv->setContentsMargins(0, 0, 0, 0);
    adv->setSpacing(spacing::m);
    m_lab = formField(t.soilLabNameEG(), "labNameField", m_advanced);
    m_reportNum = formField(t.soilReportNumber(), "reportNumberField", m_advanced);
    m_soilClass = choiceBox(SoilLabels::soilClasses(), "soilClassChoice", m_advanced);
    m_cropContext = formField(t.soilCropContextEG(), "cropContextField", m_advanced);
    adv->addWidget(m_lab);
    adv->addWidget(m_reportNum);
    adv->addWidget(labelled(t.soilSoilClass(), m_soilClass, m_advanced));
    adv->addWidget(m_cropContext);
    const struct {
        OutlinedField** field;
        const char* name;
        QString label;
    } panel[] = {
        {&m_ca, "calciumIndexField", t.soilCaI()},   {&m_mg, "magnesiumIndexField", t.soilMgI()},
        {&m_s, "sulfurIndexField", t.soilSI()},      {&m_mn, "manganeseIndexField", t.soilMnI()},
        {&m_zn, "zincIndexField", t.soilZnI()},      {&m_cu, "copperIndexField", t.soilCuI()},
        {&m_b, "boronIndexField", t.soilBI()},       {&m_na, "sodiumIndexField", t.soilNaI()},
        {&m_cec, "cecField", t.soilCec()},           {&m_hm, "humicMatterField", t.soilHmPercent()},
        {&m_wv, "weightPerVolumeField", t.soilWv()}, {&m_ssi, "solubleSaltsIndexField", t.soilSsI()},
    };
    for (std::size_t i = 0; i < std::size(panel); i += 2) {
        *panel[i].field = formField(panel[i].label, panel[i].name, m_advanced, true);
        *panel[i + 1].field = formField(panel[i + 1].label, panel[i + 1].name, m_advanced, true);
        adv->addLayout(pair(*panel[i].field, *panel[i + 1].field));
    }
    m_rawNotes = notesField("rawNotesField", m_advanced);
    adv->addWidget(labelled(t.soilAgronomistCommentsRawReport(), m_rawNotes, m_advanced));
    m_advanced->hide();
    column->addWidget(m_advanced);
    auto showAdvanced = [this](bool open) {
        m_advanced->setVisible(open);
        m_advancedToggle->setIcon(
            Icons::icon(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20));
    };
    connect(m_advancedToggle, &QToolButton::toggled, this, showAdvanced);
    showAdvanced(false);

    m_notes = notesField("notesField", content);
    column->addWidget(labelled(t.soilOwnNotes(), m_notes, content));
    column->addStretch(1);
    setBody(scroll);
}

void SoilTestFormScreen::fillFromTest() {
    const SoilTest t = m_test.value_or(SoilTest{});
    m_label->edit()->setText(t.sampleLabel);
    m_lab->edit()->setText(t.labName.value_or(QString()));
    m_reportNum->edit()->setText(t.reportNumber.value_or(QString()));
    m_cropContext->edit()->setText(t.cropContext.value_or(QString()));
    m_rawNotes->setPlainText(t.rawNotes.value_or(QString()));
    m_notes->setPlainText(t.notes.value_or(QString()));
    m_ph->edit()->setText(formNumberText(t.ph));
    const std::pair<OutlinedField*, std::optional<double>> panel[] = {
        {m_ca, t.calciumIndex},   {m_mg, t.magnesiumIndex},  {m_s, t.sulfurIndex},
        {m_mn, t.manganeseIndex}, {m_zn, t.zincIndex},       {m_cu, t.copperIndex},
        {m_b, t.boronIndex},      {m_na, t.sodiumIndex},     {m_cec, t.cec},
        {m_hm, t.humicMatterPct}, {m_wv, t.weightPerVolume}, {m_ssi, t.solubleSaltsIndex},
    };
    for (const auto& [f, v] : panel)
        f->edit()->setText(formNumberText(v));
    m_pVal->edit()->setText(formNumberText(t.phosphorusIndex ? t.phosphorusIndex : t.phosphorusValue));
    m_kVal->edit()->setText(formNumberText(t.potassiumIndex ? t.potassiumIndex : t.potassiumValue));
    formChoose(m_pStatus, t.phosphorusStatus);
    formChoose(m_kStatus, t.potassiumStatus);
    formChoose(m_unit, std::optional(t.phosphorusUnit.value_or(SoilNutrientUnit::m3Index)));
    formChoose(m_soilClass, t.soilClass);
    if (t.soilTexture && m_soilType->findData(static_cast<int>(*t.soilTexture)) < 0) {
        // Kept as stored unless the user picks another item.
        m_storedTexture = t.soilTexture;
        m_soilType->addItem(AppLocalizations::ofOrTemplate().soilMixed(), static_cast<int>(*t.soilTexture));
    }
    formChoose(m_soilType, t.soilTexture);
    if (t.sampledAt)
        m_sampledAt = dateOnly(asPropertyTime(*t.sampledAt));
    m_grade->edit()->setText(t.npkGradeRec.value_or(QString()));
    m_lime->edit()->setText(rateFieldText(t.limeRecLbPer1000Sqft, m_units));
    m_rate->edit()->setText(rateFieldText(t.npkRateLbPer1000Sqft, m_units));
    showUnitLabels();
    showReportingHint();
    showSampleDate();
}

void SoilTestFormScreen::setUnits(UnitSystem units) {
    if (units == m_units)
        return;
    m_units = units;
    const std::optional<double> lime = m_test ? m_test->limeRecLbPer1000Sqft : std::nullopt;
    const std::optional<double> rate = m_test ? m_test->npkRateLbPer1000Sqft : std::nullopt;
    m_lime->edit()->setText(rateFieldText(lime, m_units));
    m_rate->edit()->setText(rateFieldText(rate, m_units));
    showUnitLabels();
}

void SoilTestFormScreen::showUnitLabels() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool metric = m_units == Units::metric;
    m_lime->setLabel(metric ? t.soilLimeRecGM() : t.soilLimeRecLbSq());
    m_rate->setLabel(metric ? t.soilRateGM() : t.soilRateLbSqft());
}

void SoilTestFormScreen::showReportingHint() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool index =
        formChosen<SoilNutrientUnit>(m_unit).value_or(SoilNutrientUnit::m3Index) == SoilNutrientUnit::m3Index;
    m_unitHint->setText(index ? t.soilNcStateMehlichIndex() : t.soilEnterNumericValuesFrom());
}

void SoilTestFormScreen::showSampleDate() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_dateButton->setText(m_sampledAt ? t.soilSampledOn(DateFormats::formatIn(localeName(), *m_sampledAt,
                                                                              DateFormats::Skeleton::yMMMd))
                                      : t.soilSampleDateOptional());
}

void SoilTestFormScreen::pickSampleDate() {
    const QDate initial = m_sampledAt ? m_sampledAt->date() : Clock::now().date();
    const auto picked = pickDate(this, initial, QDate(2000, 1, 1), propertyNow().date());
    if (!picked)
        return;
    m_sampledAt = dateOnly(*picked);
    showSampleDate();
}

std::optional<SoilTestEntry> SoilTestFormScreen::readEntry() {
    const auto& t = AppLocalizations::ofOrTemplate();
    QStringList problems;
    auto number = [&](OutlinedField* f, const QString& name) -> std::optional<double> {
        const QString text = f->edit()->text().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        const auto v = DecimalText::parse(text);
        if (!v)
            problems << AppLocalizations::ofOrTemplate().soilNotANumber(name);
        return v;
    };
    auto rate = [&](OutlinedField* f, const QString& name) -> std::optional<double> {
        if (!number(f, name))
            return std::nullopt;
        return parseRateField(f->edit()->text().trimmed(), m_units);
    };
    SoilTestEntry e;
    QString label = m_label->edit()->text().trimmed();
    if (label.isEmpty())
        label = t.soilDefaultSampleLabel(
            DateFormats::formatIn(localeName(), Clock::now(), DateFormats::Skeleton::yMMMd));
    e.sampleLabel = label;
    e.sampledAt = m_sampledAt;
    e.ph = number(m_ph, QStringLiteral("pH"));
    e.soilTexture = formChosen<SoilType>(m_soilType);
    e.reportingUnit = formChosen<SoilNutrientUnit>(m_unit).value_or(SoilNutrientUnit::m3Index);
    e.phosphorus = number(m_pVal, t.soilPValue());
    e.potassium = number(m_kVal, t.soilKValue());
    e.phosphorusStatus = formChosen<NutrientStatus>(m_pStatus);
    e.potassiumStatus = formChosen<NutrientStatus>(m_kStatus);
    e.limeRecLbPer1000Sqft = rate(m_lime, t.soilLimeRec());
    e.npkGradeRec = formTextOf(m_grade->edit()->text());
    e.npkRateLbPer1000Sqft = rate(m_rate, t.soilRate());
    e.labName = formTextOf(m_lab->edit()->text());
    e.reportNumber = formTextOf(m_reportNum->edit()->text());
    e.soilClass = formChosen<SoilClass>(m_soilClass);
    e.cropContext = formTextOf(m_cropContext->edit()->text());
    e.calciumIndex = number(m_ca, t.soilCaI());
    e.magnesiumIndex = number(m_mg, t.soilMgI());
    e.sulfurIndex = number(m_s, t.soilSI());
    e.manganeseIndex = number(m_mn, t.soilMnI());
    e.zincIndex = number(m_zn, t.soilZnI());
    e.copperIndex = number(m_cu, t.soilCuI());
    e.boronIndex = number(m_b, t.soilBI());
    e.sodiumIndex = number(m_na, t.soilNaI());
    e.cec = number(m_cec, t.soilCec());
    e.humicMatterPct = number(m_hm, t.soilHmPercent());
    e.weightPerVolume = number(m_wv, t.soilWv());
    e.solubleSaltsIndex = number(m_ssi, t.soilSsI());
    e.rawNotes = formTextOf(m_rawNotes->toPlainText());
    e.notes = formTextOf(m_notes->toPlainText());
    if (!problems.isEmpty()) {
        m_error->setError(problems.join(u'\n'));
        return std::nullopt;
    }
    return e;
}

void SoilTestFormScreen::save() {
    if (!m_container || m_saving)
        return;
    const auto entry = readEntry();
    if (!entry) {
        endSave(false);
        return;
    }
    m_saving = true; // one write per press
    m_saveButton->setEnabled(false);
    whenAnswered(
        this,
        m_container->read(faceProvider<SoilApi>())
            ->saveTest(m_test ? std::optional(m_test->id) : std::nullopt, m_propertyId, *entry),
        [this]() {
            m_saving = false;
            markInputSaved(this);
            endSave(true);
            close();
        },
        [this](const Failure& failure) {
            m_saving = false;
            m_saveButton->setEnabled(true);
            if (failure.kind == FailureKind::refused) {
                m_error->setError(failure.message);
            } else {
                CrashLog::instance().log(QStringLiteral("Soil test save failed"), failure.errorText);
                m_error->setError(AppLocalizations::ofOrTemplate().soilTestNotSaved(friendlyError(failure)));
            }
            endSave(false);
        });
}

void SoilTestFormScreen::endSave(bool stored) {
    m_saveEnded = stored;
    Q_EMIT saveEnded(stored);
}

QCoro::Task<bool> SoilTestFormScreen::saveForLeaving() {
    QPointer<SoilTestFormScreen> self(this);
    const bool running = m_saving;
    m_saveEnded.reset();
    if (!running)
        save();
    // A refusal ends at once; a write answers later.
    if (m_saveEnded)
        co_return *m_saveEnded;
    const bool stored = co_await qCoro(this, &SoilTestFormScreen::saveEnded);
    co_return self ? stored : false;
}

QCoro::Task<> SoilTestFormScreen::deleteTest() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_test || !m_container)
        co_return;
    QPointer<SoilTestFormScreen> self(this);
    auto question =
        askToConfirm(this, t.soilDeleteSoilTestAsk(), t.soilDeleteTestExplain(m_test->sampleLabel),
                     t.soilDelete(), t.soilCancel(), "deleteSoilTestDialog", "danger");
    const bool confirmed = co_await question;
    if (!self || !confirmed)
        co_return;
    auto removing = m_container->read(faceProvider<SoilApi>())->removeTest(m_test->id);
    const Result<void> removed = co_await removing;
    if (!removed.ok()) {
        CrashLog::instance().log(QStringLiteral("Soil test delete failed"), removed.failure().errorText);
        if (self)
            m_error->setError(
                AppLocalizations::ofOrTemplate().soilTestNotDeleted(friendlyError(removed.failure())));
        co_return;
    }
    if (self) {
        markInputSaved(this);
        close();
    }
}

void SoilTestFormScreen::close() {
    if (Navigator* nav = navigator())
        nav->pop();
}

} // namespace vd
