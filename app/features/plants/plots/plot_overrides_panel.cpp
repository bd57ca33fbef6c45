/*
 * Shows a plot's own settings as drop-downs and turns each choice of the user into a write of that
 * one setting. Values reach the boxes through showPlot(), which reads m_plot and m_season; choices
 * leave through write(). A successful write changes nothing here: m_plot keeps the old value until
 * setPlot() brings the new one, and that same old value is what a failed write falls back to. The
 * irrigation picker holds its own state and has to be given the plot separately.
 */
#include "features/plants/plots/plot_overrides_panel.h"

#include "data/services/plants/public/plants_api.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plots/plot_irrigation_zone_picker.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/choice_drop_down.h"
#include "shared/failure_reason.h"
#include "shared/irrigation_labels.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vd {

namespace {
// An entry added without data gives an invalid QVariant and so no value. The callers turn that
// into the clear flag of the override.
template <class E> std::optional<E> chosen(const QComboBox* combo, int i) {
    const QVariant v = combo->itemData(i);
    return v.isValid() ? std::optional<E>(static_cast<E>(v.toInt())) : std::nullopt;
}

// No value selects entry 0, and so does a value the list lacks: findData() gives -1 and max(0, -1)
// is 0. Setting the index from code does not emit activated, so showing a plot does not write it
// back.
template <class E> void select(QComboBox* combo, const std::optional<E>& value) {
    combo->setCurrentIndex(value ? std::max(0, combo->findData(enumIndex(*value))) : 0);
}

QString mulchChoiceLabel(MulchType mulch) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (mulch) {
    case MulchType::none:
        return t.plantsMulchNone();
    case MulchType::light:
        return t.plantsPlotMulchLight();
    case MulchType::moderate:
        return t.plantsPlotMulchModerate();
    case MulchType::heavy:
        return t.plantsPlotMulchHeavy();
    case MulchType::plastic:
        return t.plantsPlotMulchPlastic();
    }
    // Reached by a mulch type without a case above; it gets the shared label instead of the plot
    // wording.
    return mulchTypeLabel(mulch);
}
} // namespace

PlotOverridesPanel::PlotOverridesPanel(const Zone& plot, ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_plot(plot)
    , m_container(container)
    , m_ref(&container) {
    setObjectName(QStringLiteral("plotOverridesPanel"));
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    const auto combo = [this](const char* name) {
        auto* c = new ChoiceDropDown(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    m_shelter = combo("shelterCombo");
    column->addWidget(labelledField(AppLocalizations::ofOrTemplate().plantsShelterLabel(), m_shelter, this));
    connect(m_shelter, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        const auto env = chosen<GrowEnvironment>(m_shelter, i);
        // Value and clear flag are complementary: the first entry carries no data, so choosing it
        // sends an empty value with the flag set, while a real shelter sends its value with the
        // flag off.
        write(PlotOverrides{.growEnvironment = env, .clearGrowEnvironment = !env});
    });
    m_medium = combo("mediumCombo");
    // This list has no entry for "inherit". Soil comes first, so it is also entry 0, where
    // select() lands when nothing matches.
    for (GrowingMedium m : {GrowingMedium::soil, GrowingMedium::hydroponic, GrowingMedium::aquaponic,
                            GrowingMedium::otherSoilless})
        m_medium->addItem(growingMediumLabel(m), enumIndex(m));
    column->addWidget(labelledField(AppLocalizations::ofOrTemplate().plantsMediumLabel(), m_medium, this));
    connect(m_medium, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        const auto medium = chosen<GrowingMedium>(m_medium, i).value_or(GrowingMedium::soil);
        // Soil is stored as no medium.
        write(PlotOverrides{.growingMedium = medium, .clearGrowingMedium = medium == GrowingMedium::soil});
    });

    // Soil and mulch share one parent with their labels, so that showPlot() can hide or show them
    // together.
    m_soilFields = new QWidget(this);
    auto* soilColumn = new QVBoxLayout(m_soilFields);
    soilColumn->setContentsMargins(0, 0, 0, 0);
    soilColumn->setSpacing(spacing::s);
    m_soil = combo("soilCombo");
    // Added without data on purpose: chosen() reads it as no value, and the write then clears the
    // plot's own soil.
    m_soil->addItem(AppLocalizations::ofOrTemplate().plantsInheritFromProperty());
    for (SoilType t : {SoilType::sandy, SoilType::sandyLoam, SoilType::loam, SoilType::clayLoam,
                       SoilType::clay, SoilType::raisedBedMix, SoilType::mixed})
        m_soil->addItem(soilTypeLabel(t), enumIndex(t));
    soilColumn->addWidget(
        labelledField(AppLocalizations::ofOrTemplate().plantsMediumSoil(), m_soil, m_soilFields));
    connect(m_soil, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        const auto soil = chosen<SoilType>(m_soil, i);
        write(PlotOverrides{.soilType = soil, .clearSoil = !soil});
    });
    m_mulch = combo("mulchCombo");
    m_mulch->addItem(AppLocalizations::ofOrTemplate().plantsInheritFromProperty());
    for (MulchType t :
         {MulchType::none, MulchType::light, MulchType::moderate, MulchType::heavy, MulchType::plastic})
        m_mulch->addItem(mulchChoiceLabel(t), enumIndex(t));
    soilColumn->addWidget(
        labelledField(AppLocalizations::ofOrTemplate().plantsMulch(), m_mulch, m_soilFields));
    connect(m_mulch, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        const auto mulch = chosen<MulchType>(m_mulch, i);
        write(PlotOverrides{.mulchType = mulch, .clearMulch = !mulch});
    });
    column->addWidget(m_soilFields);
    m_soillessNote = typeLabel(AppLocalizations::ofOrTemplate().plantsSoillessNote(), TypeRole::bodySmall,
                               s.outline, this);
    m_soillessNote->setObjectName(QStringLiteral("soillessOverridesNote"));
    column->addWidget(m_soillessNote);

    m_irrigation = new PlotIrrigationZonePicker(
        plot, container,
        [this](std::optional<QString> id) {
            // A picker answer without an id removes the plot's irrigation zone.
            write(PlotOverrides{.irrigationZoneId = id, .clearIrrigationZone = !id});
        },
        this);
    column->addWidget(m_irrigation);
    auto* note = typeLabel(AppLocalizations::ofOrTemplate().plantsPlotSettingsSaveNote(), TypeRole::bodySmall,
                           s.outline, this);
    QFont f = note->font();
    f.setItalic(true);
    note->setFont(f);
    column->addWidget(note);

    // Set up after the widgets because its listener calls showPlot(), which uses them. While the
    // season has no value, loading or failed, m_season is empty and the shelter list is built from
    // that.
    m_ref.listen(activeSeasonModelProvider, [this](const AsyncValue<std::optional<SeasonModel>>& model) {
        m_season = model.hasValue() ? model.value() : std::nullopt;
        showPlot();
    });
    showPlot();
}

