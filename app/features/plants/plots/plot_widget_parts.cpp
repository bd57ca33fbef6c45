#include "features/plants/plots/plot_widget_parts.h"

#include "shared/theme.h"
#include "shared/type_label.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QWidget>

namespace vd {

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once (a lookup by name finds only the new one), deleted once
            // whatever signal is running on it has returned.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout* l = item->layout()) {
            clearLayout(l);
        }
        delete item;
    }
}

QLabel* plotCaption(const QString& text, QWidget* parent, const QString& objectName) {
    auto* label = typeLabel(text, TypeRole::labelMedium, activeColorScheme().primary, parent, true);
    spaceLetters(label, 1.0);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

std::optional<std::int64_t> typedWholeNumber(const QLineEdit* field) {
    bool ok = false;
    const qlonglong v = field->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(v) : std::nullopt;
}

} // namespace vd
