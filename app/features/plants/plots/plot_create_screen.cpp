#include "features/plants/plots/plot_create_screen.h"

#include "data/services/plants/public/plants_api.h"
#include "data/services/plots/public/plot_area.h"
#include "features/plants/plant_style.h"
#include "features/plants/plots/plot_labels.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/location/gps_field.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/unsaved_input.h"

#include <QCoro/QCoroSignal>

#include <QComboBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

PlotCreateScreen::PlotCreateScreen(QString propertyId, ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().plantsNewPlot(), parent)
    , m_propertyId(std::move(propertyId))
    , m_container(container ? *container : *ProviderContainer::current())
    , m_defaultName(AppLocalizations::ofOrTemplate().plantsPlotFirstDefaultName()) {
    setObjectName(QStringLiteral("plotCreateScreen"));
    buildUi();
    refreshDefaultName();
    // A plot typed and not created is asked about before the page or the window closes.
    trackUnsavedInput(this, [this] { return createForLeaving(); });
}

void PlotCreateScreen::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* createButton = textButton(t.plantsPlotCreateAction(), this);
    createButton->setObjectName(QStringLiteral("createPlotButton"));
    connect(createButton, &QPushButton::clicked, this, &PlotCreateScreen::create);
    addAction(createButton);
    m_createButton = createButton;

    QVBoxLayout* column = nullptr;
    auto* scroll = scrollingForm(this, column, 640);
    QWidget* body = column->parentWidget();

    m_kind = new ChoiceDropDown(body);
    m_kind->setObjectName(QStringLiteral("plotKind"));
    for (ZoneKind k : enumValues<ZoneKind>())
        m_kind->addItem(plotKindLabel(k), enumIndex(k));
    column->addWidget(labelledField(t.plantsPlotKind(), m_kind, body));

    m_medium = new ChoiceDropDown(body);
    m_medium->setObjectName(QStringLiteral("plotMedium"));
    for (GrowingMedium m : enumValues<GrowingMedium>())
        m_medium->addItem(plotMediumChoiceLabel(m), enumIndex(m));
    column->addWidget(labelledField(t.plantsMediumLabel(), m_medium, body));
    column->addWidget(typeLabel(t.plantsMediumHint(), TypeRole::bodySmall, s.outline, body));

    m_name = new QLineEdit(body);
    m_name->setObjectName(QStringLiteral("plotNameField"));
    column->addWidget(labelledField(t.plantsPlotName(), m_name, body));

    m_soillessNote = typeLabel(t.plantsSoillessNote(), TypeRole::bodySmall, s.outline, body);
    m_soillessNote->setObjectName(QStringLiteral("soillessNote"));
    column->addWidget(m_soillessNote);

    m_sizes = new QWidget(body);
    m_sizes->setObjectName(QStringLiteral("sizeFields"));
    auto* sizes = new QVBoxLayout(m_sizes);
    sizes->setContentsMargins(0, 0, 0, 0);
    auto* sides = new QHBoxLayout;
    const auto sizeField = [&](const QString& text, const QString& name) {
        auto* e = new QLineEdit(text, m_sizes);
        e->setObjectName(name);
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        return e;
    };
    m_width = sizeField(QStringLiteral("4"), QStringLiteral("plotWidth"));
    m_length = sizeField(QStringLiteral("8"), QStringLiteral("plotLength"));
    m_area = sizeField({}, QStringLiteral("plotArea"));
    sides->addWidget(labelledField(t.plantsWidthFt(), m_width, m_sizes), 1);
    sides->addWidget(typeLabel(QStringLiteral("\u00D7"), TypeRole::titleMedium, s.onSurface, m_sizes, true),
                     0, Qt::AlignBottom);
    sides->addWidget(labelledField(t.plantsLengthFt(), m_length, m_sizes), 1);
    sizes->addLayout(sides);
    sizes->addWidget(labelledField(t.plantsAreaSqftIrregularShapes(), m_area, m_sizes));
    column->addWidget(m_sizes);

    column->addSpacing(spacing::s);
    column->addWidget(typeLabel(t.plantsLocationPinOptional(), TypeRole::titleSmall, s.onSurface, body));
    column->addWidget(typeLabel(t.plantsPlotPinHelp(), TypeRole::bodySmall, s.outline, body));
    QPointer<PlotCreateScreen> self(this);
    m_gps = new GpsField(
        std::nullopt, std::nullopt,
        [self](std::optional<double> lat, std::optional<double> lng) {
            if (!self)
                return;
            self->m_lat = lat;
            self->m_lng = lng;
            self->m_gps->setPoint(lat, lng);
        },
        body);
    m_gps->setObjectName(QStringLiteral("plotGpsField"));
    column->addWidget(m_gps);
    column->addStretch(1);
    setBody(scroll);

    const auto changed = [this] {
        showMedium();
        refreshDefaultName();
    };
    connect(m_kind, QOverload<int>::of(&QComboBox::currentIndexChanged), this, changed);
    connect(m_medium, QOverload<int>::of(&QComboBox::currentIndexChanged), this, changed);
    showMedium();
}

