#include "features/plants/plots_view.h"

#include "data/db/garden_database.h"
#include "features/plants/plant_dialogs.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "features/plants/plot_detail_screen.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/elided_label.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/in_window_dialog.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/snack_bar.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleValidator>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

QString zoneKindLabel(ZoneKind kind) {
    const auto& t = plantTexts();
    switch (kind) {
    case ZoneKind::bed:
        return t.plantsKindBed();
    case ZoneKind::row:
        return t.plantsKindRow();
    case ZoneKind::field:
        return t.plantsKindField();
    case ZoneKind::orchard:
        return t.plantsKindOrchard();
    case ZoneKind::apiary:
        return t.plantsKindApiary();
    case ZoneKind::run:
        return t.plantsKindRun();
    case ZoneKind::pasture:
        return t.plantsKindPasture();
    case ZoneKind::ornamental:
        return t.plantsKindOrnamental();
    case ZoneKind::other:
        return t.plantsKindOther();
    }
    return {};
}

namespace {

std::optional<double> number(const QLineEdit* e) {
    bool ok = false;
    const double v = QLocale().toDouble(e->text().trimmed(), &ok);
    if (ok)
        return v;
    const double c = e->text().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(c) : std::nullopt;
}

QString numberText(const std::optional<double>& v) {
    return v ? QString::number(*v) : QString();
}

QLineEdit* field(QVBoxLayout* column, QWidget* parent, const QString& label, const QString& name,
                 const QString& text) {
    column->addWidget(styledLabel(label, TypeRole::bodySmall, parent, activeColorScheme().outline));
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    column->addWidget(e);
    return e;
}

bool runDialog(QDialog& dialog, QVBoxLayout* column, const QString& confirmText) {
    return runConfirmDialog(dialog, column, filledButton(confirmText, &dialog));
}

QVBoxLayout* dialogColumn(QDialog& dialog, const QString& title) {
    dialog.setMinimumWidth(360);
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l);
    column->setSpacing(spacing::s);
    column->addWidget(styledLabel(title, TypeRole::headlineSmall, &dialog));
    return column;
}

} // namespace

PlotsView::PlotsView(ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_container(container ? *container : *ProviderContainer::current()) {
    setObjectName(QStringLiteral("plotsView"));
    const auto& t = plantTexts();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    m_states = new QStackedWidget(this);
    m_states->addWidget(emptyStatePane(QStringLiteral("plotsEmptyState"), QStringLiteral("yard"), 64,
                                       t.plantsNoPlotsTitle(), t.plantsNoPlotsBody(), m_states));
    auto* scroll = plainScrollArea(m_states);
    auto* list = new QWidget;
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(spacing::xs);
    m_rows->addStretch(1);
    scroll->setWidget(list);
    m_states->addWidget(scroll);
    column->addWidget(m_states, 1);
    auto* add = filledButton(t.plantsNewPlot(), this, QStringLiteral("add"));
    add->setObjectName(QStringLiteral("newPlotButton"));
    add->setMinimumHeight(48);
    connect(add, &QPushButton::clicked, this, &PlotsView::createPlot);
    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(0, spacing::s, 0, spacing::l);
    addRow->addStretch(1);
    addRow->addWidget(add);
    column->addLayout(addRow);
    m_subscriptions.push_back(m_container.listen(allPlotsProvider, [this](const auto&) { showPlots(); }));
    showPlots();
}

PlotsView::~PlotsView() = default;

void PlotsView::showPlots() {
    const auto& state = m_container.read(allPlotsProvider);
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(0);
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    if (!state.hasValue() || state.value().empty()) {
        m_states->setCurrentIndex(0);
        return;
    }
    const auto& s = activeColorScheme();
    const auto& t = plantTexts();
    int i = 0;
    for (const Zone& plot : state.value()) {
        auto* row = new QFrame;
        row->setObjectName(QStringLiteral("plot_") + plot.id);
        row->setProperty("plotId", plot.id);
        row->setCursor(Qt::PointingHandCursor);
        row->installEventFilter(this);
        row->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: %3px; }")
                               .arg(row->objectName(), cssColor(s.surfaceContainer))
                               .arg(radius::medium));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(spacing::l, spacing::s, spacing::s, spacing::s);
        layout->addWidget(Icons::label(QStringLiteral("yard"), 22, s.primary, row));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        // A long name is cut on one line rather than widen the list past its page.
        auto* name = new ElidedLabel(plot.name, row);
        name->setObjectName(QStringLiteral("plotName"));
        setLabelStyle(name, TypeRole::titleMedium);
        texts->addWidget(name);
        QStringList facts{zoneKindLabel(plot.kind)};
        if (plot.growingMedium && *plot.growingMedium != GrowingMedium::soil)
            facts << growingMediumLabel(*plot.growingMedium);
        if (plot.widthFt && plot.lengthFt)
            facts << t.plantsPlotSize(numberText(plot.widthFt), numberText(plot.lengthFt));
        texts->addWidget(
            styledLabel(facts.join(QStringLiteral(" \u00B7 ")), TypeRole::bodySmall, row, s.outline));
        layout->addLayout(texts, 1);
        QPointer<PlotsView> self(this);
        const std::vector<std::tuple<QString, QString, QString, std::function<void()>>> actions{
            {QStringLiteral("edit"), t.plantsRename(), QStringLiteral("renamePlot"),
             [self, plot] {
                 if (self)
                     self->renamePlot(plot);
             }},
            {QStringLiteral("straighten"), t.plantsDimensions(), QStringLiteral("resizePlot"),
             [self, plot] {
                 if (self)
                     self->resizePlot(plot);
             }},
            {QStringLiteral("delete"), t.plantsDelete(), QStringLiteral("deletePlot"), [self, plot] {
                 if (self)
                     self->deletePlot(plot);
             }}};
        for (const auto& [icon, tip, name, action] : actions) {
            auto* b = new QToolButton(row);
            b->setObjectName(name);
            b->setIcon(Icons::icon(icon, 20, name == QLatin1String("deletePlot") ? s.error : s.outline));
            b->setToolTip(tip);
            b->setAutoRaise(true);
            connect(b, &QToolButton::clicked, row, action);
            layout->addWidget(b);
        }
        m_rows->insertWidget(i++, row);
    }
    m_states->setCurrentIndex(1);
}

