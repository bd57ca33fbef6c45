#include "features/apiary/breeding_stock_screen.h"

#include "data/services/animals/public/animals_api.h"
#include "data/services/apiary/public/hive_equipment.h"
#include "data/services/apiary/public/hive_genetics_verdict.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/link_routes.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/surface_role.h"
#include "shared/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& stockTexts() {
    return AppLocalizations::ofOrTemplate();
}

QColor stockScoreColour(double v) {
    const ColorScheme& s = activeColorScheme();
    switch (geneticsBarTone(v)) {
    case GeneticsBarTone::primary:
        return s.primary;
    case GeneticsBarTone::tertiary:
        return s.tertiary;
    case GeneticsBarTone::error:
        break;
    }
    return s.error;
}

QString stockSortLabel(BreedingStockSort key) {
    const auto& t = stockTexts();
    switch (key) {
    case BreedingStockSort::composite:
        return t.stockSortComposite();
    case BreedingStockSort::temperament:
        return t.stockSortTemperament();
    case BreedingStockSort::brood:
        return t.stockSortBrood();
    case BreedingStockSort::hygienic:
        return t.stockSortHygienic();
    case BreedingStockSort::swarmTendency:
        return t.stockSortSwarm();
    case BreedingStockSort::name:
        break;
    }
    return t.stockSortName();
}

QString stockGroupLabel(const BreedingStockGroup& g) {
    const auto& t = stockTexts();
    if (!g.founder)
        return t.stockNoLineage();
    const QString name = g.founder->name.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return t.stockNamedLine(name);
    const QString year = QString::number(g.founder->introductionDate.date().year());
    const QString hive = g.founderHiveName.value_or(QString()).trimmed();
    return hive.isEmpty() ? t.stockUnnamedLine(year) : t.stockHiveLine(hive, year);
}

QString stockSiteSummary(const Hive& h) {
    const auto& t = stockTexts();
    QStringList parts;
    if (h.sunExposure) {
        switch (*h.sunExposure) {
        case SunExposure::fullSun:
            parts << t.hiveSunFullSun();
            break;
        case SunExposure::partialSun:
            parts << t.hiveSunPartialSun();
            break;
        case SunExposure::dappledShade:
            parts << t.hiveSunDappledShade();
            break;
        case SunExposure::shade:
            parts << t.hiveSunShade();
            break;
        }
    }
    if (h.windExposure) {
        switch (*h.windExposure) {
        case WindExposure::sheltered:
            parts << t.hiveWindSheltered();
            break;
        case WindExposure::moderate:
            parts << t.hiveWindModerate();
            break;
        case WindExposure::exposed:
            parts << t.hiveWindExposed();
            break;
        }
    }
    if (const auto e = describeEquipment(t, HiveEquipment::parse(h.equipmentJson)); e && !e->isEmpty())
        parts << t.geneticsEquipment(*e);
    return parts.join(QStringLiteral(" · "));
}

QWidget* stockMiniScore(const QString& label, std::optional<double> v, QWidget* parent) {
    const ColorScheme& s = activeColorScheme();
    auto* cell = new QWidget(parent);
    auto* box = new QVBoxLayout(cell);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(plainTextLabel(label, TypeRole::labelSmall, s.onSurfaceVariant, cell));
    box->addWidget(plainTextLabel(v ? QString::number(*v, 'f', 1) : stockTexts().geneticsNoScore(),
                                  TypeRole::titleSmall, v ? stockScoreColour(*v) : s.onSurfaceVariant, cell,
                                  QStringLiteral("stockMiniScore")));
    return cell;
}

// A row that opens its hive: a click, or Enter or Space while it has the focus.
class OpeningCard : public QFrame {
public:
    OpeningCard(std::function<void()> open, QWidget* parent)
        : QFrame(parent)
        , m_open(std::move(open)) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_open();
        else
            QFrame::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            m_open();
        else
            QFrame::keyPressEvent(event);
    }

private:
    std::function<void()> m_open;
};

