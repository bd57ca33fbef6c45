#include "features/plants/care/biologicals_card.h"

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

namespace {

QString counted(std::size_t n, const char* one, const char* many) {
    return n == 1 ? QString::fromLatin1(one) : QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(many));
}

} // namespace

QString BiologicalsCard::subtitle(const BiologicalsForCrop& found) {
    QStringList parts;
    if (!found.inoculants.empty())
        parts << counted(found.inoculants.size(), "1 inoculant", "inoculants");
    if (!found.biofungicides.empty())
        parts << counted(found.biofungicides.size(), "1 biofungicide", "biofungicides");
    return parts.join(QStringLiteral(" · "));
}

BiologicalsCard::BiologicalsCard(const QString& cropName, const AdvisoriesApi& advisories, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("biologicalsCard"));
    hide();
    QPointer<BiologicalsCard> self(this);
    whenAnswered(this, advisories.biologicalsFor(cropName), [self](Result<BiologicalsForCrop> found) {
        if (!found.ok())
            CrashLog::instance().log(QStringLiteral("biologicals card"), found.failure().errorText);
        if (self && found.ok() && !found->isEmpty())
            self->show(found.value());
    });
}

void BiologicalsCard::show(const BiologicalsForCrop& found) {
    const auto& s = activeColorScheme();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* tile =
        new ExpansionTile(QStringLiteral("biotech"), QStringLiteral("Biologicals"), subtitle(found), this);
    outer->addWidget(tile);
    auto* column = tile->content();
    column->setSpacing(spacing::s);
    if (!found.inoculants.empty()) {
        column->addWidget(careCaption(QStringLiteral("AT PLANTING — INOCULANTS"), this));
        for (const auto& e : found.inoculants)
            column->addWidget(new BiologicalProductTile(BiologicalProductTile::of(e), this));
    }
    if (!found.biofungicides.empty()) {
        column->addSpacing(spacing::s);
        column->addWidget(careCaption(QStringLiteral("DISEASE SUPPRESSION — BIOFUNGICIDES"), this));
        for (const auto& e : found.biofungicides)
            column->addWidget(new BiologicalProductTile(BiologicalProductTile::of(e), this));
    }
    column->addSpacing(spacing::s);
    column->addWidget(
        careText(QStringLiteral("Extension-validated only. Each entry cites its sources — none of this is "
                                "“soil probiotic” marketing."),
                 TypeRole::bodySmall, this, s.outline, true));
    column->addWidget(
        careText(QStringLiteral("As an Amazon Associate, Verdamira earns from qualifying purchases. Product "
                                "suggestions are agronomic — link choice never biases the recommendation."),
                 TypeRole::bodySmall, this, s.outline, true, QStringLiteral("affiliateDisclosure")));
    QFrame::show();
}

} // namespace vd