void PlotsView::createPlot() {
    const auto& t = plantTexts();
    auto db = m_container.read(databaseProvider);
    const auto& place = m_container.read(activePropertyIdProvider);
    const auto propertyId = place.hasValue() ? place.value() : std::nullopt;
    if (!propertyId) {
        showSnackBarNow(SnackBarMessenger::root(), t.plantsNoPlace());
        return;
    }
    auto mutator = m_container.read(plotMutatorProvider);
    InWindowDialog dialog(window());
    dialog.setObjectName(QStringLiteral("newPlotDialog"));
    auto* column = dialogColumn(dialog, t.plantsNewPlot());
    column->addWidget(
        styledLabel(t.plantsPlotKind(), TypeRole::bodySmall, &dialog, activeColorScheme().outline));
    auto* kind = new QComboBox(&dialog);
    kind->setObjectName(QStringLiteral("plotKind"));
    for (ZoneKind k : enumValues<ZoneKind>())
        kind->addItem(zoneKindLabel(k), enumIndex(k));
    column->addWidget(kind);
    column->addWidget(
        styledLabel(t.plantsMediumLabel(), TypeRole::bodySmall, &dialog, activeColorScheme().outline));
    auto* medium = new QComboBox(&dialog);
    medium->setObjectName(QStringLiteral("plotMedium"));
    for (GrowingMedium m : enumValues<GrowingMedium>())
        medium->addItem(growingMediumLabel(m), enumIndex(m));
    column->addWidget(medium);
    auto* name = field(column, &dialog, t.plantsPlotName(), QStringLiteral("plotName"), {});
    auto* width = field(column, &dialog, t.plantsWidthFt(), QStringLiteral("plotWidth"), {});
    auto* length = field(column, &dialog, t.plantsLengthFt(), QStringLiteral("plotLength"), {});
    auto propose = [&] {
        const auto k = static_cast<ZoneKind>(kind->currentData().toInt());
        const auto m = static_cast<GrowingMedium>(medium->currentData().toInt());
        name->setText(mutator->nextDefaultName(*propertyId, k, m));
        const bool soil = m == GrowingMedium::soil;
        width->setEnabled(soil);
        length->setEnabled(soil);
    };
    connect(kind, QOverload<int>::of(&QComboBox::activated), &dialog, propose);
    connect(medium, QOverload<int>::of(&QComboBox::activated), &dialog, propose);
    propose();
    QPointer<PlotsView> self(this);
    if (!runDialog(dialog, column, t.plantsAdd()) || !self)
        return;
    if (name->text().trimmed().isEmpty()) {
        showSnackBarNow(SnackBarMessenger::root(), t.plantsPlotNameEmpty());
        return;
    }
    try {
        mutator->create(name->text().trimmed(), *propertyId,
                        static_cast<ZoneKind>(kind->currentData().toInt()),
                        static_cast<GrowingMedium>(medium->currentData().toInt()), std::nullopt, std::nullopt,
                        number(width), number(length));
    } catch (...) {
        showSnackBarNow(SnackBarMessenger::root(), writeFailedText(std::current_exception()));
    }
}

