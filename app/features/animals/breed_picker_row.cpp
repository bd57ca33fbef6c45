#include "features/animals/breed_picker_row.h"

#include "data/services/animals/public/poultry_breed_kinds.h"
#include "features/animals/breed_picker_sheet.h"
#include "features/animals/breeds/breed_catalog_screen.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/outlined_field.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

BreedPickerRow::BreedPickerRow(const QString& label, const char* fieldName, ProviderContainer* container,
                               QWidget* parent)
    : QWidget(parent)
    , m_container(container) {
    setObjectName(QStringLiteral("breedPickerRow"));
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing::s);
    m_field = new OutlinedField(label, this);
    m_field->edit()->setObjectName(QString::fromLatin1(fieldName));
    row->addWidget(m_field, 1);
    m_browse = outlinedButton(t.breedBrowse(), this, QStringLiteral("menu_book"));
    m_browse->setObjectName(QStringLiteral("breedBrowse"));
    row->addWidget(m_browse, 0, Qt::AlignVCenter);
    column->addLayout(row);
    m_linkLine = new QWidget(this);
    auto* linkRow = new QHBoxLayout(m_linkLine);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->setSpacing(spacing::xs);
    linkRow->addWidget(Icons::label(QStringLiteral("link"), 16, activeColorScheme().primary, m_linkLine));
    m_linked = typeLabel(t.breedLinked(), TypeRole::bodySmall, activeColorScheme().primary, m_linkLine);
    m_linked->setObjectName(QStringLiteral("breedLinked"));
    linkRow->addWidget(m_linked, 1);
    column->addWidget(m_linkLine);
    connect(m_field->edit(), &QLineEdit::textEdited, this, [this] {
        m_breedId.reset();
        syncLink();
    });
    connect(m_browse, &QPushButton::clicked, this, &BreedPickerRow::browse);
    setKind(m_kind);
    syncLink();
}

void BreedPickerRow::setBreed(const QString& name, std::optional<QString> breedId) {
    m_field->edit()->setText(name);
    m_breedId = std::move(breedId);
    syncLink();
}

void BreedPickerRow::setKind(PoultryKind kind) {
    m_kind = kind;
    m_browse->setVisible(breedCatalogueKey(kind).has_value());
}

void BreedPickerRow::browse() {
    const auto key = breedCatalogueKey(m_kind);
    if (!key)
        return;
    auto* picker = new BreedPickerSheet(*key, m_container);
    QWidget* host = window() ? window() : this;
    auto* sheet = new BottomSheet(picker, host);
    sheet->setObjectName(QStringLiteral("breedPicker"));
    // Opens tall, so the list has room before it scrolls.
    picker->setMinimumHeight(host->height() * 7 / 10 - 2 * spacing::xl);
    QPointer<BreedPickerRow> self(this);
    connect(picker, &BreedPickerSheet::picked, sheet, [self, sheet](const Breed& breed) {
        if (self)
            self->setBreed(breed.name, breed.id);
        sheet->accept();
    });
    connect(picker, &BreedPickerSheet::guideRequested, sheet, [self, sheet, key = *key] {
        sheet->reject();
        if (self)
            HomeTabPages::pushFrom(self, new BreedCatalogScreen(key, self->m_container));
    });
    connect(sheet, &QDialog::finished, sheet, &QObject::deleteLater);
    sheet->open();
}

void BreedPickerRow::syncLink() {
    m_linkLine->setVisible(m_breedId.has_value());
}

} // namespace vd
