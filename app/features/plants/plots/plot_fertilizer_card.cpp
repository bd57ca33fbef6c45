/*
 * Shows feeding advice for one plot, rebuilt from the latest reading, the plot's columns, the
 * user's units and the name region. The constructor makes the fixed widgets and then starts
 * listening; each source stores its value in a member and calls showData(), which does nothing
 * until a first reading has arrived. showData() empties m_body and fills it again through the add
 * methods. The progress bar, the error message and the applied row lie outside m_body, so they
 * outlast these rebuilds.
 */
#include "features/plants/plots/plot_fertilizer_card.h"

#include "data/services/fertilizer/public/feeding_archetype.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "data/services/plots/public/plot_area.h"
#include "data/services/plots/public/plot_fertilizer_texts.h"
#include "data/services/plots/public/plots_api.h"
#include "data/services/properties/public/property_naming.h"
#include "data/services/soil/public/soil_test_interpreter.h"
#include "features/plants/plots/plot_applied_row.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "l10n/app_localizations.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vd {

namespace {
QLabel* text(const QString& t, TypeRole role, const QColor& color, QWidget* parent, const QString& name = {},
             bool italic = false, bool semiBold = false) {
    auto* label = typeLabel(t, role, color, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    // Starts from the font that typeLabel() gave the label, so the role's size is kept and just
    // the slant, and on request the weight, change.
    QFont f = label->font();
    f.setItalic(italic);
    if (semiBold)
        f.setWeight(QFont::DemiBold);
    label->setFont(f);
    return label;
}

QFrame* fertilizerDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    setLabelColor(line, activeColorScheme().outlineVariant);
    return line;
}
} // namespace

// Static, because the constructor needs the caption for its base class, before m_plot exists. An
// unset medium counts as soil; soilless() tests the exact opposite, and the two must stay in step
// or the caption and the body would disagree.
QString PlotFertilizerCard::heading(const Zone& plot) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool soil = !plot.growingMedium || *plot.growingMedium == GrowingMedium::soil;
    return soil ? t.plantsPlotFertilizerCaption() : t.plantsPlotFertilizerOnlyCaption();
}

PlotFertilizerCard::PlotFertilizerCard(const Zone& plot, ProviderContainer* container, QWidget* parent)
    : PlotSectionCard(QStringLiteral("plotFertilizerCard"), heading(plot), parent)
    , m_plot(plot)
    , m_ref(container) {
    const auto& s = activeColorScheme();
    m_loading = new QProgressBar(this);
    m_loading->setObjectName(QStringLiteral("fertilizerLoading"));
    // An equal minimum and maximum of 0 makes Qt show a busy bar with no percentage, as the length
    // of the read is unknown.
    m_loading->setRange(0, 0);
    m_loading->setMaximumHeight(4);
    m_loading->setTextVisible(false);
    column()->addWidget(m_loading);
    m_message = text({}, TypeRole::bodySmall, s.error, this, QStringLiteral("fertilizerMessage"));
    m_message->hide();
    column()->addWidget(m_message);
    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(spacing::s);
    column()->addWidget(m_body);
    column()->addWidget(fertilizerDivider(this));
    m_applied = new PlotAppliedRow(m_plot, container, this);
    column()->addWidget(m_applied);
    // Without a container nothing can be read: m_data stays empty, so the body is never filled and
    // the bar stays up.
    if (!m_ref.hasContainer())
        return;
    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
        // No value yet and an empty profile both read as imperial, which is also the initial
        // m_units. A first answer of imperial therefore causes no rebuild, while metric does.
        const Units units = profile.hasValue() && profile.value() ? profile.value()->units : Units::imperial;
        if (units == m_units)
            return;
        m_units = units;
        showData();
    });
    m_ref.listen(nameRegionProvider, [this](const QString& region) {
        // m_region starts empty, so an empty region reported first changes nothing.
        if (region == m_region)
            return;
        m_region = region;
        showData();
    });
    // Read once, then only when a table it reads changes: not on every rebuild of the screen.
    m_stream = m_ref.read(faceProvider<PlotsApi>())->watchFertilizer(m_plot.id);
    // The pointer turns null when the card is destroyed, so a callback that runs later returns
    // before it touches a member.
    QPointer<PlotFertilizerCard> self(this);
    m_stream->listen(
        [self](const PlotFertilizerData& data) {
            if (!self)
                return;
            ++self->m_reads;
            // The data must be stored before showData(), which reads it from m_data. Hiding the
            // message clears an error left by an earlier failed read.
            self->m_data = data;
            self->m_message->hide();
            self->showData();
        },
        [self](std::exception_ptr error) {
            if (!self)
                return;
            // m_data and the body are left as they are: after a failed refresh the previous advice
            // stays visible together with the message.
            self->m_loading->hide();
            self->m_message->setText(readFailedText(error));
            self->m_message->show();
        });
}

