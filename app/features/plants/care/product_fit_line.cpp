/*
 * Sorts the user's saved fertiliser products by how they suit one feeding emphasis and shows up to
 * two icon lines, one for products that fit and one for products that conflict. The constructor
 * builds both rows once and listens to the product provider; each change goes through show, which
 * asks fitLists for the two name lists and fills or hides the rows. The emphasis is fixed for the
 * widget's life, so another stage needs a new widget.
 */
#include "features/plants/care/product_fit_line.h"
#include "l10n/app_localizations.h"

#include "data/services/fertilizer/public/feeding_program_service.h"
#include "data/services/fertilizer/public/feeding_timeline.h"
#include "features/plants/care/care_providers.h"
#include "features/plants/care/care_style.h"
#include "shared/icons.h"
#include "shared/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

namespace {

// Returns the row, owned by `parent`, and hands the label back through `text`. The label starts
// empty because show fills it later.
QWidget* iconLine(QWidget* parent, const QString& icon, const QColor& color, const QString& objectName,
                  QLabel*& text) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::s);
    layout->addWidget(Icons::label(icon, 16, color, row), 0, Qt::AlignTop);
    text = careText({}, TypeRole::bodySmall, row, color, false, objectName);
    layout->addWidget(text, 1);
    return row;
}

} // namespace

ProductFitLine::ProductFitLine(FeedingEmphasis emphasis, ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_emphasis(emphasis)
    , m_ref(container) {
    setObjectName(QStringLiteral("productFitLine"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    const auto& s = activeColorScheme();
    m_fitsRow = iconLine(this, QStringLiteral("check_circle"), s.primary, QStringLiteral("fitsNow"), m_fits);
    m_conflictsRow = iconLine(this, QStringLiteral("do_not_disturb_on"), s.tertiary,
                              QStringLiteral("avoidNow"), m_conflicts);
    column->addWidget(m_fitsRow);
    column->addWidget(m_conflictsRow);
    // An empty list hides both rows and the widget, so nothing shows before products arrive or
    // when there is no container to listen to.
    show({});
    if (!m_ref.hasContainer())
        return;
    m_ref.listen(fertilizerProductsProvider,
                 [this](const AsyncValue<std::vector<FertilizerProduct>>& products) {
                     // A failed or still empty state counts as no products, which hides the line
                     // instead of leaving old advice standing.
                     show(products.hasValue() && !products.hasError() ? products.value()
                                                                      : std::vector<FertilizerProduct>{});
                 });
}

ProductFitLine::Lists ProductFitLine::fitLists(FeedingEmphasis emphasis,
                                               const std::vector<FertilizerProduct>& products) {
    Lists lists;
    for (const auto& product : products) {
        const double n = product.nPct, p = product.pPct, k = product.kPct;
        const QString shown = product.name + QStringLiteral(" (") + formatGrade(n, p, k) + u')';
        switch (FeedingTimelineRules::productFit(emphasis, n, p, k)) {
        case ProductStageFit::fits:
            lists.fits << shown;
            break;
        case ProductStageFit::conflicts:
            lists.conflicts << shown;
            break;
        // Neutral products go in neither list, so a user with only neutral products sees no line
        // at all.
        case ProductStageFit::neutral:
            break;
        }
    }
    return lists;
}

void ProductFitLine::show(const std::vector<FertilizerProduct>& products) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const Lists lists = fitLists(m_emphasis, products);
    m_fits->setText(t.plantsCarePresetsFitNow(lists.fits.join(QStringLiteral(", "))));
    m_conflicts->setText(t.plantsCareBetterAvoidNow(lists.conflicts.join(QStringLiteral(", "))));
    m_fitsRow->setVisible(!lists.fits.isEmpty());
    m_conflictsRow->setVisible(!lists.conflicts.isEmpty());
    // The widget hides itself too, so a parent layout keeps no gap for it. With two fitting
    // products and no conflicting one, the first row shows, the second is hidden and the widget
    // stays visible.
    setVisible(!lists.fits.isEmpty() || !lists.conflicts.isEmpty());
}

} // namespace vd
