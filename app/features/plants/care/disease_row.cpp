/*
 * Shows one plant disease as a clickable header above a details panel. The constructor looks the
 * disease up in the catalogue, and the resulting pointer, which may be null, decides the subtitle,
 * the details and the links. Both parts are built straight away, so opening and closing only
 * toggles visibility and swaps the chevron. The row stores neither the disease nor the entry, so
 * changed data needs a new row. It writes nothing itself: the action buttons and header clicks end
 * in signals for the owner to handle.
 */
#include "features/plants/care/disease_row.h"
#include "l10n/app_localizations.h"

#include "data/services/advisories/public/disease_catalogue.h"
#include "data/services/care/public/disease_links.h"
#include "features/plants/care/care_style.h"
#include "features/plants/plant_style.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/open_link.h"
#include "shared/surface_role.h"
#include "shared/theme.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// Mild breaks out to the return after the switch, so every path yields a label and a value outside
// the three cases reads as mild. With no default, compilers that check enum switches can point at
// a newly added severity.
QString severityLabel(DiseaseSeverity severity) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (severity) {
    case DiseaseSeverity::severe:
        return t.plantsCareSevere();
    case DiseaseSeverity::moderate:
        return t.plantsCareModerate();
    case DiseaseSeverity::mild:
        break;
    }
    return t.plantsCareMild();
}

// Falls back the same way as severityLabel, so the dot's colour and the word in the subtitle agree
// even for an unlisted value.
SurfaceRole severityRole(DiseaseSeverity severity) {
    switch (severity) {
    case DiseaseSeverity::severe:
        return SurfaceRole::error;
    case DiseaseSeverity::moderate:
        return SurfaceRole::tertiary;
    case DiseaseSeverity::mild:
        break;
    }
    return SurfaceRole::outline;
}

QLabel* severityDot(DiseaseSeverity severity, QWidget* parent) {
    auto* dot = new QLabel(parent);
    dot->setObjectName(QStringLiteral("severityDot"));
    dot->setFixedSize(8, 8);
    setSurfaceRole(dot, severityRole(severity), 4);
    return dot;
}

// A titled bullet list; nothing for an empty list.
void addSection(QVBoxLayout* column, const QString& title, const QStringList& items, QWidget* parent) {
    if (items.isEmpty())
        return;
    column->addWidget(careText(title, TypeRole::labelMedium, parent, activeColorScheme().primary, false,
                               QStringLiteral("diseaseSection")));
    for (const auto& item : items)
        column->addWidget(careText(QStringLiteral("• ") + item, TypeRole::bodySmall, parent));
}

} // namespace

QString DiseaseRow::displayName(const PlantDisease& disease, const QString& fallback) {
    if (const auto* entry = findDisease(disease.diseaseKey.value_or(QString())))
        return entry->commonName;
    // A custom name that is present but empty counts as absent, so the caller's fallback is used
    // instead of a blank title.
    if (disease.customName && !disease.customName->isEmpty())
        return *disease.customName;
    return fallback;
}

QString DiseaseRow::subtitle(const PlantDisease& disease, const DiseaseCatalogEntry* entry,
                             const QDateTime& now) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Counts full 24-hour periods, not calendar dates, because the integer division drops the
    // remainder. Observed at 23:00 and viewed at 08:00 the next morning gives 32400 / 86400 = 0,
    // shown as today; 50 hours gives 180000 / 86400 = 2 days.
    const qint64 days = disease.firstObservedAt.secsTo(now) / 86400;
    QStringList parts{severityLabel(disease.severity)};
    parts << (days == 0   ? t.plantsCareToday()
              : days == 1 ? t.plantsCareOneDay()
                          : t.plantsCareDaysActive(QString::number(days)));
    if (entry && entry->pathogen)
        parts << *entry->pathogen;
    return parts.join(QStringLiteral(" · "));
}

// Organic treatment is suggested only when the catalogue lists at least one; an entry without any
// gives cultural controls, and a disease outside the catalogue gives other.
DiseaseResolutionMethod DiseaseRow::preselectedMethod(const DiseaseCatalogEntry* entry) {
    if (!entry)
        return DiseaseResolutionMethod::other;
    return entry->organicTreatments.isEmpty() ? DiseaseResolutionMethod::culturalControls
                                              : DiseaseResolutionMethod::organicTreatment;
}

