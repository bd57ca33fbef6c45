#include "shared/biological_product_tile.h"
#include "l10n/app_localizations.h"

#include "data/services/updates/public/install_probe.h"
#include "shared/buttons.h"
#include "shared/open_link.h"
#include "shared/plain_text_label.h"
#include "shared/surface_role.h"
#include "shared/theme.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vd {

namespace {

QLabel* miniChip(const QString& text, SurfaceRole role, QWidget* parent, const QString& name) {
    auto* chip = new QLabel(text, parent);
    chip->setObjectName(name);
    chip->setTextFormat(Qt::PlainText);
    QFont font = typeFont(TypeRole::labelSmall);
    font.setWeight(QFont::DemiBold);
    chip->setFont(font);
    setChipRole(chip, role, 4);
    return chip;
}

QWidget* labeledLine(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::xs);
    auto* name = plainTextLabel(label, TypeRole::bodySmall, activeColorScheme().outline, row);
    QFont bold = name->font();
    bold.setWeight(QFont::DemiBold);
    name->setFont(bold);
    name->setFixedWidth(56);
    layout->addWidget(name, 0, Qt::AlignTop);
    layout->addWidget(plainTextLabel(value, TypeRole::bodySmall, {}, row), 1);
    return row;
}

// Biofungicides and biocontrols carry the same fields: what they target and whether they are
// listed for organic use.
template <typename Entry> BiologicalProductTile::Fields targetedFields(const Entry& e) {
    return {e.commonName,   e.scientificName,
            e.targets,      e.application,
            e.timing,       e.notes,
            e.omriApproved, e.sourceTag,
            e.sources,      AffiliateService::amazonSearchUrl(e.amazonSearch)};
}

} // namespace

BiologicalProductTile::Fields BiologicalProductTile::of(const InoculantEntry& e) {
    return {e.commonName, e.scientificName,
            {},           e.application,
            e.timing,     e.notes,
            false,        e.sourceTag,
            e.sources,    AffiliateService::amazonSearchUrl(e.amazonSearch)};
}

BiologicalProductTile::Fields BiologicalProductTile::of(const BiofungicideEntry& e) {
    return targetedFields(e);
}

BiologicalProductTile::Fields BiologicalProductTile::of(const BiocontrolEntry& e) {
    return targetedFields(e);
}

BiologicalProductTile::BiologicalProductTile(const Fields& f, QWidget* parent)
    : QFrame(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("biologicalTile"));
    const auto& s = activeColorScheme();
    setSurfaceRole(this, SurfaceRole::surface, radius::small);
    setOutlineRole(this, OutlineRole::variant, radius::small);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    column->setSpacing(2);
    auto* header = new QHBoxLayout;
    header->setSpacing(spacing::xs);
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("productName"));
    name->setWordWrap(true);
    name->setTextFormat(Qt::RichText);
    name->setFont(typeFont(TypeRole::titleSmall));
    QString html = f.name.toHtmlEscaped();
    if (!f.scientificName.isEmpty())
        html += QStringLiteral(
                    "<span style=\"font-style:italic; font-size:12px; color:%1\">&nbsp;&nbsp;(%2)</span>")
                    .arg(cssColor(s.outline), f.scientificName.toHtmlEscaped());
    name->setText(html);
    header->addWidget(name, 1);
    if (f.omri)
        header->addWidget(miniChip(QStringLiteral("OMRI"), SurfaceRole::tertiaryContainer, this,
                                   QStringLiteral("omriChip")),
                          0, Qt::AlignTop);
    if (!f.sourceTag.isEmpty())
        header->addWidget(miniChip(f.sourceTag,
                                   f.sourceTag == QLatin1String("DIRECT") ? SurfaceRole::primaryContainer
                                                                          : SurfaceRole::secondaryContainer,
                                   this, QStringLiteral("sourceChip")),
                          0, Qt::AlignTop);
    column->addLayout(header);
    if (!f.targets.isEmpty())
        column->addWidget(
            plainTextLabel(f.targets, TypeRole::bodySmall, {}, this, QStringLiteral("productTargets")));
    column->addSpacing(6);
    column->addWidget(labeledLine(t.bioProductApply(), f.application, this));
    column->addWidget(labeledLine(t.bioProductTiming(), f.timing, this));
    if (!f.notes.isEmpty())
        column->addWidget(labeledLine(t.treatmentNotes(), f.notes, this));
    if (f.shopUrl) {
        auto* buy = textButton(t.bioProductWhereBuy(), this, QStringLiteral("shopping_cart"));
        buy->setObjectName(QStringLiteral("whereToBuy"));
        setCompact(buy);
        const QUrl url(*f.shopUrl);
        connect(buy, &QPushButton::clicked, this, [url] {
            if (url.isValid() && isOpenableLink(url.toString()))
                QDesktopServices::openUrl(url);
        });
        auto* line = new QHBoxLayout;
        line->addWidget(buy);
        line->addStretch(1);
        column->addLayout(line);
    }
    if (!f.sources.isEmpty()) {
        auto* sources =
            plainTextLabel(t.bioProductSourcesJoin(f.sources.join(QStringLiteral(" · "))),
                           TypeRole::bodySmall, s.outline, this, QStringLiteral("productSources"));
        QFont font = sources->font();
        font.setItalic(true);
        sources->setFont(font);
        column->addWidget(sources);
    }
}

} // namespace vd
