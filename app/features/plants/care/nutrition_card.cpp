/*
 * Asks AdvisoriesApi for the nutrition of a crop and, if there is any, builds a collapsible tile
 * with the figures. The card starts hidden, and only a successful answer that holds data makes
 * show() build the contents and reveal it. A failed lookup is logged and shows nothing to the
 * user. The kNutrients table drives both the tiles at the top and the rows below, and nutrients
 * without a value are skipped in both.
 */
#include "features/plants/care/nutrition_card.h"

#include "data/helpers/crash_log.h"
#include "data/services/advisories/public/advisories_api.h"
#include "features/plants/care/care_style.h"
#include "features/plants/care/expansion_tile.h"
#include "l10n/app_localizations.h"
#include "platform/service_settings.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace vd {

namespace {

// `key` is the name looked up in CropNutrition, and `label` points to the translation method, so
// the text is fetched when the card is built and not fixed in the table. `tile` puts the nutrient
// among the boxes at the top; the others become rows.
struct NutrientRow {
    const char* key;
    QString (AppLocalizations::*label)() const;
    const char* unit;
    bool tile;
};

// Table order is screen order. The size must match the number of entries: too many do not compile,
// while too few would leave trailing entries with a null key and label. Units are read as UTF-8
// because of the "µ"; the keys are plain ASCII.
constexpr std::array<NutrientRow, 15> kNutrients{{
    {"energy_kcal", &AppLocalizations::plantsCareNutrientCalories, "kcal", true},
    {"carbs_g", &AppLocalizations::plantsCareNutrientCarbs, "g", true},
    {"protein_g", &AppLocalizations::plantsCareNutrientProtein, "g", true},
    {"fat_g", &AppLocalizations::plantsCareNutrientFat, "g", true},
    {"fiber_g", &AppLocalizations::plantsCareNutrientFiber, "g", false},
    {"sugars_g", &AppLocalizations::plantsCareNutrientSugars, "g", false},
    {"vitamin_c_mg", &AppLocalizations::plantsCareNutrientVitaminC, "mg", false},
    {"vitamin_a_iu", &AppLocalizations::plantsCareNutrientVitaminA, "IU", false},
    {"folate_ug", &AppLocalizations::plantsCareNutrientFolate, "µg", false},
    {"potassium_mg", &AppLocalizations::plantsCareNutrientPotassium, "mg", false},
    {"calcium_mg", &AppLocalizations::plantsCareNutrientCalcium, "mg", false},
    {"magnesium_mg", &AppLocalizations::plantsCareNutrientMagnesium, "mg", false},
    {"phosphorus_mg", &AppLocalizations::plantsCareNutrientPhosphorus, "mg", false},
    {"iron_mg", &AppLocalizations::plantsCareNutrientIron, "mg", false},
    {"zinc_mg", &AppLocalizations::plantsCareNutrientZinc, "mg", false},
}};

QFrame* hairline(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    setLabelColor(line, activeColorScheme().outlineVariant);
    return line;
}

} // namespace

// The limits are tested on the unrounded value, so 99.96 still counts as below 100 and gives
// "100.0".
QString NutritionCard::formatValue(double value) {
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : 2;
    return QString::number(value, 'f', decimals);
}

NutritionCard::NutritionCard(const QString& cropName, const AdvisoriesApi& advisories, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("nutritionCard"));
    // An explicit hide keeps the card out of sight even when its parent is shown, until show()
    // undoes it.
    hide();
    QPointer<NutritionCard> self(this);
    whenAnswered(
        this, advisories.nutritionOf(cropName), [self](Result<std::optional<CropNutrition>> nutrition) {
            // A failure is logged even if the card has gone by then, since that needs no member.
            // The value is read only after ok() has been tested, and the card is touched only
            // while `self` is set.
            if (!nutrition.ok())
                CrashLog::instance().log(QStringLiteral("nutrition card"), nutrition.failure().errorText);
            if (self && nutrition.ok() && nutrition.value())
                self->show(*nutrition.value());
        });
}

