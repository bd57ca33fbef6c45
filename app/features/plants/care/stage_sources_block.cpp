/*
 * Builds a collapsible list of the sources behind a feeding timeline, one entry per stage with its
 * citation and link buttons. The constructor only registers a content builder, and build later
 * fills the tile's column from the copies held there. The two static helpers turn a raw address
 * into a short label and a stored citation into wording for the user's region.
 */
#include "features/plants/care/stage_sources_block.h"
#include "l10n/app_localizations.h"

#include "data/services/fertilizer/public/feeding_program_service.h"
#include "features/plants/care/care_style.h"
#include "shared/buttons.h"
#include "shared/flow_layout.h"
#include "shared/open_link.h"
#include "shared/theme.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vd {

StageSourcesBlock::StageSourcesBlock(const std::vector<std::pair<QString, QString>>& sources, bool inUsRegion,
                                     const QString& intro, QWidget* parent)
    : ExpansionTile(QStringLiteral("menu_book"),
                    AppLocalizations::ofOrTemplate().plantsCareAboutTheseNumbers(),
                    AppLocalizations::ofOrTemplate().plantsCareStageGradesEmphasisSourced(), parent, false) {
    setObjectName(QStringLiteral("stageSourcesBlock"));
    // The lambda holds copies because it runs after the constructor has returned, when the
    // caller's vector and intro may be gone.
    setContentBuilder([this, sources, inUsRegion, intro] { build(sources, inUsRegion, intro); });
}

void StageSourcesBlock::build(const std::vector<std::pair<QString, QString>>& sources, bool inUsRegion,
                              const QString& intro) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* column = content();
    QWidget* inside = body();
    column->setSpacing(spacing::s);
    column->addWidget(
        careText(intro, TypeRole::bodySmall, inside, {}, false, QStringLiteral("sourcesIntro")));
    column->addWidget(careCaption(t.plantsCareSourcesStage(), inside));
    for (const auto& [citation, label] : sources) {
        // Both parts are the programme's own text, escaped all the same.
        auto* cited = new QLabel(inside);
        cited->setObjectName(QStringLiteral("stageCitation"));
        cited->setWordWrap(true);
        cited->setTextFormat(Qt::RichText);
        cited->setFont(typeFont(TypeRole::bodySmall));
        // Both values are filled in by one arg() call, so a "%2" inside a label is not taken for a
        // placeholder. Escaping keeps a "<" in the text from being read as markup.
        cited->setText(
            QStringLiteral("<span style=\"font-weight:600\">%1: </span>%2")
                .arg(label.toHtmlEscaped(), localisedCitation(citation, inUsRegion).toHtmlEscaped()));
        column->addWidget(cited);
        // The addresses are looked up with the stored citation, not the localised one, in which
        // the names may have been replaced. A citation without addresses still shows its text.
        const QStringList urls = sourceUrlsForCitation(citation);
        if (urls.isEmpty())
            continue;
        auto* links = new QWidget(inside);
        auto* flow = new FlowLayout(links, 12, spacing::xs);
        for (const QString& url : urls) {
            auto* link = textButton(sourceLinkLabel(url), links, QStringLiteral("open_in_new"));
            link->setObjectName(QStringLiteral("sourceLink"));
            setCompact(link);
            QFont underlined = link->font();
            underlined.setUnderline(true);
            link->setFont(underlined);
            // The button is the connection's context, and the QPointer turns null if the button is
            // destroyed while the question is open.
            connect(link, &QPushButton::clicked, link,
                    [link, url] { openLinkAfterAsking(QPointer<QWidget>(link), url); });
            flow->addWidget(link);
        }
        column->addWidget(links);
    }
}

// Empty path parts are skipped, so a path of "/a/b/" gives the host followed by "b".
QString StageSourcesBlock::sourceLinkLabel(const QString& url) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return t.plantsCareViewSource();
    const QStringList segments = parsed.path().split(u'/', Qt::SkipEmptyParts);
    return segments.isEmpty() ? parsed.host() : parsed.host() + QStringLiteral(" · ") + segments.last();
}

QString StageSourcesBlock::localisedCitation(const QString& citation, bool inUsRegion) {
    if (inUsRegion)
        return citation;
    // the names as the factsheets write them, matched in the stored citation
    const QString service = AppLocalizations::ofOrTemplate().plantsCareCooperativeExtensionService();
    QString text = citation;
    // Longer names come before the shorter ones they contain. Were the fourth name replaced before
    // the third, the word "Extension" would be left standing after the service's name.
    for (const char* name : {"Clemson HGIC", "NC State Extension (Franklin County)", "NC State Extension",
                             "NC State", "Clemson"})
        text.replace(QLatin1String(name), service);
    return text;
}

} // namespace vd
