#include "features/apiary/hive_form_parts.h"

#include "data/api/failure.h"
#include "data/helpers/property_time_zone.h"
#include "features/apiary/hive_texts.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/date_picker.h"
#include "shared/failure_reason.h"
#include "shared/page.h"
#include "shared/plain_text_label.h"
#include "shared/scrolling_column.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

HiveFormFrame buildHiveFormFrame(Page* page) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    HiveFormFrame form;
    form.save = textButton(t.hiveSave(), page);
    form.save->setObjectName(QStringLiteral("hiveSaveButton"));
    setDisabledReason(form.save, t.hiveSaveNeedsName());
    page->addAction(form.save);
    form.scroll = makeScrollingColumn(
        page, form.column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, 640);
    form.content = form.column->parentWidget();
    form.error = plainTextLabel(QString(), TypeRole::bodyMedium, activeColorScheme().error, form.content,
                                QStringLiteral("hiveFormError"));
    form.error->hide();
    form.column->addWidget(form.error);
    return form;
}

ChoiceDropDown* addHiveFormChoice(const QString& label, const char* name, QVBoxLayout* column,
                                  QWidget* parent) {
    column->addWidget(
        plainTextLabel(label, TypeRole::labelMedium, activeColorScheme().onSurfaceVariant, parent));
    auto* choice = new ChoiceDropDown(parent);
    choice->setObjectName(QString::fromLatin1(name));
    column->addWidget(choice);
    return choice;
}

ChoiceDropDown* addHiveTypeChoice(QVBoxLayout* column, QWidget* parent) {
    auto* choice =
        addHiveFormChoice(AppLocalizations::ofOrTemplate().hiveTypeLabel(), "hiveTypeChoice", column, parent);
    for (const HiveType type : enumValues<HiveType>())
        choice->addItem(HiveTexts::type(type), enumIndex(type));
    return choice;
}

QPushButton* addHiveEstablishedButton(QDate& date, QWidget* screen, QVBoxLayout* column, QWidget* parent) {
    auto* button = outlinedButton(
        AppLocalizations::ofOrTemplate().hiveEstablishedButton(HiveTexts::date(dateOnly(date))), parent,
        QStringLiteral("calendar_today"));
    button->setObjectName(QStringLiteral("hiveEstablishedButton"));
    QObject::connect(button, &QPushButton::clicked, screen, [&date, screen, button] {
        if (const auto picked = pickDate(screen, date, QDate(2000, 1, 1), propertyNow().date())) {
            date = *picked;
            button->setText(
                AppLocalizations::ofOrTemplate().hiveEstablishedButton(HiveTexts::date(dateOnly(date))));
        }
    });
    column->addWidget(button, 0, Qt::AlignLeading);
    return button;
}

std::optional<QString> trimmedHiveText(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

void showHiveWriteFailure(QLabel* error, const Failure& failure) {
    error->setText(writeFailedText(failure));
    error->show();
}

} // namespace vd
