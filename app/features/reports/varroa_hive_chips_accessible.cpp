/*
 * Exposes the self-drawn chips to assistive technology as child buttons of one row. A factory
 * registered with QAccessible answers for the row widget, and the row interface then builds a
 * child per chip on first request, keeping its id by index. The children hold no chip data: they
 * read name, place and state from the widget at each call, and send actions back to it. Lookups by
 * point and by focus both end in the same indexed child lookup.
 */
#include "features/reports/varroa_hive_chips_accessible.h"

#include "features/reports/varroa_hive_chips.h"

#include <QPointer>

namespace vd {

// One chip, as its button told assistive technology about itself.
class VarroaHiveChipsAccessible::Chip : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Chip(VarroaHiveChips* chips, int index)
        : m_chips(chips)
        , m_index(index) {}

    VarroaHiveChips* row() const { return m_chips; }
    int index() const { return m_index; }

    // The pointer clears itself when the widget is destroyed, so an interface a client still holds
    // turns invalid instead of dangling. Methods that read chip data check this first.
    bool isValid() const override { return m_chips && m_index < m_chips->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_chips ? m_chips->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_chips.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? m_chips->chip(m_index).name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = m_chips->chipRectAt(m_index);
        // Accessibility clients expect screen coordinates, while the chip's rectangle is relative
        // to the widget.
        return {m_chips->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.checkable = true;
        s.checked = m_chips->chip(m_index).checked;
        s.focusable = true;
        // Keyboard focus belongs to the widget as a whole, so a chip counts as focused only if it
        // is also the current one.
        s.focused = m_chips->hasFocus() && m_chips->current() == m_index;
        s.pressed = m_chips->pressed() == m_index;
        s.hotTracked = m_chips->hovered() == m_index;
        s.disabled = !m_chips->isEnabled();
        s.invisible = !m_chips->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction(), toggleAction(), setFocusAction()}; }
    void doAction(const QString& action) override {
        if (!isValid() || !m_chips->isEnabled())
            return;
        if (action == setFocusAction()) {
            m_chips->setFocus(Qt::OtherFocusReason);
            m_chips->setCurrent(m_index);
        } else if (action == pressAction() || action == toggleAction()) {
            // After the caller's turn, as a button's animated click: the screen builds its row
            // anew on a toggle, and this interface goes with the old one.
            QMetaObject::invokeMethod(
                m_chips, [chips = m_chips, index = m_index] { chips->click(index); }, Qt::QueuedConnection);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<VarroaHiveChips> m_chips;
    int m_index;
};

namespace {

QAccessibleInterface* varroaHiveChipsFactory(const QString& key, QObject* object) {
    // QAccessible offers class names to each factory in turn; null lets it go on to the next.
    if (key != QLatin1String(VarroaHiveChips::staticMetaObject.className()))
        return nullptr;
    auto* chips = qobject_cast<VarroaHiveChips*>(object);
    return chips ? new VarroaHiveChipsAccessible(chips) : nullptr;
}

} // namespace

VarroaHiveChipsAccessible::VarroaHiveChipsAccessible(VarroaHiveChips* chips)
    : QAccessibleWidget(chips) {}

VarroaHiveChipsAccessible::~VarroaHiveChipsAccessible() {
    // The chips' interfaces have no QObject whose end would remove them from QAccessible's cache,
    // so the row deletes those it registered.
    for (const QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
}

void VarroaHiveChipsAccessible::install() {
    // The static's initialiser runs once, so repeated calls don't register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(varroaHiveChipsFactory);
        return true;
    }();
    (void)installed;
}

VarroaHiveChips* VarroaHiveChipsAccessible::chips() const {
    return static_cast<VarroaHiveChips*>(widget());
}

int VarroaHiveChipsAccessible::childCount() const {
    return chips()->count();
}

QAccessibleInterface* VarroaHiveChipsAccessible::child(int index) const {
    // Also catches the -1 that a point between chips gives in childAt, which so answers null.
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto known = m_children.constFind(index);
    if (known != m_children.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto* chip = new Chip(chips(), index);
    // Registering hands the interface to QAccessible's cache. The id kept here finds the same
    // object at the next request, so clients see one stable identity per index.
    m_children.insert(index, QAccessible::registerAccessibleInterface(chip));
    return chip;
}

int VarroaHiveChipsAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* chip = dynamic_cast<const Chip*>(child);
    // Null, a foreign interface or a chip of another row gives -1.
    return chip && chip->row() == chips() ? chip->index() : -1;
}

QAccessibleInterface* VarroaHiveChipsAccessible::childAt(int x, int y) const {
    return child(chips()->chipAt(chips()->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface* VarroaHiveChipsAccessible::focusChild() const {
    if (chips()->hasFocus())
        return child(chips()->current());
    return QAccessibleWidget::focusChild();
}

} // namespace vd