void PlotFertilizerCard::setPlot(const Zone& plot) {
    // The stream and the applied row keep the plot given to the constructor, so this expects the
    // same plot with changed columns, not another one. The caption is set again because the medium
    // may have changed.
    m_plot = plot;
    caption()->setText(heading(plot));
    showData();
}

// The null test comes first: an unset medium counts as soil and must not be dereferenced.
bool PlotFertilizerCard::soilless() const {
    return m_plot.growingMedium && *m_plot.growingMedium != GrowingMedium::soil;
}

void PlotFertilizerCard::showData() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // A change of units, region or plot can arrive before the first reading, and the code below
    // dereferences m_data without asking again.
    if (!m_data)
        return;
    m_loading->hide();
    // The body is refilled from the start each time; without this, a change of units would add a
    // second set of texts below the first.
    clearLayout(m_bodyLayout);
    const auto& s = activeColorScheme();
    // The medium is asked before the tests, so a soilless plot shows its note even if soil tests
    // are on record for it.
    if (soilless()) {
        m_bodyLayout->addWidget(text(t.plantsSoillessSystemSoilTests(), TypeRole::bodySmall,
                                     s.onSurfaceVariant, m_body, QStringLiteral("soillessNote")));
    } else if (!m_data->tests.empty()) {
        for (const auto& test : m_data->tests)
            addTestSummary(m_bodyLayout, test);
    } else {
        addGuidance(m_bodyLayout);
    }
    // Stages follow whichever branch was taken above, soilless included. With none, the divider,
    // the caption and the note on estimates are all left out.
    if (!m_data->stages.empty()) {
        m_bodyLayout->addWidget(fertilizerDivider(m_body));
        addStages(m_bodyLayout);
    }
}

