#include "features/apiary/feeding_guidance_card.h"

#include "features/apiary/hive_care_providers.h"
#include "l10n/app_localizations.h"
#include "shared/expanding_card_header.h"
#include "shared/icons.h"
#include "shared/plain_text_label.h"
#include "shared/source_links.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

// Alabama Cooperative Extension on supplemental feeding, Penn State Extension's beekeeping basics
// (management through the year) and Michigan State University Extension.
const char* const FeedingGuidanceCard::kAlabamaUrl =
    "https://www.aces.edu/blog/topics/bees-pollinators/supplemental-feeding-of-honey-bees/";
const char* const FeedingGuidanceCard::kPennStateUrl = "https://extension.psu.edu/beekeeping-basics";
const char* const FeedingGuidanceCard::kMsuUrl = "https://www.canr.msu.edu/";

namespace {

// "•  " before a text that wraps under itself.
QWidget* bulletRow(const QString& text, QWidget* parent) {
    const ColorScheme& s = activeColorScheme();
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(plainTextLabel(QStringLiteral("•  "), TypeRole::bodyMedium, s.outline, row), 0,
                      Qt::AlignTop);
    auto* body = plainTextLabel(text, TypeRole::bodyMedium, {}, row, QStringLiteral("feedGuideReason"));
    body->setWordWrap(true);
    layout->addWidget(body, 1);
    return row;
}

} // namespace

FeedingGuidanceCard::FeedingGuidanceCard(QWidget* parent, ProviderContainer* container)
    : QFrame(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("feedingGuidanceCard"));
    setSurfaceRole(this, SurfaceRole::container, radius::medium);
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new ExpandingCardHeader(QStringLiteral("restaurant"), QStringLiteral("feedGuideHeader"), this);
    m_headline =
        plainTextLabel(QString(), TypeRole::titleSmall, {}, m_header, QStringLiteral("feedGuideHeadline"));
    m_headline->setWordWrap(true);
    m_header->setTexts(
        m_headline, plainTextLabel(t.feedGuideSubtitle(), TypeRole::bodySmall, s.onSurfaceVariant, m_header));
    column->addWidget(m_header);
    connect(m_header, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });

    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    body->setSpacing(spacing::s);
    m_reasons = new QVBoxLayout;
    m_reasons->setSpacing(spacing::xs);
    body->addLayout(m_reasons);
    auto* warningRow = new QHBoxLayout;
    warningRow->setSpacing(spacing::s);
    warningRow->addWidget(Icons::label(QStringLiteral("warning"), 18, s.tertiary, m_body), 0, Qt::AlignTop);
    auto* warning = plainTextLabel(t.feedGuideSupersWarning(), TypeRole::bodySmall, {}, m_body,
                                   QStringLiteral("feedGuideWarning"));
    warning->setWordWrap(true);
    warningRow->addWidget(warning, 1);
    body->addLayout(warningRow);
    body->addWidget(plainTextLabel(t.feedGuideNotARule(), TypeRole::labelSmall, s.onSurfaceVariant, m_body));
    auto* sources = new SourceLinks(
        {SourceRef(QString::fromLatin1(kAlabamaUrl), QStringLiteral("Alabama Extension")),
         SourceRef(QString::fromLatin1(kPennStateUrl), QStringLiteral("Penn State Extension")),
         SourceRef(QString::fromLatin1(kMsuUrl), QStringLiteral("MSU Extension"))},
        m_body);
    sources->setObjectName(QStringLiteral("feedGuideSources"));
    body->addWidget(sources);
    m_body->hide();
    column->addWidget(m_body);

    hide();
    m_ref.listen(feedingGuidanceProvider, [this](const AsyncValue<FeedingGuidance>& advice) {
        // Loading or failed: no advice to give.
        if (!advice.hasValue() || advice.hasError()) {
            hide();
            return;
        }
        showGuidance(advice.value());
    });
}

void FeedingGuidanceCard::showGuidance(const FeedingGuidance& advice) {
    const ColorScheme& s = activeColorScheme();
    m_header->icon()->setPixmap(Icons::pixmap(
        advice.tooCold ? QStringLiteral("ac_unit") : QStringLiteral("restaurant"), 24, s.primary));
    m_headline->setText(advice.headline);
    while (QLayoutItem* item = m_reasons->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& reason : advice.reasons)
        m_reasons->addWidget(bulletRow(reason, m_body));
    show();
}

bool FeedingGuidanceCard::isExpanded() const {
    return !m_body->isHidden();
}

void FeedingGuidanceCard::setExpanded(bool expanded) {
    m_body->setVisible(expanded);
    m_header->showExpanded(expanded);
}

} // namespace vd
