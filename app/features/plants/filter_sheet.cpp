/*
 * Builds a modal sheet of chip sections piece by piece, then shows it. The constructor, section()
 * and toggleSection() append to one column inside a widget this object owns. exec() adds the
 * closing button and hands that widget to a sheet, so it comes last and runs once.
 */
#include "features/plants/filter_sheet.h"

#include "features/plants/choice_chips.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/theme.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

FilterSheet::FilterSheet(const QString& title, const QString& objectName)
    : m_inner(std::make_unique<QWidget>()) {
    // The sheet scrolls what does not fit itself.
    m_inner->setObjectName(objectName);
    m_column = new QVBoxLayout(m_inner.get());
    m_column->setSpacing(spacing::s);
    m_column->addWidget(styledLabel(title, TypeRole::titleLarge, m_inner.get()));
}

// Defined here because the header only forward-declares QWidget, and unique_ptr needs the complete
// type to delete it. It frees the content if exec() never ran.
FilterSheet::~FilterSheet() = default;

ChoiceChips* FilterSheet::section(const QString& title, const QString& hint) {
    QWidget* inner = m_inner.get();
    m_column->addSpacing(spacing::s);
    m_column->addWidget(new SectionTitle(title, inner));
    if (!hint.isEmpty())
        m_column->addWidget(
            styledLabel(hint, TypeRole::bodySmall, inner, activeColorScheme().onSurfaceVariant));
    auto* chips = new ChoiceChips(inner);
    m_column->addWidget(chips);
    return chips;
}

void FilterSheet::toggleSection(const QString& title, const QString& label, const QString& name, bool on,
                                QObject* context, std::function<void(bool on)> onToggle) {
    auto* chips = section(title);
    chips->setExclusive(false);
    auto* chip = chips->add(label, on, name, {});
    // Drops every connection on clicked, including any made inside add(), so that a click reaches
    // the caller only through toggled.
    QObject::disconnect(chip, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(chip, &QPushButton::toggled, context, std::move(onToggle));
}

void FilterSheet::addSpacing() {
    m_column->addSpacing(spacing::s);
}

void FilterSheet::exec(const QString& doneLabel, const QString& doneName, const QString& sheetName,
                       QWidget* window) {
    m_column->addSpacing(spacing::s);
    auto* done = filledButton(doneLabel, m_inner.get());
    done->setObjectName(doneName);
    m_column->addWidget(done);
    // release() leaves m_inner null, so everything parented to it, the button included, has to
    // exist by now.
    BottomSheet sheet(m_inner.release(), window);
    sheet.setObjectName(sheetName);
    QObject::connect(done, &QPushButton::clicked, &sheet, &QDialog::accept);
    sheet.exec();
}

} // namespace vd
