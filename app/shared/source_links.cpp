#include "shared/source_links.h"

#include "data/external_url.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "l10n/message_format.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include "shared/launch_url.h"
#include <QHBoxLayout>
#include <QLabel>

namespace vd {

namespace {
constexpr const char* kLinkPrefix = "source:";

// A home or section page is not presented as the fact sheet.
QString shownSourceLabel(const SourceRef& source) {
    if (!source.general)
        return source.label;
    const AppLocalizations* l10n = LocalizationScope::current();
    return (l10n ? *l10n : lookupAppLocalizations(QStringLiteral("en"))).generalGuidanceFrom(source.label);
}
} // namespace

bool SourceLinks::countIsOne(int count) {
    const AppLocalizations* l10n = LocalizationScope::current();
    const QString locale = l10n ? l10n->localeName() : QStringLiteral("en");
    return MessageFormat::pluralCategory(locale, count) == QLatin1String("one");
}

SourceLinks::SourceLinks(std::vector<SourceRef> sources, QWidget* parent, const QString& trailing)
    : QWidget(parent)
    , m_sources(std::move(sources)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("sourceLinks"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (m_sources.empty()) {
        hide();
        return;
    }
    const ColorScheme& s = activeColorScheme();
    // Each name links to its index, never to its address: the address is checked only on a tap.
    QString html =
        QStringLiteral("<span style=\"color:%1\">%2: </span>")
            .arg(s.outline.name(), countIsOne(static_cast<int>(m_sources.size())) ? t.sourceLinksSource()
                                                                                  : t.treatmentSources());
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        if (i > 0)
            html += QStringLiteral("<span style=\"color:%1\"> · </span>").arg(s.outline.name());
        html += QStringLiteral("<a href=\"%1%2\" style=\"color:%3; text-decoration: underline\">%4</a>")
                    .arg(QLatin1String(kLinkPrefix))
                    .arg(i)
                    .arg(s.primary.name(), shownSourceLabel(m_sources[i]).toHtmlEscaped());
    }
    if (!trailing.isEmpty())
        html += QStringLiteral("<span style=\"color:%1\"> · %2</span>")
                    .arg(s.outline.name(), trailing.toHtmlEscaped());
    m_line = new QLabel(html, this);
    m_line->setObjectName(QStringLiteral("sourceLinksLine"));
    m_line->setTextFormat(Qt::RichText);
    m_line->setWordWrap(true);
    m_line->setFont(typeFont(TypeRole::labelSmall));
    m_line->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_line->setOpenExternalLinks(false);
    m_line->setAlignment(startAlignment() | Qt::AlignVCenter);
    connect(m_line, &QLabel::linkActivated, this, [this](const QString& link) {
        if (link.startsWith(QLatin1String(kLinkPrefix)))
            openSource(link.mid(static_cast<int>(qstrlen(kLinkPrefix))).toInt());
    });
    row->addWidget(m_line);
}

bool SourceLinks::openSource(int index) const {
    if (index < 0 || index >= static_cast<int>(m_sources.size()))
        return false;
    const std::optional<QUrl> url = ExternalUrl::openable(m_sources[static_cast<std::size_t>(index)].url);
    return url && launchUrl(*url);
}

} // namespace vd