void PlotsView::renamePlot(const Zone& plot) {
    const auto& t = plantTexts();
    InWindowDialog dialog(window());
    dialog.setObjectName(QStringLiteral("renamePlotDialog"));
    auto* column = dialogColumn(dialog, t.plantsRename());
    auto* name = field(column, &dialog, t.plantsPlotName(), QStringLiteral("plotName"), plot.name);
    QPointer<PlotsView> self(this);
    if (!runDialog(dialog, column, t.plantsSave()) || !self)
        return;
    const QString typed = name->text().trimmed();
    if (typed.isEmpty() || typed == plot.name)
        return;
    try {
        m_container.read(plotMutatorProvider)->rename(plot.id, typed);
    } catch (...) {
        showSnackBarNow(SnackBarMessenger::root(), writeFailedText(std::current_exception()));
    }
}

bool PlotsView::eventFilter(QObject* watched, QEvent* event) {
    const QVariant plotId = watched->property("plotId");
    if (event->type() == QEvent::MouseButtonRelease && plotId.isValid()) {
        openPlot(plotId.toString());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PlotsView::openPlot(const QString& plotId) {
    pushPage(this, new PlotDetailScreen(plotId, &m_container));
}

void PlotsView::resizePlot(const Zone& plot) {
    editPlotDimensions(this, m_container, plot);
}

void PlotsView::deletePlot(const Zone& plot) {
    deletePlotAfterAsking(this, m_container, plot);
}

void editPlotDimensions(QWidget* parent, ProviderContainer& container, const Zone& plot) {
    const auto& t = plantTexts();
    InWindowDialog dialog(parent->window());
    dialog.setObjectName(QStringLiteral("resizePlotDialog"));
    auto* column = dialogColumn(dialog, t.plantsDimensions());
    auto* width =
        field(column, &dialog, t.plantsWidthFt(), QStringLiteral("plotWidth"), numberText(plot.widthFt));
    auto* length =
        field(column, &dialog, t.plantsLengthFt(), QStringLiteral("plotLength"), numberText(plot.lengthFt));
    auto* area = field(column, &dialog, t.plantsAreaFt(), QStringLiteral("plotArea"),
                       numberText(plot.areaSqftOverride));
    QPointer<QWidget> alive(parent);
    if (!runDialog(dialog, column, t.plantsSave()) || !alive)
        return;
    try {
        container.read(plotMutatorProvider)
            ->updateDimensions(plot.id, number(width), number(length), number(area));
    } catch (...) {
        showSnackBarNow(SnackBarMessenger::root(), writeFailedText(std::current_exception()));
    }
}

bool deletePlotAfterAsking(QWidget* parent, ProviderContainer& container, const Zone& plot) {
    const auto& t = plantTexts();
    QPointer<QWidget> alive(parent);
    if (!confirmDestructive(parent->window(), t.plantsDeletePlotTitle(), t.plantsDeletePlotBody(plot.name),
                            t.plantsDelete()) ||
        !alive)
        return false;
    try {
        container.read(plotMutatorProvider)->deletePlot(plot.id);
        return true;
    } catch (...) {
        showSnackBarNow(SnackBarMessenger::root(), writeFailedText(std::current_exception()));
        return false;
    }
}

} // namespace vd
