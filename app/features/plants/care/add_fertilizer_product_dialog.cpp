/*
 * Asks for a new fertilizer's name and its three percentages in a dialog, stores it through the
 * fertilizer service and hands the stored product to a waiting coroutine. Control runs from the
 * save button to an asynchronous write; success keeps the answer in the dialog and accepts it,
 * failure shows the reason and leaves the form open. The coroutine copies the product out when the
 * dialog signals acceptance, so the product has to be set before that signal.
 */
#include "features/plants/care/add_fertilizer_product_dialog.h"
#include "l10n/app_localizations.h"

#include "data/helpers/crash_log.h"
#include "data/services/fertilizer/public/fertilizer_api.h"
#include "shared/answered.h"
#include "shared/awaiting.h"
#include "shared/dialog_layout.h"
#include "shared/failure_reason.h"
#include "shared/outlined_field.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vd {

namespace {

// Blank or unreadable text counts as 0, so only the name is required: " 10 " gives 10, while ""
// and "abc" give 0.
double percentOf(const QLineEdit* field) {
    bool ok = false;
    const double value = field->text().trimmed().toDouble(&ok);
    return ok ? value : 0;
}

// The layout gets the outlined wrapper but the caller gets the inner edit, since text, input hints
// and focus are all handled on the edit.
QLineEdit* addField(QLayout* layout, const QString& label, const char* name, QWidget* parent) {
    auto* field = new OutlinedField(label, parent);
    field->edit()->setObjectName(QString::fromLatin1(name));
    layout->addWidget(field);
    return field->edit();
}

} // namespace

AddFertilizerProductDialog::AddFertilizerProductDialog(std::shared_ptr<FertilizerApi> fertilizer,
                                                       QWidget* parent)
    : InWindowDialog(parent)
    , m_fertilizer(std::move(fertilizer)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("addFertilizerDialog"));
    auto* column = messageDialogLayout(this, t.plantsCareAddFertilizer());
    m_name = addField(column, t.plantsCareNameEGMy(), "productName", this);
    auto* percents = new QHBoxLayout;
    percents->setSpacing(spacing::s);
    m_n = addField(percents, QStringLiteral("N %"), "productN", this);
    m_p = addField(percents, QStringLiteral("P %"), "productP", this);
    m_k = addField(percents, QStringLiteral("K %"), "productK", this);
    // The hint only steers on-screen keyboards and validates nothing, so percentOf still has to
    // cope with other text.
    for (auto* field : {m_n, m_p, m_k})
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addLayout(percents);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("productError"));
    // The message includes failure text, so it is shown literally instead of being read as rich
    // text.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    setLabelColor(m_error, activeColorScheme().error);
    m_error->hide();
    column->addWidget(m_error);
    auto* cancel = dialogButton(t.plantsCancel(), "text", "productCancel", this);
    auto* save = dialogButton(t.plantsSave(), "filled", "productSave", this);
    m_save = save;
    column->addLayout(dialogButtonRow({cancel, save}));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &AddFertilizerProductDialog::save);
    // Runs on a later turn of the event loop, once the constructor has returned.
    QTimer::singleShot(0, m_name, [name = QPointer<QLineEdit>(m_name)] {
        if (name)
            name->setFocus();
    });
}

void AddFertilizerProductDialog::save() {
    const QString name = m_name->text().trimmed();
    // The disabled button doubles as the "write in progress" flag, so a second call does nothing
    // until the first is answered.
    if (name.isEmpty() || !m_save->isEnabled())
        return;
    m_save->setEnabled(false);
    whenAnswered(
        this, m_fertilizer->addProduct(name, percentOf(m_n), percentOf(m_p), percentOf(m_k)),
        [this](std::optional<FertilizerProduct> product) {
            m_save->setEnabled(true);
            // Must come before accept(), because the accepted signal makes askNewFertilizerProduct
            // read this field.
            m_product = std::move(product);
            accept();
        },
        [this](const Failure& failure) {
            m_save->setEnabled(true);
            // The same text goes to the log and the label; the failure's own wording wins over the
            // general reason.
            const QString why = failure.errorText.isEmpty() ? failureReason(failure) : failure.errorText;
            CrashLog::instance().log(QStringLiteral("add fertilizer product"), why);
            m_error->setText(AppLocalizations::ofOrTemplate().plantsCareCouldNotSaveFertilizer(why));
            m_error->show();
        });
}

QCoro::Task<std::optional<FertilizerProduct>>
askNewFertilizerProduct(QWidget* parent, std::shared_ptr<FertilizerApi> fertilizer) {
    auto* dialog = new AddFertilizerProductDialog(std::move(fertilizer), parent);
    QPointer<AddFertilizerProductDialog> alive(dialog);
    std::optional<FertilizerProduct> product;
    // The product is read before the dialog is let go.
    QObject::connect(dialog, &QDialog::accepted, dialog, [&product, dialog] { product = dialog->product(); });
    // The product lives in the coroutine frame, which outlasts this wait, so the reference held by
    // the handler above stays valid when the signal fires.
    const int code = co_await execAsync(dialog);
    if (code != QDialog::Accepted)
        co_return std::nullopt;
    co_return product;
}

} // namespace vd
