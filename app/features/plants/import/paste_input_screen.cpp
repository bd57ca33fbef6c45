#include "features/plants/import/paste_input_screen.h"

#include "features/plants/import/import_widgets.h"
#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace vd {

PasteInputScreen::PasteInputScreen(QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().plantsImportPastePlants(), parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("pasteInputScreen"));
    const ColorScheme& s = activeColorScheme();
    auto* go = dialogButton(t.plantsImportContinue(), "text", "continueButton", this);
    addAction(go);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    column->setSpacing(spacing::m);
    column->addWidget(
        plainTextLabel(t.plantsImportPastePlantsHelp(), TypeRole::bodyMedium, s.onSurfaceVariant, body));
    m_field = new QPlainTextEdit(body);
    m_field->setObjectName(QStringLiteral("pasteField"));
    m_field->setPlaceholderText(t.plantsImportPastePlaceholder());
    m_field->setTabChangesFocus(false);
    setOutlinedFields(body);
    column->addWidget(m_field, 1);
    setBody(body);
    connect(go, &QPushButton::clicked, this, [this] {
        Q_EMIT submitted(m_field->toPlainText());
        closeImportPage(this);
    });
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(); });
}

} // namespace vd
