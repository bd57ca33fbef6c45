/*
 * Asks for one temperature and hands it back in °F, whatever unit was typed. Log and Return both
 * end in tryAccept, which parses the text and checks its range, then either stores the value and
 * closes the dialog or shows an error under the field. Without units the labels and the error
 * speak of Fahrenheit.
 */
#include "features/compost/compost_temperature_dialog.h"
#include "l10n/app_localizations.h"

#include "data/helpers/units.h"
#include "data/services/compost/public/compost_rules.h"
#include "shared/dialog_layout.h"
#include "shared/outlined_field.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

CompostTemperatureDialog::CompostTemperatureDialog(std::optional<Units> units, QWidget* parent)
    : InWindowDialog(parent)
    , m_units(units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("compostTemperatureDialog"));
    const bool metric = units == Units::metric;
    auto* layout = messageDialogLayout(this, t.compostInternalTemperature());
    m_field = new OutlinedField(metric ? t.compostCTarget() : t.compostFTarget(), this);
    m_field->edit()->setObjectName(QStringLiteral("temperatureField"));
    m_field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_field->edit()->setMaxLength(16);
    layout->addWidget(m_field);
    m_error = typeLabel(QString(), TypeRole::bodySmall, activeColorScheme().error, this);
    m_error->setObjectName(QStringLiteral("temperatureError"));
    m_error->setWordWrap(true);
    m_error->hide();
    layout->addWidget(m_error);
    auto* cancel = dialogButton(t.compostCancel(), "text", "temperatureCancel", this);
    auto* log = dialogButton(t.compostLog(), "filled", "temperatureLog", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(log, &QPushButton::clicked, this, &CompostTemperatureDialog::tryAccept);
    connect(m_field->edit(), &QLineEdit::returnPressed, this, &CompostTemperatureDialog::tryAccept);
    layout->addLayout(dialogButtonRow({cancel, log}));
    m_field->edit()->setFocus();
}

void CompostTemperatureDialog::tryAccept() {
    const auto& t = AppLocalizations::ofOrTemplate();
    QString text = m_field->edit()->text().trimmed();
    // A decimal comma is read as a point, so "54,5" and "54.5" are the same reading.
    text.replace(u',', u'.');
    const auto tempF = parseTempToF(text, m_units);
    // tempF is empty when the text is no reading, so it is tested before it is dereferenced; the
    // range check is on °F for both units.
    if (!tempF || !CompostRules::isAcceptedTempF(*tempF)) {
        m_error->setText(m_units == Units::metric ? t.compostEnterReadingBetweenC()
                                                  : t.compostEnterReadingBetweenF());
        m_error->show();
        return;
    }
    // Stored before accept(), so whoever reacts to the closing finds tempF() filled; a cancelled
    // dialog leaves it empty.
    m_tempF = tempF;
    accept();
}

} // namespace vd