DiseaseRow::DiseaseRow(const PlantDisease& disease, bool expanded, QWidget* parent)
    : QFrame(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("diseaseRow"));
    const auto& s = activeColorScheme();
    const DiseaseCatalogEntry* entry = findDisease(disease.diseaseKey.value_or(QString()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("diseaseHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    // The header is a plain QWidget with no click signal, so the row watches its events. The
    // filter is active before the chevron and details exist, which works because it touches them
    // only on a mouse release.
    m_header->installEventFilter(this);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    row->setSpacing(spacing::m);
    row->addWidget(severityDot(disease.severity, m_header), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* title = careText(displayName(disease, t.plantsCareUnknownDisease()), TypeRole::bodyMedium, m_header,
                           {}, false, QStringLiteral("diseaseTitle"));
    QFont bold = title->font();
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    texts->addWidget(title);
    texts->addWidget(careText(subtitle(disease, entry, Clock::now()), TypeRole::bodySmall, m_header,
                              s.outline, false, QStringLiteral("diseaseSubtitle")));
    row->addLayout(texts, 1);
    m_chevron = Icons::label(QStringLiteral("expand_more"), 22, s.onSurfaceVariant, m_header);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    column->addWidget(m_header);
    m_details = buildExpanded(disease, entry);
    m_details->hide();
    column->addWidget(m_details);
    // Must come last, since it uses both the chevron and the details panel. It emits nothing, so
    // restoring a row that was open does not look like a user's click to the owner.
    setExpanded(expanded);
}

QWidget* DiseaseRow::buildExpanded(const PlantDisease& disease, const DiseaseCatalogEntry* entry) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("diseaseExpanded"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 0, 0, spacing::s);
    column->setSpacing(spacing::xs);
    QString searchName;
    std::optional<QString> code;
    // This branch also picks the name and code for the links below, so they match the facts shown.
    // The user's notes appear only for a disease without an entry.
    if (!entry) {
        column->addWidget(careText(t.plantsCareNotBundledCatalogTry(), TypeRole::bodySmall, box));
        if (disease.notes && !disease.notes->isEmpty())
            column->addWidget(careText(t.plantsCareNotesNotes(*disease.notes), TypeRole::bodySmall, box,
                                       s.outline, true, QStringLiteral("diseaseNotes")));
        searchName = disease.customName.value_or(QString());
        code = disease.eppoCode;
    } else {
        addSection(column, t.plantsCareSymptoms(), entry->symptoms, box);
        addSection(column, t.plantsCareResolveCulturalControls(), entry->culturalControls, box);
        addSection(column, t.plantsCareOmriOrganicTreatments(), entry->organicTreatments, box);
        addSection(column, t.plantsCareConventionalTreatments(), entry->conventionalTreatments, box);
        searchName = entry->commonName;
        code = entry->eppoCode;
    }
    column->addSpacing(spacing::xs);
    for (const auto& link : DiseaseLinks::forDisease(searchName, code)) {
        auto* button = textButton(link.label, box, QStringLiteral("open_in_new"));
        button->setObjectName(QStringLiteral("diseaseLink"));
        setCompact(button);
        // Copied because the lambda runs on a later click, when the loop's reference and the list
        // behind it are gone.
        const QUrl url = link.url;
        connect(button, &QPushButton::clicked, this, [url] {
            // The check runs at click time on the URL's text; a link that does not pass does
            // nothing when clicked.
            if (isOpenableLink(url.toString()))
                QDesktopServices::openUrl(url);
        });
        auto* line = new QHBoxLayout;
        line->addWidget(button);
        line->addStretch(1);
        column->addLayout(line);
    }
    auto* actions = new QHBoxLayout;
    actions->setSpacing(spacing::s);
    auto* resolve = filledButton(t.plantsCareMarkResolved(), box, QStringLiteral("check"));
    resolve->setObjectName(QStringLiteral("markResolvedButton"));
    setCompact(resolve);
    // Connects signal to signal: the button's checked flag is dropped, and the row stays as it is
    // until its owner acts.
    connect(resolve, &QPushButton::clicked, this, &DiseaseRow::resolveRequested);
    auto* remove = outlinedButton(t.plantsCareRemove(), box, QStringLiteral("delete"), true);
    remove->setObjectName(QStringLiteral("removeDiseaseButton"));
    setCompact(remove);
    connect(remove, &QPushButton::clicked, this, &DiseaseRow::removeRequested);
    actions->addWidget(resolve);
    actions->addWidget(remove);
    actions->addStretch(1);
    column->addLayout(actions);
    return box;
}

// Applies the state even when it is unchanged, which the constructor relies on for its first call.
// The chevron is a pixmap coloured from the scheme active at this moment, and its size of 22 has
// to match the one used in the constructor.
void DiseaseRow::setExpanded(bool expanded) {
    m_expanded = expanded;
    m_details->setVisible(expanded);
    m_chevron->setPixmap(
        Icons::pixmap(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 22,
                      activeColorScheme().onSurfaceVariant));
}

bool DiseaseRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The state flips before the signal goes out, so listeners receive the new value. Only
        // this path emits expandedChanged; direct calls to setExpanded stay silent.
        setExpanded(!m_expanded);
        Q_EMIT expandedChanged(m_expanded);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace vd
