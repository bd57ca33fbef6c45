#include "features/animals/livestock_breed_guide_screen.h"

#include "data/api/apis.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/failure_reason.h"
#include "shared/list_tile.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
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
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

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

QWidget* breedFactRow(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::m);
    auto* name = plainTextLabel(label, TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant, row,
                                QStringLiteral("breedFactLabel"));
    name->setFixedWidth(150);
    name->setWordWrap(true);
    auto* text = plainTextLabel(value, TypeRole::bodyMedium, {}, row, QStringLiteral("breedFactValue"));
    text->setWordWrap(true);
    layout->addWidget(name, 0, Qt::AlignTop);
    layout->addWidget(text, 1, Qt::AlignTop);
    return row;
}

// "weight_doe_lb" reads "doe".
QString breedWeightSex(const std::string& key) {
    QString k = QString::fromStdString(key);
    k.remove(QStringLiteral("weight_"));
    k.remove(QStringLiteral("_lb"));
    return k;
}

} // namespace

QString livestockBreedKindWord(const QString& kind) {
    const auto& t = bgTexts();
    if (kind == QLatin1String("goat"))
        return t.breedGuideKindGoat();
    if (kind == QLatin1String("sheep"))
        return t.breedGuideKindSheep();
    if (kind == QLatin1String("cattle") || kind == QLatin1String("cow"))
        return t.breedGuideKindCattle();
    if (kind == QLatin1String("pig"))
        return t.breedGuideKindPig();
    if (kind == QLatin1String("rabbit"))
        return t.breedGuideKindRabbit();
    if (kind == QLatin1String("alpaca"))
        return t.breedGuideKindAlpaca();
    if (kind == QLatin1String("donkey"))
        return t.breedGuideKindDonkey();
    if (kind == QLatin1String("horse"))
        return t.breedGuideKindHorse();
    if (kind == QLatin1String("llama"))
        return t.breedGuideKindLlama();
    return LivestockBreedGuide::factLabel(kind);
}

QString livestockBreedKindLine(const LivestockBreedKindSummary& kind) {
    const QString count = bgTexts().breedGuideCount(kind.breeds);
    if (kind.purposes.isEmpty())
        return count;
    return bgTexts().breedGuideSummary(count, kind.purposes.join(QStringLiteral(" & ")));
}

LivestockBreedGuideScreen::LivestockBreedGuideScreen(std::optional<QString> kind,
                                                     ProviderContainer* container, QWidget* parent)
    : Page(kind ? livestockBreedKindWord(*kind) : bgTexts().breedGuideTitle(), parent)
    , m_ref(container ? container : ProviderContainer::current())
    , m_kind(std::move(kind)) {
    setObjectName(QStringLiteral("livestockBreedGuide"));
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        this, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::s, 760);
    QWidget* content = column->parentWidget();
    m_search = new OutlinedField(bgTexts().breedGuideSearch(), content);
    m_search->edit()->setObjectName(QStringLiteral("breedGuideSearch"));
    column->addWidget(m_search);
    m_message = plainTextLabel(QString(), TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant, content,
                               QStringLiteral("breedGuideMessage"));
    m_message->setWordWrap(true);
    m_message->hide();
    column->addWidget(m_message);
    auto* rows = new QWidget(content);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(spacing::xs);
    column->addWidget(rows);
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
    const auto& apis = *m_ref.read(apisProvider);
    const QString text = m_search->edit()->text().trimmed();
    const int asked = ++m_asked;
    const auto failed = [this](const Failure& f) {
        clearBreedLayout(m_rows);
        m_message->setText(readFailedText(f));
        m_message->show();
    };
    if (!m_kind && text.isEmpty()) {
        whenAnswered(
            this, apis.livestock->breedKinds(),
            [this, asked](std::vector<LivestockBreedKindSummary> kinds) {
                if (asked == m_asked)
                    showKinds(kinds);
            },
            failed);
        return;
    }
    whenAnswered(
        this, apis.livestock->breeds(m_kind, text),
        [this, asked](std::vector<LivestockBreed> breeds) {
            if (asked == m_asked)
                showBreeds(breeds);
        },
        failed);
}

