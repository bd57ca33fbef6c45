#include "shared/api_keys/needs_key_sheet.h"

#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/api_keys/api_key_coaching.h"
#include "shared/bottom_sheet.h"
#include "shared/dialog_layout.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

NeedsKeySheet::NeedsKeySheet(ApiProvider provider, ApiProviderInfo info,
                             std::shared_ptr<const ApiKeysApi> keys, QWidget* parent)
    : QWidget(parent)
    , m_provider(provider)
    , m_keys(std::move(keys)) {
    setObjectName(QStringLiteral("needsKeySheet"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    const ColorScheme& scheme = activeColorScheme();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(spacing::xs, 0, spacing::xs, 0);
    layout->setSpacing(spacing::m);

    auto* header = new QHBoxLayout;
    header->setSpacing(spacing::m);
    header->addWidget(Icons::label(QStringLiteral("key"), 24, scheme.primary, this), 0, Qt::AlignVCenter);
    auto* title = new QLabel(info.purpose, this);
    alignToReadingEdge(title);
    title->setObjectName(QStringLiteral("keySheetTitle"));
    title->setFont(typeFont(TypeRole::titleMedium));
    header->addWidget(title, 1, Qt::AlignVCenter);
    layout->addLayout(header);

    auto* explanation =
        dialogText(texts.keySheetExplanation(info.displayName), this, QStringLiteral("keySheetExplanation"));
    explanation->setFont(typeFont(TypeRole::bodySmall));
    setLabelColor(explanation, scheme.onSurfaceVariant);
    layout->addWidget(explanation);

    layout->addWidget(new ApiKeyCoaching(info, this));

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("keySheetField"));
    m_field->setPlaceholderText(texts.keySheetField());
    m_field->setAccessibleName(texts.keySheetField());
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setProperty("role", QStringLiteral("secret")); // outlined, dots for the letters
    layout->addWidget(m_field);

    m_error = dialogText(texts.keySheetSaveFailed(), this, QStringLiteral("keySheetError"));
    setLabelColor(m_error, scheme.error);
    m_error->hide();
    layout->addWidget(m_error);

    m_save = dialogButton(texts.keySheetSave(), "filled", "keySheetSave", this);
    m_notNow = dialogButton(texts.keySheetNotNow(), "text", "keySheetNotNow", this);
    layout->addWidget(m_save);
    layout->addWidget(m_notNow);

    connect(m_field, &QLineEdit::textChanged, this, &NeedsKeySheet::refreshSaveButton);
    connect(m_field, &QLineEdit::returnPressed, this, &NeedsKeySheet::save);
    connect(m_save, &QPushButton::clicked, this, &NeedsKeySheet::save);
    connect(m_notNow, &QPushButton::clicked, this, &NeedsKeySheet::dismissed);
    refreshSaveButton();
}

void NeedsKeySheet::refreshSaveButton() {
    m_save->setEnabled(!m_saving && !m_field->text().trimmed().isEmpty());
}

void NeedsKeySheet::save() {
    const QString key = m_field->text().trimmed();
    if (key.isEmpty() || m_saving)
        return;
    m_saving = true;
    m_error->hide();
    refreshSaveButton();
    // The platform store may take its time (a keyring to unlock): never on the UI thread.
    whenAnswered(this, m_keys->write(m_provider, key),
                 [this](const Result<void>& stored) { saveFinished(stored.ok()); });
}

void NeedsKeySheet::saveFinished(bool stored) {
    if (stored) {
        Q_EMIT saved();
        return;
    }
    // The key stays in the field so the user can try again.
    m_saving = false;
    m_error->show();
    refreshSaveButton();
}

bool showNeedsKeySheet(QWidget* context, ApiProvider provider) {
    const auto info = apiProviderInfo(provider);
    if (!info)
        return false;
    const auto keys = currentFace<ApiKeysApi>();
    if (!keys)
        return false;
    auto* content = new NeedsKeySheet(provider, *info, keys);
    BottomSheet sheet(content, context);
    QObject::connect(content, &NeedsKeySheet::saved, &sheet, &QDialog::accept);
    QObject::connect(content, &NeedsKeySheet::dismissed, &sheet, &QDialog::reject);
    return sheet.exec() == QDialog::Accepted;
}

} // namespace vd
