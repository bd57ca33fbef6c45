#include "shared/info/info_sheet.h"

#include "l10n/app_localizations.h"
#include "shared/bottom_sheet.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vd {

namespace {
// The sheet's own 20 px sides are the bottom sheet's 16 plus these 4.
constexpr int kExtraSide = 20 - spacing::l;

QLabel* textLabel(const QString& text, TypeRole role, QWidget* parent, const QColor& color = {}) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(inReadingDirection(text));
    label->setWordWrap(true);
    label->setFont(typeFont(role));
    if (color.isValid()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, color);
        label->setPalette(p);
    }
    return label;
}

QLabel* paragraphLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("infoParagraph"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFont(typeFont(TypeRole::bodyMedium));
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br>"));
    label->setText(QStringLiteral("<p style=\"line-height:145%\">") + html + QStringLiteral("</p>"));
    return label;
}
} // namespace

QStringList InfoSheetContent::paragraphsOf(const QString& body) {
    return body.split(QStringLiteral("\n\n"));
}

InfoSheetContent::InfoSheetContent(const QString& title, const QString& body,
                                   const std::vector<InfoSource>& sources, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("infoSheet"));
    const ColorScheme& scheme = activeColorScheme();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kExtraSide, spacing::xs, kExtraSide, 0);
    layout->setSpacing(0);
    auto* heading = textLabel(title, TypeRole::titleMedium, this);
    heading->setObjectName(QStringLiteral("infoTitle"));
    layout->addWidget(heading);
    layout->addSpacing(spacing::m);
    for (const QString& paragraph : paragraphsOf(body)) {
        layout->addWidget(paragraphLabel(paragraph, this));
        layout->addSpacing(10);
    }
    if (!sources.empty()) {
        layout->addSpacing(6);
        auto* sourcesHeading = textLabel(AppLocalizations::ofOrTemplate().infoSheetSources(),
                                         TypeRole::labelMedium, this, scheme.outline);
        sourcesHeading->setObjectName(QStringLiteral("infoSourcesHeading"));
        QFont spaced = sourcesHeading->font();
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        sourcesHeading->setFont(spaced);
        layout->addWidget(sourcesHeading);
        layout->addSpacing(spacing::xs);
        for (const InfoSource& source : sources) {
            layout->addSpacing(spacing::xs);
            auto* line = textLabel(source.label, TypeRole::bodySmall, this, scheme.outline);
            line->setObjectName(QStringLiteral("infoSource"));
            layout->addWidget(line);
        }
    }
    layout->addStretch();
}

void showInfoSheet(QWidget* context, const QString& title, const QString& body,
                   const std::vector<InfoSource>& sources) {
    showBottomSheet(context, new InfoSheetContent(title, body, sources));
}

} // namespace vd
