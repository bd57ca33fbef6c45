/*
 * Lists the biological products that suit a crop in an expandable card. The card starts hidden and
 * asks the advisories service once, from its constructor; only a successful, non-empty answer
 * builds the contents and reveals it. A failure is logged and otherwise looks the same as having
 * nothing to offer.
 */
#include "features/plants/care/biologicals_card.h"
#include "l10n/app_localizations.h"

#include "data/helpers/crash_log.h"
#include "data/services/advisories/public/advisories_api.h"
#include "features/plants/care/care_style.h"
#include "features/plants/care/expansion_tile.h"
#include "shared/answered.h"
#include "shared/biological_product_tile.h"
#include "shared/theme.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vd {

// Empty groups are skipped, so the separator appears only between two counts: 2 inoculants and 0
// biofungicides give the inoculant count alone.
QString BiologicalsCard::subtitle(const BiologicalsForCrop& found) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QStringList parts;
    if (!found.inoculants.empty())
        parts << t.plantsCareInoculantCount(static_cast<int>(found.inoculants.size()));
    if (!found.biofungicides.empty())
        parts << t.plantsCareBiofungicideCount(static_cast<int>(found.biofungicides.size()));
    return parts.join(QStringLiteral(" · "));
}

BiologicalsCard::BiologicalsCard(const QString& cropName, const AdvisoriesApi& advisories, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("biologicalsCard"));
    // A hidden widget takes no room in its parent's layout, so no gap shows while the answer is
    // pending or when nothing is found.
    hide();
    QPointer<BiologicalsCard> self(this);
    // The handler takes the whole Result, so failures arrive here too and must be ruled out before
    // the value is read.
    whenAnswered(this, advisories.biologicalsFor(cropName), [self](Result<BiologicalsForCrop> found) {
        if (!found.ok())
            CrashLog::instance().log(QStringLiteral("biologicals card"), found.failure().errorText);
        if (self && found.ok() && !found->isEmpty())
            self->show(found.value());
    });
}

// Meant to run once per card: it installs the card's layout, and a widget accepts only one. The
// constructor's single request keeps to that.
void BiologicalsCard::show(const BiologicalsForCrop& found) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* tile =
        new ExpansionTile(QStringLiteral("biotech"), t.plantsCareBiologicals(), subtitle(found), this);
    outer->addWidget(tile);
    auto* column = tile->content();
    column->setSpacing(spacing::s);
    // Each group brings its own caption, so a crop with only one kind shows no empty heading.
    if (!found.inoculants.empty()) {
        column->addWidget(careCaption(t.plantsCarePlantingInoculants(), this));
        for (const auto& e : found.inoculants)
            column->addWidget(new BiologicalProductTile(BiologicalProductTile::of(e), this));
    }
    if (!found.biofungicides.empty()) {
        column->addSpacing(spacing::s);
        column->addWidget(careCaption(t.plantsCareDiseaseSuppressionBiofungicides(), this));
        for (const auto& e : found.biofungicides)
            column->addWidget(new BiologicalProductTile(BiologicalProductTile::of(e), this));
    }
    // The two closing notes don't depend on which groups were found, so they appear whenever the
    // card does.
    column->addSpacing(spacing::s);
    column->addWidget(
        careText(t.plantsCareExtensionValidatedOnlyEach(), TypeRole::bodySmall, this, s.outline, true));
    column->addWidget(careText(t.plantsCareAmazonAssociateVerdamiraEarns(), TypeRole::bodySmall, this,
                               s.outline, true, QStringLiteral("affiliateDisclosure")));
    // Qualified because this class's own show(found) hides the inherited one. It comes last, so
    // the card appears with its contents in place.
    QFrame::show();
}

} // namespace vd
