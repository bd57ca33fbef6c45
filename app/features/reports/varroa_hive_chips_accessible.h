#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace vd {

class VarroaHiveChips;

// What assistive technology sees of the hive chips: the row, and in it each chip as the checkable
// button it looks like, though the row draws them all itself.
class VarroaHiveChipsAccessible : public QAccessibleWidget {
public:
    explicit VarroaHiveChipsAccessible(VarroaHiveChips* chips);
    ~VarroaHiveChipsAccessible() override;

    // Lets QAccessible answer with this interface for each row; once per process.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    class Chip;
    VarroaHiveChips* chips() const;

    // Made as they are asked for: a yard of two hundred hives is seldom read chip by chip.
    mutable QHash<int, QAccessible::Id> m_children;
};

} // namespace vd