void LivestockBreedGuideScreen::showKinds(const std::vector<LivestockBreedKindSummary>& kinds) {
    clearBreedLayout(m_rows);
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
    m_message->setText(bgTexts().breedGuideNoMatch());
    m_message->setVisible(breeds.empty());
    QWidget* holder = m_rows->parentWidget();
    for (const auto& b : breeds) {
        QString subtitle = b.blurb.value_or(QString());
        if (b.alsoKnownAs && !b.alsoKnownAs->isEmpty())
            subtitle = bgTexts().breedGuideAlso(*b.alsoKnownAs) +
                       (subtitle.isEmpty() ? QString() : u'\n' + subtitle);
        auto* tile =
            makeListTile({breedKindIcon(b.kind),
                          m_kind ? b.name : b.name + QStringLiteral(" · ") + livestockBreedKindWord(b.kind),
                          subtitle, QStringLiteral("breed_") + b.id, SurfaceRole::container},
                         holder);
        connect(tile, &QPushButton::clicked, this, [this, id = b.id] {
            HomeTabPages::pushFrom(this, new LivestockBreedDetailScreen(id, m_ref.containerOrNull()));
        });
        m_rows->addWidget(tile);
    }
}

LivestockBreedDetailScreen::LivestockBreedDetailScreen(QString breedId, ProviderContainer* container,
                                                       QWidget* parent)
    : Page(bgTexts().breedGuideTitle(), parent)
    , m_ref(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("livestockBreedDetail"));
    auto* scroll = makeScrollingColumn(
        this, m_column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, 760);
    setBody(scroll);
    if (!m_ref.hasContainer())
        return;
    auto apis = m_ref.read(apisProvider);
    whenAnswered(this, apis->livestock->breed(breedId),
                 [this, apis](Result<std::optional<LivestockBreed>> found) {
                     if (!found.ok() || !found.value())
                         return;
                     const LivestockBreed breed = *found.value();
                     whenAnswered(this, apis->livestock->profileUnits(), [this, breed](Result<Units> units) {
                         show(breed, units.ok() ? units.value() : Units::imperial);
                     });
                 });
}

void LivestockBreedDetailScreen::show(const LivestockBreed& b, Units units) {
    const auto& t = bgTexts();
    QWidget* content = m_column->parentWidget();
    setTitle(b.name);
    m_column->addWidget(
        plainTextLabel(b.name, TypeRole::headlineSmall, {}, content, QStringLiteral("breedName")));
    if (b.alsoKnownAs && !b.alsoKnownAs->isEmpty())
        m_column->addWidget(plainTextLabel(t.breedGuideAlso(*b.alsoKnownAs), TypeRole::bodyMedium,
                                           activeColorScheme().onSurfaceVariant, content));
    if (b.blurb) {
        auto* blurb =
            plainTextLabel(*b.blurb, TypeRole::bodyLarge, {}, content, QStringLiteral("breedBlurb"));
        blurb->setWordWrap(true);
        m_column->addWidget(blurb);
    }
    auto* card = new QFrame(content);
    setSurfaceRole(card, SurfaceRole::container);
    auto* facts = new QVBoxLayout(card);
    facts->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    const auto fact = [&](const QString& label, const std::optional<QString>& value) {
        if (value && !value->trimmed().isEmpty())
            facts->addWidget(breedFactRow(label, value->trimmed(), card));
    };
    fact(t.breedFactPurpose(), b.purpose);
    fact(t.breedFactOrigin(), b.origin);
    fact(t.breedFactSize(), b.sizeClass);
    fact(t.breedFactTemperament(), b.temperament);
    if (b.heritage)
        fact(t.breedFactHeritage(), t.breedFactYes());
    fact(t.breedFactConservation(), b.conservationStatus);
    const auto details =
        nlohmann::ordered_json::parse(b.detailsJson.value_or(QString()).toStdString(), nullptr, false);
    if (details.is_object()) {
        if (const auto w = details.find("weights"); w != details.end() && w->is_object())
            for (auto it = w->begin(); it != w->end(); ++it)
                if (it->is_number())
                    fact(t.breedFactWeight(breedWeightSex(it.key())),
                         LivestockBreedGuide::weightText(it->get<double>(), units));
        if (const auto m = details.find("milk_lb_per_year"); m != details.end() && m->is_number())
            fact(t.breedFactMilk(), LivestockBreedGuide::weightText(m->get<double>(), units));
        if (const auto l = details.find("avg_lambs"); l != details.end() && l->is_number())
            fact(t.breedFactLambs(), LivestockBreedGuide::rangeText(l->get<double>(), l->get<double>()));
        if (const auto h = details.find("harvest_weight_lb"); h != details.end() && h->is_number())
            fact(t.breedFactHarvest(), LivestockBreedGuide::weightText(h->get<double>(), units));
        if (const auto n = details.find("conservation_note"); n != details.end() && n->is_string())
            fact(t.breedFactConservationNote(), QString::fromStdString(n->get<std::string>()));
    }
    m_column->addWidget(card);
    m_column->addStretch(1);
}

} // namespace vd
