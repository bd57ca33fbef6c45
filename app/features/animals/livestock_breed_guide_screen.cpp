#include "features/animals/livestock_breed_guide_screen.h"

#include "data/external_url.h"
#include "data/helpers/decimal_text.h"
#include "data/services/animals/public/livestock_api.h"
#include "features/animals/livestock_recommendation_card.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/launch_url.h"
#include "shared/list_tile.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <array>

namespace vd {

namespace {

using BreedJson = nlohmann::ordered_json;

const AppLocalizations& bgTexts() {
    return AppLocalizations::ofOrTemplate();
}

void clearBreedLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QString breedKindIcon(const QString& kind) {
    if (kind == QLatin1String("cow") || kind == QLatin1String("cattle"))
        return QStringLiteral("agriculture");
    if (kind == QLatin1String("rabbit"))
        return QStringLiteral("cruelty_free");
    return QStringLiteral("pets");
}

// First character upper-cased, the rest as it is.
QString breedCapitalised(const QString& text) {
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// The outside references the guide points to, by kind (the source note names both sites).
struct BreedReference {
    const char* kind;
    const char* address;
};
constexpr std::array<BreedReference, 5> kBreedReferences{{
    {"goat", "https://breeds.okstate.edu/goats"},
    {"sheep", "https://breeds.okstate.edu/sheep"},
    {"pig", "https://breeds.okstate.edu/swine"},
    {"cow", "https://breeds.okstate.edu/cattle"},
    {"rabbit", "https://arba.net/recognized-breeds/"},
}};

// The order purposes take in sentences; others are left out.
constexpr std::array<const char*, 6> kPurposeOrder{"dairy", "meat", "dual", "fiber", "fur", "pet"};

QString breedWeightWho(const QString& key) {
    const auto& t = bgTexts();
    static const std::array<std::pair<const char*, QString (AppLocalizations::*)() const>, 10> labels{{
        {"doe", &AppLocalizations::breedWeightDoe},
        {"buck", &AppLocalizations::breedWeightBuck},
        {"ewe", &AppLocalizations::breedWeightEwe},
        {"ram", &AppLocalizations::breedWeightRam},
        {"cow", &AppLocalizations::breedWeightCow},
        {"bull", &AppLocalizations::breedWeightBull},
        {"m", &AppLocalizations::breedWeightMale},
        {"f", &AppLocalizations::breedWeightFemale},
        {"max", &AppLocalizations::breedWeightMax},
        {"", &AppLocalizations::breedWeightAdult},
    }};
    for (const auto& [name, label] : labels)
        if (key == QLatin1String(name))
            return (t.*label)();
    return breedCapitalised(key);
}

// A number of the details, or a text that reads as one; none otherwise.
std::optional<double> breedNumber(const BreedJson& value) {
    if (value.is_number())
        return value.get<double>();
    bool ok = false;
    const double parsed = QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump())
                              .trimmed()
                              .toDouble(&ok);
    return ok ? std::optional(parsed) : std::nullopt;
}

QString breedPlainText(const BreedJson& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QString::fromStdString(value.dump());
}

QString breedWeightOrText(const BreedJson& value, Units units) {
    const auto pounds = breedNumber(value);
    return pounds ? BreedFactText::weightText(*pounds, units) : breedPlainText(value);
}

QWidget* breedFactRow(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("breedFact"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::m);
    auto* name = plainTextLabel(label, TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant, row,
                                QStringLiteral("breedFactLabel"));
    name->setFixedWidth(130);
    name->setWordWrap(true);
    auto* text = plainTextLabel(value, TypeRole::bodyMedium, {}, row, QStringLiteral("breedFactValue"));
    text->setWordWrap(true);
    layout->addWidget(name, 0, Qt::AlignTop);
    layout->addWidget(text, 1, Qt::AlignTop);
    return row;
}

// A small muted line that opens an outside page: only an http or https address opens, any other
// is shown as plain text.
QWidget* breedLinkLine(const QString& text, const QString& address, const QString& objectName,
                       QWidget* parent) {
    const ColorScheme& s = activeColorScheme();
    const std::optional<QUrl> url = ExternalUrl::openable(address);
    if (!url) {
        auto* plain = plainTextLabel(text, TypeRole::bodySmall, s.onSurfaceVariant, parent, objectName);
        plain->setWordWrap(true);
        return plain;
    }
    // A link in a label rather than a button, so a long line wraps; the address is checked above.
    auto* link = new QLabel(parent);
    link->setObjectName(objectName);
    link->setTextFormat(Qt::RichText);
    link->setText(QStringLiteral("<a href=\"open\" style=\"color:%1; text-decoration: underline\">%2</a>")
                      .arg(s.onSurfaceVariant.name(), text.toHtmlEscaped()));
    link->setFont(typeFont(TypeRole::bodySmall));
    link->setWordWrap(true);
    link->setAlignment(startAlignment() | Qt::AlignVCenter);
    link->setToolTip(address);
    link->setAccessibleName(text);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setOpenExternalLinks(false);
    QObject::connect(link, &QLabel::linkActivated, link, [open = *url] { launchUrl(open); });
    return link;
}

std::optional<QString> knownKindWord(const QString& kind) {
    const auto& t = bgTexts();
    static const std::array<std::pair<const char*, QString (AppLocalizations::*)() const>, 10> words{{
        {"goat", &AppLocalizations::breedGuideKindGoat},
        {"sheep", &AppLocalizations::breedGuideKindSheep},
        {"cattle", &AppLocalizations::breedGuideKindCattle},
        {"cow", &AppLocalizations::breedGuideKindCattle},
        {"pig", &AppLocalizations::breedGuideKindPig},
        {"rabbit", &AppLocalizations::breedGuideKindRabbit},
        {"alpaca", &AppLocalizations::breedGuideKindAlpaca},
        {"donkey", &AppLocalizations::breedGuideKindDonkey},
        {"horse", &AppLocalizations::breedGuideKindHorse},
        {"llama", &AppLocalizations::breedGuideKindLlama},
    }};
    for (const auto& [name, word] : words)
        if (kind == QLatin1String(name))
            return (t.*word)();
    return std::nullopt;
}

// A catalogue's title: its kind's word, "Breeds" for a kind the guide has no word for.
QString breedKindTitle(const QString& kind) {
    return knownKindWord(kind).value_or(bgTexts().breedGuideBreeds());
}

// What a fact's amounts are counted per.
enum class BreedFactPer { none, day, year };

// A fact key the guide knows: its label and, for numbers, the unit its key stores them in.
struct BreedFactKey {
    const char* key;
    QString (AppLocalizations::*label)() const;
    std::optional<BreedFactMeasure> measure;
    BreedFactPer per;
};

const BreedFactKey* knownBreedFact(const QString& key) {
    using M = BreedFactMeasure;
    using P = BreedFactPer;
    using L = AppLocalizations;
    static const std::array<BreedFactKey, 16> rows{{
        {"milkYieldPeakLbPerDay", &L::breedFactMilkPeak, M::pounds, P::day},
        // A day's milk and the year's (a separate row) are told apart by their labels.
        {"milkYieldGalPerDay", &L::breedFactMilkDay, M::usGallons, P::none},
        {"butterfatPct", &L::breedFactButterfat, M::percent, P::none},
        {"coatType", &L::breedFactCoat, std::nullopt, P::none},
        {"fiberType", &L::breedFactFiber, std::nullopt, P::none},
        {"fiberYieldOzPerYear", &L::breedFactFiberYield, M::ounces, P::year},
        {"stapleLengthIn", &L::breedFactStaple, M::inches, P::none},
        {"micronCount", &L::breedFactMicron, M::microns, P::none},
        {"fleeceWeightLb", &L::breedFactFleece, M::pounds, P::none},
        {"typicalLitterSize", &L::breedFactLitter, std::nullopt, P::none},
        {"typicalLambs", &L::breedFactLitter, std::nullopt, P::none},
        {"growthRateLbPerDay", &L::breedFactGrowth, M::poundsInGrams, P::day},
        {"parasiteResistance", &L::breedFactParasites, std::nullopt, P::none},
        {"calvingEase", &L::breedFactCalving, std::nullopt, P::none},
        {"mothering", &L::breedFactMothering, std::nullopt, P::none},
        {"polled", &L::breedFactPolled, std::nullopt, P::none},
    }};
    for (const BreedFactKey& row : rows)
        if (key == QLatin1String(row.key))
            return &row;
    return nullptr;
}

} // namespace

QString livestockBreedKindWord(const QString& kind) {
    return knownKindWord(kind).value_or(BreedFactText::factLabel(kind));
}

QString livestockPurposesSentence(const QStringList& purposes) {
    QStringList kept;
    for (const char* purpose : kPurposeOrder)
        if (purposes.contains(QLatin1String(purpose)))
            kept << QString::fromLatin1(purpose);
    if (kept.size() < 2)
        return kept.join(QString());
    const QString last = kept.takeLast();
    return kept.join(QStringLiteral(", ")) + QStringLiteral(" & ") + last;
}

QString livestockBreedKindLine(const LivestockBreedKindSummary& kind) {
    const QString count = bgTexts().breedGuideCount(kind.breeds);
    const QString purposes = livestockPurposesSentence(kind.purposes);
    return purposes.isEmpty() ? count : bgTexts().breedGuideSummary(count, purposes);
}

QString livestockBreedTileLine(const LivestockBreed& b) {
    QStringList parts;
    if (b.purpose && !b.purpose->trimmed().isEmpty())
        parts << breedCapitalised(b.purpose->trimmed());
    if (b.origin && !b.origin->trimmed().isEmpty())
        parts << *b.origin;
    if (b.conservationStatus && !b.conservationStatus->trimmed().isEmpty())
        parts << bgTexts().breedGuideHeritage(breedCapitalised(b.conservationStatus->trimmed()));
    return parts.join(QStringLiteral(" · "));
}

std::optional<QString> livestockBreedReference(const QString& kind) {
    for (const BreedReference& r : kBreedReferences)
        if (kind == QLatin1String(r.kind))
            return QString::fromLatin1(r.address);
    return std::nullopt;
}

QString livestockBreedFactValue(const QString& key, const BreedJson& value, Units units) {
    const auto& t = bgTexts();
    const BreedFactKey* row = knownBreedFact(key);
    const std::optional<BreedFactMeasure> measure = row ? row->measure : std::nullopt;
    // Numbers of a fact whose key gives their unit carry that unit, in the profile's units.
    const auto amount = [&](double low, double high) {
        const QString text = BreedFactText::amountText(*measure, low, high, units);
        switch (row->per) {
        case BreedFactPer::day:
            return t.breedFactPerDay(text);
        case BreedFactPer::year:
            return t.breedFactPerYear(text);
        case BreedFactPer::none:
            break;
        }
        return text;
    };
    if (value.is_object()) {
        const auto side = [&](const char* name) -> const BreedJson* {
            const auto it = value.find(name);
            return it == value.end() || it->is_null() ? nullptr : &*it;
        };
        const BreedJson* lowValue = side("min");
        const BreedJson* highValue = side("max");
        if (measure && (lowValue || highValue)) {
            const auto low = lowValue ? breedNumber(*lowValue) : std::nullopt;
            const auto high = highValue ? breedNumber(*highValue) : std::nullopt;
            if ((low || !lowValue) && (high || !highValue))
                return amount(low.value_or(high.value_or(0)), high.value_or(low.value_or(0)));
        }
        const auto text = [&](const BreedJson* figure) -> std::optional<QString> {
            if (!figure)
                return std::nullopt;
            if (const auto n = breedNumber(*figure))
                return BreedFactText::rangeText(*n, *n);
            return breedPlainText(*figure);
        };
        const auto low = text(lowValue);
        const auto high = text(highValue);
        if (!low || !high)
            return low.value_or(high.value_or(QString()));
        return *low == *high ? *low : *low + QStringLiteral("–") + *high;
    }
    if (value.is_boolean())
        return value.get<bool>() ? t.breedFactYes() : t.breedFactNo();
    if (measure && value.is_number())
        return amount(value.get<double>(), value.get<double>());
    return breedCapitalised(breedPlainText(value));
}

QString livestockBreedFactLabel(const QString& key) {
    if (const BreedFactKey* row = knownBreedFact(key))
        return (bgTexts().*row->label)();
    return breedCapitalised(key);
}

QString livestockBreedWeightLabel(const QString& key) {
    // weight_<who>_lb, or weight_lb for an adult of either sex.
    QString who = key;
    if (who.endsWith(QStringLiteral("_lb")))
        who.chop(3);
    if (who.startsWith(QStringLiteral("weight")))
        who.remove(0, 6);
    if (who.startsWith(u'_'))
        who.remove(0, 1);
    return bgTexts().breedFactWeightOf(breedWeightWho(who));
}

LivestockBreedGuideScreen::LivestockBreedGuideScreen(std::optional<QString> kind,
                                                     ProviderContainer* container, QWidget* parent)
    : Page(kind ? breedKindTitle(*kind) : bgTexts().breedGuideTitle(), parent)
    , m_ref(container ? container : ProviderContainer::current())
    , m_kind(std::move(kind)) {
    setObjectName(m_kind ? QStringLiteral("livestockBreedCatalog") : QStringLiteral("livestockBreedGuide"));
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        this, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::s, 760);
    QWidget* content = column->parentWidget();
    if (!m_kind) {
        // What would suit this place, before the whole catalogue; drawn without an outer margin.
        auto* suggestions = new LivestockRecommendationCard(m_ref.containerOrNull(), content);
        suggestions->setContentsMargins(0, 0, 0, 0);
        column->addWidget(suggestions);
    }
    m_search = new OutlinedField(bgTexts().breedGuideSearch(), content);
    m_search->edit()->setObjectName(QStringLiteral("breedGuideSearch"));
    column->addWidget(m_search);
    m_loading = new QWidget(content);
    auto* loadingBox = new QVBoxLayout(m_loading);
    loadingBox->addWidget(new ProgressRing(m_loading), 0, Qt::AlignCenter);
    column->addWidget(m_loading);
    m_message = plainTextLabel(QString(), TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant, content,
                               QStringLiteral("breedGuideMessage"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->hide();
    column->addWidget(m_message);
    auto* rows = new QWidget(content);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(spacing::xs);
    column->addWidget(rows);
    if (!m_kind) {
        auto* note = plainTextLabel(bgTexts().breedGuideSourceNote(), TypeRole::bodySmall,
                                    activeColorScheme().onSurfaceVariant, content,
                                    QStringLiteral("breedGuideSourceNote"));
        note->setWordWrap(true);
        column->addWidget(note);
    } else if (const auto reference = livestockBreedReference(*m_kind)) {
        m_learnMore = breedLinkLine(bgTexts().breedGuideLearnMore(*reference), *reference,
                                    QStringLiteral("breedGuideLearnMore"), content);
        m_learnMore->hide();
        column->addWidget(m_learnMore);
    }
    column->addStretch(1);
    setBody(scroll);
    connect(m_search->edit(), &QLineEdit::textChanged, this, [this] { reload(); });
    reload();
}

void LivestockBreedGuideScreen::search(const QString& text) {
    m_search->edit()->setText(text);
}

void LivestockBreedGuideScreen::reload() {
    if (!m_ref.hasContainer())
        return;
    const auto livestock = m_ref.read(faceProvider<LivestockApi>());
    const QString text = m_search->edit()->text().trimmed();
    const int asked = ++m_asked;
    const auto failed = [this, asked](const Failure& f) {
        if (asked != m_asked)
            return;
        clearBreedLayout(m_rows);
        m_loading->hide();
        if (m_learnMore)
            m_learnMore->hide();
        m_message->setText(bgTexts().breedGuideError() + u'\n' + readFailedText(f));
        m_message->show();
    };
    if (!m_kind && text.isEmpty()) {
        whenAnswered(
            this, livestock->breedKinds(),
            [this, asked](std::vector<LivestockBreedKindSummary> kinds) {
                if (asked == m_asked)
                    showKinds(kinds);
            },
            failed);
        return;
    }
    whenAnswered(
        this, livestock->breeds(m_kind, text),
        [this, asked](std::vector<LivestockBreed> breeds) {
            if (asked == m_asked)
                showBreeds(breeds);
        },
        failed);
}

void LivestockBreedGuideScreen::showKinds(const std::vector<LivestockBreedKindSummary>& kinds) {
    clearBreedLayout(m_rows);
    m_loading->hide();
    m_message->hide();
    QWidget* holder = m_rows->parentWidget();
    for (const auto& k : kinds) {
        auto* card =
            makeListTile({breedKindIcon(k.kind), livestockBreedKindWord(k.kind), livestockBreedKindLine(k),
                          QStringLiteral("breedKind_") + k.kind, SurfaceRole::container},
                         holder);
        connect(card, &QPushButton::clicked, this, [this, kind = k.kind] {
            HomeTabPages::pushFrom(this, new LivestockBreedGuideScreen(kind, m_ref.containerOrNull()));
        });
        m_rows->addWidget(card);
    }
}

void LivestockBreedGuideScreen::showBreeds(const std::vector<LivestockBreed>& breeds) {
    clearBreedLayout(m_rows);
    m_loading->hide();
    m_message->setText(bgTexts().breedGuideNoMatch());
    m_message->setVisible(breeds.empty());
    // The pointer to more breeds, while the whole kind is listed.
    if (m_learnMore)
        m_learnMore->setVisible(m_search->edit()->text().trimmed().isEmpty());
    QWidget* holder = m_rows->parentWidget();
    for (const auto& b : breeds) {
        auto* tile =
            makeListTile({breedKindIcon(b.kind),
                          m_kind ? b.name : b.name + QStringLiteral(" · ") + livestockBreedKindWord(b.kind),
                          livestockBreedTileLine(b), QStringLiteral("breed_") + b.id, SurfaceRole::container},
                         holder);
        connect(tile, &QPushButton::clicked, this, [this, id = b.id] {
            HomeTabPages::pushFrom(this, new LivestockBreedDetailScreen(id, m_ref.containerOrNull()));
        });
        m_rows->addWidget(tile);
    }
}

LivestockBreedDetailScreen::LivestockBreedDetailScreen(QString breedId, ProviderContainer* container,
                                                       QWidget* parent)
    : Page(bgTexts().breedGuideBreed(), parent)
    , m_ref(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("livestockBreedDetail"));
    m_states = new QStackedWidget(this);
    auto* loading = new QWidget(m_states);
    auto* loadingBox = new QVBoxLayout(loading);
    loadingBox->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);
    m_message = plainTextLabel(QString(), TypeRole::titleMedium, activeColorScheme().outline, m_states,
                               QStringLiteral("breedDetailMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_states->addWidget(m_message);
    auto* scroll = makeScrollingColumn(
        m_states, m_column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, 760);
    m_states->addWidget(scroll);
    setBody(m_states);
    if (!m_ref.hasContainer())
        return;
    auto livestock = m_ref.read(faceProvider<LivestockApi>());
    whenAnswered(this, livestock->breed(breedId),
                 [this, livestock](Result<std::optional<LivestockBreed>> found) {
                     if (!found.ok()) {
                         showMessage(bgTexts().breedGuideError() + u'\n' + readFailedText(found.failure()));
                         return;
                     }
                     if (!found.value()) {
                         showMessage(bgTexts().breedGuideNotFound());
                         return;
                     }
                     const LivestockBreed breed = *found.value();
                     whenAnswered(this, livestock->profileUnits(), [this, breed](Result<Units> units) {
                         show(breed, units.ok() ? units.value() : Units::imperial);
                     });
                 });
}

void LivestockBreedDetailScreen::showMessage(const QString& text) {
    m_message->setText(text);
    m_states->setCurrentWidget(m_message);
}

void LivestockBreedDetailScreen::show(const LivestockBreed& b, Units units) {
    const auto& t = bgTexts();
    const ColorScheme& s = activeColorScheme();
    QWidget* content = m_column->parentWidget();
    setTitle(b.name);
    if (b.alsoKnownAs && !b.alsoKnownAs->isEmpty()) {
        auto* aka = plainTextLabel(t.breedGuideAlso(*b.alsoKnownAs), TypeRole::bodySmall, s.onSurfaceVariant,
                                   content, QStringLiteral("breedAlsoKnownAs"));
        aka->setWordWrap(true);
        m_column->addWidget(aka);
    }
    if (b.blurb && !b.blurb->isEmpty()) {
        auto* blurb =
            plainTextLabel(*b.blurb, TypeRole::bodyLarge, {}, content, QStringLiteral("breedBlurb"));
        blurb->setWordWrap(true);
        m_column->addWidget(blurb);
    }
    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("breedFacts"));
    setSurfaceRole(card, SurfaceRole::container);
    auto* facts = new QVBoxLayout(card);
    facts->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    facts->setSpacing(spacing::s);
    const auto fact = [&](const QString& label, const QString& value) {
        facts->addWidget(breedFactRow(label, value, card));
    };
    const auto field = [&](const QString& label, const std::optional<QString>& value, bool capitalise) {
        if (value && !value->trimmed().isEmpty())
            fact(label, capitalise ? breedCapitalised(value->trimmed()) : *value);
    };
    field(t.breedFactPurpose(), b.purpose, true);
    field(t.breedFactOrigin(), b.origin, false);
    field(t.breedFactSize(), b.sizeClass, true);
    field(t.breedFactTemperament(), b.temperament, true);
    field(t.breedFactConservation(), b.conservationStatus, true);

    const auto parsed = BreedJson::parse(b.detailsJson.value_or(QString()).toStdString(), nullptr, false);
    const BreedJson details = parsed.is_object() ? parsed : BreedJson::object();
    const auto part = [&](const char* key) -> const BreedJson* {
        const auto it = details.find(key);
        return it == details.end() || it->is_null() ? nullptr : &*it;
    };
    if (const BreedJson* weights = part("weights"); weights && weights->is_object())
        for (auto it = weights->begin(); it != weights->end(); ++it)
            fact(livestockBreedWeightLabel(QString::fromStdString(it.key())), breedWeightOrText(*it, units));
    if (const BreedJson* list = part("facts"); list && list->is_object())
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it.key() != "purpose" && it.key() != "temperament")
                fact(livestockBreedFactLabel(QString::fromStdString(it.key())),
                     livestockBreedFactValue(QString::fromStdString(it.key()), *it, units));
    if (const BreedJson* milk = part("milk_lb_per_year"))
        fact(t.breedFactMilkYear(), breedWeightOrText(*milk, units));
    if (const BreedJson* lambs = part("avg_lambs"))
        fact(t.breedFactAvgLambs(), breedPlainText(*lambs));
    if (const BreedJson* harvest = part("harvest_weight_lb"))
        fact(t.breedFactIdealHarvest(), breedWeightOrText(*harvest, units));
    if (facts->count() > 0)
        m_column->addWidget(card);
    else
        card->hide();

    if (const BreedJson* note = part("conservation_note"); note && note->is_string()) {
        auto* text = plainTextLabel(breedPlainText(*note), TypeRole::bodySmall, s.onSurfaceVariant, content,
                                    QStringLiteral("breedConservationNote"));
        text->setWordWrap(true);
        m_column->addWidget(text);
    }
    if (const BreedJson* sources = part("sources"); sources && sources->is_array())
        for (const BreedJson& source : *sources) {
            if (!source.is_object())
                continue;
            const auto name = source.find("name");
            const auto url = source.find("url");
            const QString nameText =
                name != source.end() && name->is_string() ? breedPlainText(*name) : QString();
            const QString address =
                url != source.end() && url->is_string() ? breedPlainText(*url) : QString();
            m_column->addWidget(
                breedLinkLine(t.breedGuideSource(nameText), address, QStringLiteral("breedSource"), content));
        }
    m_column->addStretch(1);
    m_states->setCurrentIndex(2);
}

} // namespace vd
