#include "features/apiary/hive_tag_dialog.h"

#include "data/services/apiary/public/hive_deep_link.h"
#include "data/services/apiary/public/hive_tag_sheet.h"
#include "features/apiary/hive_tag_printing.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/in_window_dialog.h"
#include "shared/plain_text_label.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// 220 × 220 with a quiet zone of 10, on white with a further margin of 12.
QPixmap hiveTagPicture(const QString& link) {
    constexpr int kSquare = 220;
    constexpr int kQuiet = 10;
    constexpr int kMargin = 12;
    QImage image(kSquare + 2 * kMargin, kSquare + 2 * kMargin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const int inner = kSquare - 2 * kQuiet;
    painter.drawImage(QPoint(kMargin + kQuiet, kMargin + kQuiet), HiveTagSheet::qrImage(link, inner));
    return QPixmap::fromImage(image);
}

} // namespace

void showHiveTagDialog(QWidget* context, const Hive& hive) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate(context);
    InWindowDialog dialog(context);
    dialog.setObjectName(QStringLiteral("hiveTagDialog"));
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l);
    column->setSpacing(spacing::m);
    column->addWidget(
        plainTextLabel(hive.name, TypeRole::headlineSmall, {}, &dialog, QStringLiteral("hiveTagTitle")));
    auto* code = new QLabel(&dialog);
    code->setObjectName(QStringLiteral("hiveTagCode"));
    code->setPixmap(hiveTagPicture(buildHiveTagUrl(hive.id)));
    code->setAlignment(Qt::AlignCenter);
    column->addWidget(code, 0, Qt::AlignHCenter);
    auto* hint =
        plainTextLabel(t.hiveTagHint(), TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, &dialog);
    hint->setAlignment(Qt::AlignCenter);
    hint->setFixedWidth(280);
    hint->setMinimumHeight(hint->heightForWidth(280));
    column->addWidget(hint, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = textButton(t.hiveTagClose(), &dialog);
    close->setObjectName(QStringLiteral("hiveTagClose"));
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    buttons->addWidget(close);
    auto* print = filledButton(t.hiveTagPrint(), &dialog, QStringLiteral("print"));
    print->setObjectName(QStringLiteral("hiveTagPrint"));
    QObject::connect(print, &QPushButton::clicked, &dialog, &QDialog::accept);
    buttons->addWidget(print);
    column->addLayout(buttons);
    QPointer<QWidget> owner(context);
    if (dialog.exec() == QDialog::Accepted && owner)
        printHiveTags(owner, {hive.id});
}

} // namespace vd