// May run only once per card, because it installs the card's layout and a widget takes just one.
// Within this class the name hides QWidget::show(), so a plain show() without an argument does not
// reach the base.
void NutritionCard::show(const CropNutrition& nutrition) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* tile = new ExpansionTile(QStringLiteral("monitor_heart"), t.plantsCareNutrition(),
                                   t.plantsCarePerGRawClick(), this);
    outer->addWidget(tile);
    auto* column = tile->content();
    column->setSpacing(spacing::s);
    QVBoxLayout* matchedColumn = nullptr;
    auto* matched = careBox(this, matchedColumn, s.surfaceContainerHighest, {}, QStringLiteral("matchedBox"));
    matchedColumn->addWidget(careText(t.plantsCareMatchedTo(nutrition.matchedDescription),
                                      TypeRole::bodySmall, matched, s.onSurfaceVariant, false,
                                      QStringLiteral("matchedTo")));
    column->addWidget(matched);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(spacing::s);
    bool anyTile = false;
    for (const auto& n : kNutrients) {
        // An absent value means no box at all rather than a zero. The boxes that remain share the
        // width equally through their stretch of 1.
        const auto value = nutrition.value(QString::fromLatin1(n.key));
        if (!n.tile || !value)
            continue;
        anyTile = true;
        QVBoxLayout* tileColumn = nullptr;
        auto* box = careBox(this, tileColumn, s.surfaceContainerHighest, {}, QStringLiteral("macroTile"));
        tileColumn->addWidget(careText((AppLocalizations::ofOrTemplate().*n.label)(), TypeRole::labelSmall,
                                       box, s.onSurfaceVariant));
        auto* shown = new QLabel(box);
        // The number and its unit have different sizes within one label, which needs rich text;
        // that is why both are escaped before they go into the markup.
        shown->setTextFormat(Qt::RichText);
        shown->setText(QStringLiteral("<span style=\"font-size:%1px; font-weight:500\">%2</span> "
                                      "<span style=\"font-size:%3px\">%4</span>")
                           .arg(typePixelSize(TypeRole::titleMedium))
                           .arg(formatValue(*value).toHtmlEscaped())
                           .arg(typePixelSize(TypeRole::bodySmall))
                           .arg(QString::fromUtf8(n.unit).toHtmlEscaped()));
        tileColumn->addWidget(shown);
        tiles->addWidget(box, 1);
    }
    if (anyTile)
        column->addLayout(tiles);

    // The rows are gathered first so that the loop below knows which is last. One line goes above
    // the first row and one between neighbours, so three rows get three lines and none follows the
    // last. The pointers stay valid because the table is static.
    std::vector<const NutrientRow*> rows;
    for (const auto& n : kNutrients)
        if (!n.tile && nutrition.value(QString::fromLatin1(n.key)))
            rows.push_back(&n);
    if (!rows.empty())
        column->addWidget(hairline(this));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* line = new QHBoxLayout;
        line->addWidget(careText((t.*rows[i]->label)(), TypeRole::bodyMedium, this, s.onSurfaceVariant), 1);
        // Reading the value without a test is fine because only nutrients that have one were
        // gathered. A vitamin C value of 13.7 becomes "13.7 mg".
        auto* value = careText(formatValue(*nutrition.value(QString::fromLatin1(rows[i]->key))) + u' ' +
                                   QString::fromUtf8(rows[i]->unit),
                               TypeRole::bodyMedium, this, {}, false, QStringLiteral("nutrientValue"));
        value->setWordWrap(false);
        line->addWidget(value);
        column->addLayout(line);
        if (i + 1 < rows.size())
            column->addWidget(hairline(this));
    }

    auto* source = new QHBoxLayout;
    source->setSpacing(spacing::xs);
    auto* link = textButton(t.plantsCareUsdaSrLegacy(), this, QStringLiteral("open_in_new"));
    link->setObjectName(QStringLiteral("nutritionSource"));
    setCompact(link);
    connect(link, &QPushButton::clicked, this, [] {
        const QUrl url = ServiceSettings::baseUrl(QStringLiteral("foodDataCentral"),
                                                  QStringLiteral("https://fdc.nal.usda.gov"));
        // The address can come from the settings, and openUrl() passes other schemes to whatever
        // program the desktop has for them, so only web addresses are opened.
        if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
            QDesktopServices::openUrl(url);
    });
    source->addWidget(link);
    source->addWidget(
        careText(t.plantsCareFdcId(QString::number(nutrition.fdcId)), TypeRole::labelSmall, this, s.outline));
    source->addStretch(1);
    column->addLayout(source);
    // Names the base class because this class's own show() takes the nutrition and hides the
    // inherited one.
    QFrame::show();
}

} // namespace vd
