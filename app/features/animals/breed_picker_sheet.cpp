#include "features/animals/breed_picker_sheet.h"

#include "features/animals/breed_list_states.h"
#include "features/animals/breed_providers.h"
#include "features/animals/breed_texts.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/list_tile.h"
#include "shared/outlined_field.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vd {

std::vector<Breed> BreedPickerSheet::filtered(const std::vector<Breed>& breeds, const QString& search) {
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return breeds;
    std::vector<Breed> out;
    for (const auto& b : breeds)
        if (b.name.toLower().contains(needle))
            out.push_back(b);
    return out;
}

BreedPickerSheet::BreedPickerSheet(QString catalogueKey, ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("breedPickerSheet"));
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::s);
    m_search = new OutlinedField(t.breedSearchHint(), this);
    m_search->edit()->setObjectName(QStringLiteral("breedPickerSearch"));
    column->addWidget(m_search);

    m_list = new BreedListStates(
        TypeRole::bodyMedium, QStringLiteral("breedPickerMessage"), t.breedPickerNoMatch(),
        [this](const std::vector<Breed>& breeds) { return filtered(breeds, m_search->edit()->text()); },
        [this](const Breed& b, QWidget* holder) {
            auto* tile =
                makeListTile({{}, b.name, BreedTexts::subtitle(b), QStringLiteral("breed_") + b.id}, holder);
            connect(tile, &QPushButton::clicked, this, [this, b] { Q_EMIT picked(b); });
            return tile;
        },
        this);
    column->addWidget(m_list, 1);
    column->addStretch(0);
    auto* guide = textButton(t.breedPickerGuide(), this, QStringLiteral("menu_book"));
    guide->setObjectName(QStringLiteral("breedPickerGuide"));
    connect(guide, &QPushButton::clicked, this, &BreedPickerSheet::guideRequested);
    column->addWidget(guide, 0, Qt::AlignLeading);

    connect(m_search->edit(), &QLineEdit::textChanged, m_list, &BreedListStates::showRows);
    m_ref.listen(breedsForKindProvider(catalogueKey),
                 [this](const AsyncValue<std::vector<Breed>>& v) { m_list->showState(v); });
}

void BreedPickerSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, m_search->edit(), [edit = m_search->edit()] { edit->setFocus(); });
}

} // namespace vd