void PlotFertilizerCard::addTestSummary(QVBoxLayout* column, const SoilTest& test) {
    const auto& s = activeColorScheme();
    auto* box = new QWidget(m_body);
    box->setObjectName(QStringLiteral("soilTestSummary"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::xs);
    layout->addWidget(text(test.sampleLabel, TypeRole::bodyMedium, s.onSurface, box, {}, false, true));
    // This plot is the one bed handed in, so the lime and fertiliser lines below concern it alone.
    // Interpreting again on each rebuild lets a new plot size reach them through setPlot().
    const auto reading = SoilTestInterpreter::interpret(test, {m_plot});
    for (const QString& flag : reading.flags) {
        auto* line = new QHBoxLayout;
        line->setSpacing(spacing::xs);
        // The text takes all the spare width, and the icon is aligned to the top so that it stays
        // beside the first line when a long flag wraps.
        line->addWidget(Icons::label(QStringLiteral("priority_high"), 14, s.primary, box), 0, Qt::AlignTop);
        line->addWidget(text(flag, TypeRole::bodySmall, s.onSurface, box, {}, false, true), 1);
        layout->addLayout(line);
    }
    for (const auto& lime : reading.limePerBed)
        layout->addWidget(text(PlotFertilizerTexts::limeLine(lime, m_units), TypeRole::bodySmall, s.onSurface,
                               box, QStringLiteral("limeLine")));
    // A missing grade and one of spaces alone both become "10-10-10". Trimming serves the test
    // only: a grade such as " 5-10-5" is passed on as stored.
    const QString grade = test.npkGradeRec && !test.npkGradeRec->trimmed().isEmpty()
                              ? *test.npkGradeRec
                              : QStringLiteral("10-10-10");
    for (const auto& npk : reading.npkPerBed)
        layout->addWidget(text(PlotFertilizerTexts::fertilizerLine(grade, npk, m_units), TypeRole::bodySmall,
                               s.onSurface, box, QStringLiteral("fertilizerLine")));
    // The note belongs to the amounts above, so a metric summary that has flags but no lime or
    // fertiliser lines goes without it.
    if (m_units == Units::metric && (!reading.limePerBed.empty() || !reading.npkPerBed.empty()))
        layout->addWidget(text(QString::fromLatin1(PlotFertilizerTexts::kMetricNote), TypeRole::bodySmall,
                               s.outline, box, {}, true));
    column->addWidget(box);
}

void PlotFertilizerCard::addGuidance(QVBoxLayout* column) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* intro = new QFrame(m_body);
    intro->setObjectName(QStringLiteral("guidanceIntro"));
    setSurfaceRole(intro, SurfaceRole::tertiaryContainer, radius::small);
    auto* introLayout = new QVBoxLayout(intro);
    introLayout->setContentsMargins(spacing::s, spacing::s, spacing::s, spacing::s);
    introLayout->addWidget(text(PlotFertilizerTexts::guidanceIntro(m_data->inUs), TypeRole::bodySmall,
                                s.onTertiaryContainer, intro));
    column->addWidget(intro);
    // plotAreaSqft() can have no area to give. The result is passed on unchecked, so the wording
    // for that case is left to baseline().
    column->addWidget(text(PlotFertilizerTexts::baseline(plotAreaSqft(m_plot), m_units, m_data->style),
                           TypeRole::bodySmall, s.onSurface, m_body, QStringLiteral("baselineText")));
    if (m_units == Units::metric)
        column->addWidget(text(QString::fromLatin1(PlotFertilizerTexts::kMetricNote), TypeRole::bodySmall,
                               s.outline, m_body, {}, true));
    // The caption is inside the test as well, so no heading stands over an empty list.
    if (!m_data->crops.empty()) {
        column->addWidget(plotCaption(t.plantsPerPlantNotes(), m_body));
        for (const auto& crop : m_data->crops)
            column->addWidget(text(QStringLiteral("\u2022 ") + crop.name + QStringLiteral(": ") +
                                       PlotFertilizerTexts::feedingNote(crop.plantUse, m_data->style),
                                   TypeRole::bodySmall, s.onSurface, m_body, QStringLiteral("cropNote")));
    }
    column->addWidget(text(PlotFertilizerTexts::soilTestPointer(m_data->inUs, m_data->droughtState),
                           TypeRole::bodySmall, s.outline, m_body, QStringLiteral("soilTestPointer"), true));
}

void PlotFertilizerCard::addStages(QVBoxLayout* column) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    column->addWidget(plotCaption(t.plantsFeedingStage(), m_body));
    // Until a region is known m_region is an empty string; the name lookup gets that as no region
    // rather than as a region with an empty name.
    const std::optional<QString> region =
        m_region.isEmpty() ? std::nullopt : std::optional<QString>(m_region);
    for (const auto& record : m_data->stages) {
        auto* line = text({}, TypeRole::bodySmall, s.onSurface, m_body, QStringLiteral("stageLine"));
        line->setTextFormat(Qt::RichText);
        // The label reads its text as HTML, so the names are escaped: a crop called "A <B>" would
        // otherwise lose its "<B>" as a tag. All four values go into a single arg() call, which
        // replaces the markers in one pass, so a "%2" inside a crop name stays plain text.
        line->setText(QStringLiteral("<b>%1 \u2014 %2: </b><span style=\"color:%3\">%4</span>")
                          .arg(displayName(regionalCropName(record.cropName, region)).toHtmlEscaped(),
                               record.stage.label.toHtmlEscaped(), s.primary.name(),
                               FeedingEmphasisDisplay::label(record.stage.emphasis).toHtmlEscaped()));
        column->addWidget(line);
    }
    column->addWidget(
        text(t.plantsStageEstimatedFromPlanting(), TypeRole::bodySmall, s.outline, m_body, {}, true));
}

} // namespace vd