void PlotOverridesPanel::setPlot(const Zone& plot) {
    m_plot = plot;
    // showPlot() does not touch the picker, so it gets the plot here.
    m_irrigation->setPlot(plot);
    showPlot();
}

void PlotOverridesPanel::showPlot() {
    const auto& t = AppLocalizations::ofOrTemplate();
    {
        // Clearing and refilling moves the current index several times; the blocker keeps those
        // passing states from the box's listeners. The list is rebuilt on each call because its
        // choices depend on the season.
        const QSignalBlocker quiet(m_shelter);
        m_shelter->clear();
        m_shelter->addItem(t.plantsShelterNoneNoPlot());
        for (GrowEnvironment env : shelterChoices(m_season))
            m_shelter->addItem(growEnvironmentLabel(env), enumIndex(env));
        // Has to follow the refill, as clear() drops the selection.
        select(m_shelter, m_plot.growEnvironment);
    }
    select(m_medium, std::optional<GrowingMedium>(m_plot.growingMedium.value_or(GrowingMedium::soil)));
    select(m_soil, m_plot.soilType);
    select(m_mulch, m_plot.mulchType);
    // No medium counts as soil. A hydroponic plot therefore hides the soil and mulch boxes and
    // shows the note, but its stored soil and mulch are left as they are.
    const bool soil = !m_plot.growingMedium || *m_plot.growingMedium == GrowingMedium::soil;
    m_soilFields->setVisible(soil);
    m_soillessNote->setVisible(!soil);
}

void PlotOverridesPanel::write(const PlotOverrides& overrides) {
    whenAnswered(this, m_container.read(faceProvider<PlantsApi>())->setPlotOverrides(m_plot.id, overrides),
                 [this](const Result<void>& saved) {
                     if (saved)
                         return;
                     // By now the box already shows the choice that was not saved, so both it and
                     // the picker are set again from m_plot.
                     showSnackBarNow(SnackBarMessenger::root(), writeFailedText(saved.failure()));
                     // What is stored stays on screen.
                     showPlot();
                     m_irrigation->setPlot(m_plot);
                 });
}

} // namespace vd