void PlotCreateScreen::showMedium() {
    const bool soil = static_cast<GrowingMedium>(m_medium->currentData().toInt()) == GrowingMedium::soil;
    m_sizes->setVisible(soil);
    m_soillessNote->setVisible(!soil);
}

void PlotCreateScreen::refreshDefaultName() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto kind = static_cast<ZoneKind>(m_kind->currentData().toInt());
    const auto medium = static_cast<GrowingMedium>(m_medium->currentData().toInt());
    m_name->setPlaceholderText(t.plantsPlotDefaultName(m_defaultName));
    // Only the answer to the latest choice counts.
    const int ask = ++m_defaultNameAsk;
    whenAnswered(
        this, m_container.read(faceProvider<PlantsApi>())->nextPlotName(m_propertyId, kind, medium),
        [this, ask](const QString& name) {
            if (ask != m_defaultNameAsk)
                return;
            m_defaultName = name;
            m_name->setPlaceholderText(AppLocalizations::ofOrTemplate().plantsPlotDefaultName(m_defaultName));
        },
        // The proposal is a convenience: without it the last default stands.
        [](const Failure&) {});
}

void PlotCreateScreen::setCreating(bool creating) {
    const bool failed = m_creating && !creating;
    m_creating = creating;
    m_createButton->setEnabled(!creating);
    if (failed) {
        m_createEnded = false;
        Q_EMIT createEnded(false);
    }
}

void PlotCreateScreen::setStored() {
    m_creating = false;
    markInputSaved(this);
    m_createEnded = true;
    Q_EMIT createEnded(true);
}

QCoro::Task<bool> PlotCreateScreen::createForLeaving() {
    QPointer<PlotCreateScreen> self(this);
    m_createEnded.reset();
    create();
    // A refusal ends at once; the opener's write answers later.
    if (m_createEnded)
        co_return *m_createEnded;
    const bool stored = co_await qCoro(this, &PlotCreateScreen::createEnded);
    co_return self ? stored : false;
}

NewPlotForm PlotCreateScreen::form() const {
    NewPlotForm f;
    f.kind = static_cast<ZoneKind>(m_kind->currentData().toInt());
    f.medium = static_cast<GrowingMedium>(m_medium->currentData().toInt());
    const QString typed = m_name->text().trimmed();
    f.name = typed.isEmpty() ? m_defaultName : typed;
    f.nameIsDefault = typed.isEmpty();
    if (f.medium == GrowingMedium::soil) {
        f.widthFt = parseSizeText(m_width->text());
        f.lengthFt = parseSizeText(m_length->text());
        f.areaSqftOverride = parseSizeText(m_area->text());
    }
    f.centerLat = m_lat;
    f.centerLng = m_lng;
    return f;
}

void PlotCreateScreen::create() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (m_creating)
        return;
    const NewPlotForm f = form();
    for (const auto& size : {f.widthFt, f.lengthFt, f.areaSqftOverride})
        if (size && *size < 0) {
            showSnackBarNow(SnackBarMessenger::root(), t.plantsPlotSizesNegative());
            m_createEnded = false;
            return;
        }
    Q_EMIT created(f);
}

} // namespace vd
