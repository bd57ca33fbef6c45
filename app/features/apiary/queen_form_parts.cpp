#include "features/apiary/queen_form_parts.h"

#include "data/helpers/property_time_zone.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/buttons.h"
#include "shared/date_picker.h"
#include "shared/page.h"
#include "shared/plain_text_label.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

QPushButton* addQueenSave(Page* page) {
    auto* save = textButton(AppLocalizations::ofOrTemplate().queenSave(), page);
    save->setObjectName(QStringLiteral("queenSave"));
    page->addAction(save);
    return save;
}

ChoiceDropDown* addQueenChoice(const QString& label, const QString& name, QVBoxLayout* column,
                               QWidget* parent, const QString& help) {
    const ColorScheme& s = activeColorScheme();
    column->addWidget(plainTextLabel(label, TypeRole::labelMedium, s.onSurfaceVariant, parent));
    auto* choice = new ChoiceDropDown(parent);
    choice->setObjectName(name);
    column->addWidget(choice);
    if (!help.isEmpty())
        column->addWidget(plainTextLabel(help, TypeRole::bodySmall, s.onSurfaceVariant, parent));
    return choice;
}

QPushButton* addQueenDayButton(const QString& icon, std::function<QString(const QDate&)> text,
                               const QDate& day, std::function<QDate()> first,
                               std::function<void(const QDate&)> onPicked, QWidget* screen,
                               QVBoxLayout* column, QWidget* parent) {
    auto* button = outlinedButton(text(day), parent, icon);
    auto shown = std::make_shared<QDate>(day);
    QObject::connect(button, &QPushButton::clicked, screen, [=] {
        const QDate last = propertyNow().date();
        const QDate from = std::min(first(), last);
        const QDate initial = std::clamp(*shown, from, last);
        if (const auto picked = pickDate(screen, initial, from, last)) {
            *shown = *picked;
            button->setText(text(*picked));
            onPicked(*picked);
        }
    });
    column->addWidget(button, 0, Qt::AlignLeading);
    return button;
}

void fillBreeds(ChoiceDropDown* choice, const std::optional<BeeBreed>& current) {
    choice->addItem(AppLocalizations::ofOrTemplate().queenNotRecorded(), -1);
    for (BeeBreed b : enumValues<BeeBreed>())
        choice->addItem(queenBreedLabel(b, std::nullopt), enumIndex(b));
    choice->setCurrentIndex(current ? choice->findData(enumIndex(*current)) : 0);
}

void fillMarkColors(ChoiceDropDown* choice, const std::optional<QueenMarkColor>& current,
                    const QString& none) {
    choice->addItem(none, -1);
    for (QueenMarkColor c : enumValues<QueenMarkColor>())
        choice->addItem(queenMarkColorLabel(c), enumIndex(c));
    choice->setCurrentIndex(current ? choice->findData(enumIndex(*current)) : 0);
}

QDate queenDayOf(const QDateTime& time) {
    return asPropertyTime(time).date();
}

QString queenDayText(const QDate& day) {
    return DateFormats::yMMMd(dateOnly(day));
}

} // namespace vd
