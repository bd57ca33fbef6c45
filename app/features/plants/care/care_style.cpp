#include "features/plants/care/care_style.h"
#include "l10n/app_localizations.h"

#include "features/plants/plant_style.h"
#include "shared/buttons.h"
#include "shared/open_link.h"
#include "shared/plain_text_label.h"
#include "shared/rounded_box.h"
#include "shared/theme.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vd {

QLabel* careText(const QString& text, TypeRole role, QWidget* parent, const QColor& color, bool italic,
                 const QString& objectName) {
    auto* label = plainTextLabel(text, role, color, parent, objectName);
    if (italic) {
        QFont font = label->font();
        font.setItalic(true);
        label->setFont(font);
    }
    return label;
}

QFrame* careBox(QWidget* parent, QVBoxLayout*& column, const QColor& fill, const QColor& border,
                const QString& objectName) {
    // Painted: many boxes take a tint of a colour (a tone at some opacity) that no theme role has.
    auto* box = new RoundedBox(fill, radius::small, parent);
    box->setObjectName(objectName.isEmpty() ? QStringLiteral("careBox") : objectName);
    if (border.isValid())
        box->setOutline(border, 1);
    column = new QVBoxLayout(box);
    column->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    column->setSpacing(spacing::xs);
    return box;
}

QLabel* careCaption(const QString& text, QWidget* parent, const QColor& color) {
    auto* label = styledLabel(text, TypeRole::labelSmall, parent,
                              color.isValid() ? color : activeColorScheme().primary);
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* careHeading(const QString& text, QWidget* parent) {
    auto* label = careText(text, TypeRole::titleSmall, parent);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setContentsMargins(0, spacing::xs, 0, 0);
    return label;
}

QString shortNumber(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QString relativeDays(qint64 days) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (days < 0)
        return t.plantsCareDaysAgo(QString::number(-days));
    if (days == 0)
        return t.plantsCareToday();
    if (days == 1)
        return t.plantsCareTomorrow();
    return t.plantsCareInDays(QString::number(days));
}

QPushButton* careBuyLink(const QString& link, QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!isOpenableLink(link))
        return nullptr;
    auto* buy = textButton(t.plantsCareBuy(), parent, QStringLiteral("shopping_cart"));
    buy->setObjectName(QStringLiteral("buyLink"));
    setCompact(buy);
    QFont underlined = buy->font();
    underlined.setUnderline(true);
    buy->setFont(underlined);
    QObject::connect(buy, &QPushButton::clicked, buy,
                     [buy, link] { openLinkAfterAsking(QPointer<QWidget>(buy), link); });
    return buy;
}

QString affiliateDisclosureText() {
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.plantsCareAmazonAssociateVerdamiraEarns();
}

} // namespace vd