// `open` none: a row without an action.
QFrame* stockRowCard(const BreedingStockRow& r, std::function<void()> open, QWidget* parent) {
    const auto& t = stockTexts();
    const ColorScheme& s = activeColorScheme();
    QFrame* card = open ? new OpeningCard(std::move(open), parent) : new QFrame(parent);
    card->setObjectName(QStringLiteral("stockHiveRow"));
    setSurfaceRole(card, SurfaceRole::container);
    auto* box = new QVBoxLayout(card);
    box->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    box->setSpacing(spacing::s);
    auto* first = new QHBoxLayout;
    first->addWidget(
        plainTextLabel(r.hive.name, TypeRole::titleSmall, {}, card, QStringLiteral("stockHiveName")), 1);
    if (r.genetics && r.genetics->queen.breed) {
        auto* breed = plainTextLabel(queenBreedLabel(*r.genetics->queen.breed, r.genetics->queen.breedOther),
                                     TypeRole::labelSmall, {}, card, QStringLiteral("stockBreed"));
        setChipRole(breed, SurfaceRole::surfaceVariant);
        first->addWidget(breed);
    }
    if (const auto c = r.composite()) {
        auto* pill = plainTextLabel(t.stockComposite(QString::number(*c, 'f', 1)), TypeRole::labelLarge, {},
                                    card, QStringLiteral("stockComposite"));
        const GeneticsVerdict band = geneticsVerdict(1, 1, *c);
        setChipRole(pill, band == GeneticsVerdict::strong        ? SurfaceRole::primary
                          : band == GeneticsVerdict::problematic ? SurfaceRole::error
                                                                 : SurfaceRole::tertiary);
        first->addWidget(pill);
    } else {
        first->addWidget(plainTextLabel(t.stockNoData(), TypeRole::labelMedium, s.onSurfaceVariant, card,
                                        QStringLiteral("stockComposite")));
    }
    box->addLayout(first);
    auto* scores = new QHBoxLayout;
    const auto* g = r.genetics ? &*r.genetics : nullptr;
    scores->addWidget(stockMiniScore(t.stockTemp(), g ? g->temperamentScore : std::nullopt, card), 1);
    scores->addWidget(stockMiniScore(t.stockBrood(), g ? g->broodScore : std::nullopt, card), 1);
    scores->addWidget(stockMiniScore(t.stockHyg(), g ? g->hygienicScore : std::nullopt, card), 1);
    scores->addWidget(stockMiniScore(t.stockSwarm(), g ? std::optional(g->swarmScore) : std::nullopt, card),
                      1);
    box->addLayout(scores);
    if (const QString site = stockSiteSummary(r.hive); !site.isEmpty()) {
        auto* line = new QHBoxLayout;
        line->addWidget(Icons::label(QStringLiteral("terrain"), 16, s.onSurfaceVariant, card), 0,
                        Qt::AlignTop);
        auto* text = plainTextLabel(site, TypeRole::bodySmall, s.onSurfaceVariant, card);
        text->setWordWrap(true);
        line->addWidget(text, 1);
        box->addLayout(line);
    }
    return card;
}

} // namespace

BreedingStockScreen::BreedingStockScreen(bool embedded, ProviderContainer* container, QWidget* parent)
    : Page(stockTexts().stockTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("breedingStockScreen"));
    m_embedded = embedded;
    setAppBarVisible(!embedded);
    const auto& t = stockTexts();
    m_states = new QStackedWidget(this);
    auto* loading = new QWidget(m_states);
    (new QVBoxLayout(loading))->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);

    auto* failed = new QWidget(m_states);
    auto* failedBox = new QVBoxLayout(failed);
    failedBox->addStretch(1);
    m_error = plainTextLabel(QString(), TypeRole::bodyMedium, activeColorScheme().error, failed,
                             QStringLiteral("stockError"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    failedBox->addWidget(m_error);
    auto* retry = outlinedButton(t.stockRetry(), failed, QStringLiteral("refresh"));
    retry->setObjectName(QStringLiteral("stockRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { load(); });
    failedBox->addWidget(retry, 0, Qt::AlignCenter);
    failedBox->addStretch(1);
    m_states->addWidget(failed);

    auto* scroll = new QScrollArea(m_states);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::xl);
    m_list->setSpacing(spacing::s);
    scroll->setWidget(content);
    m_states->addWidget(scroll);
    setBody(m_states);
    load();
}

void BreedingStockScreen::load() {
    m_states->setCurrentIndex(0);
    if (!m_ref.hasContainer())
        return;
    auto future = m_ref.read(faceProvider<AnimalsApi>())->hiveBreedingStock();
    whenAnswered(this, std::move(future), [this](Result<std::vector<BreedingStockRow>> answer) {
        if (!answer) {
            m_error->setText(readFailedText(answer.failure()));
            m_states->setCurrentIndex(1);
            return;
        }
        m_rows = std::move(answer).value();
        showRows();
    });
}

void BreedingStockScreen::openHive(const Hive& hive) {
    Page* page = routedHivePage(hive.id, hive.name);
    if (!page)
        page = new HiveDetailScreen(hive.id, m_ref.containerOrNull());
    HomeTabPages::pushFrom(this, page);
}

void BreedingStockScreen::toggleSort(BreedingStockSort key) {
    if (key == m_sort) {
        m_descending = !m_descending;
    } else {
        m_sort = key;
        m_descending = true;
    }
    showRows();
}

void BreedingStockScreen::showRows() {
    if (!m_rows)
        return;
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    const auto& t = stockTexts();
    const ColorScheme& s = activeColorScheme();
    QWidget* content = m_list->parentWidget();
    m_states->setCurrentIndex(2);
    if (m_rows->empty()) {
        auto* empty = new QWidget(content);
        empty->setObjectName(QStringLiteral("stockEmpty"));
        auto* box = new QVBoxLayout(empty);
        box->addWidget(Icons::label(QStringLiteral("hive"), 48, s.onSurfaceVariant, empty), 0,
                       Qt::AlignCenter);
        box->addWidget(plainTextLabel(t.stockNoHives(), TypeRole::bodyLarge, s.onSurfaceVariant, empty), 0,
                       Qt::AlignCenter);
        m_list->addWidget(empty);
        m_list->addStretch(1);
        return;
    }
    auto* explanation =
        plainTextLabel(t.stockExplanation(), TypeRole::bodySmall, s.onSurfaceVariant, content);
    explanation->setWordWrap(true);
    m_list->addWidget(explanation);

    auto* sortBar = new QWidget(content);
    sortBar->setObjectName(QStringLiteral("stockSortBar"));
    auto* flow = new FlowLayout(sortBar, spacing::s, spacing::s);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(plainTextLabel(t.stockSort(), TypeRole::labelLarge, {}, sortBar));
    for (BreedingStockSort key :
         {BreedingStockSort::composite, BreedingStockSort::temperament, BreedingStockSort::brood,
          BreedingStockSort::hygienic, BreedingStockSort::swarmTendency, BreedingStockSort::name}) {
        const bool current = key == m_sort;
        auto* chip = current ? tonalButton(stockSortLabel(key), sortBar,
                                           m_descending ? QStringLiteral("arrow_downward")
                                                        : QStringLiteral("arrow_upward"))
                             : outlinedButton(stockSortLabel(key), sortBar);
        chip->setObjectName(QStringLiteral("stockSort%1").arg(static_cast<int>(key)));
        connect(chip, &QPushButton::clicked, this, [this, key] { toggleSort(key); });
        flow->addWidget(chip);
    }
    m_list->addWidget(sortBar);

    for (const BreedingStockGroup& g : groupedByFounder(sortedBreedingStock(*m_rows, m_sort, m_descending))) {
        auto* head = new QWidget(content);
        head->setObjectName(QStringLiteral("stockGroupHeader"));
        auto* row = new QHBoxLayout(head);
        row->setContentsMargins(0, spacing::s, 0, 0);
        row->addWidget(Icons::label(QStringLiteral("account_tree"), 18, s.primary, head));
        row->addWidget(plainTextLabel(stockGroupLabel(g), TypeRole::titleSmall, s.primary, head,
                                      QStringLiteral("stockGroupLabel")),
                       1);
        row->addWidget(plainTextLabel(QString::number(g.rows.size()), TypeRole::labelLarge,
                                      s.onSurfaceVariant, head, QStringLiteral("stockGroupCount")));
        m_list->addWidget(head);
        for (const BreedingStockRow& r : g.rows) {
            std::function<void()> open;
            if (m_embedded)
                open = [this, hive = r.hive] { openHive(hive); };
            m_list->addWidget(stockRowCard(r, std::move(open), content));
        }
    }
    m_list->addStretch(1);
}

} // namespace vd
