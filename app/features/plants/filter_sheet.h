#pragma once

#include <QString>
#include <functional>
#include <memory>

class QObject;
class QVBoxLayout;
class QWidget;

namespace vd {

class ChoiceChips;

// The filter bottom sheet of the plant list and of the catalogue: a title, sections of choice
// chips, "Done" last. Add the sections, then exec(); what a chip changes is up to its caller.
class FilterSheet {
public:
    FilterSheet(const QString& title, const QString& objectName);
    ~FilterSheet();

    // A section of chips under its title, with a line of hint between the two when given.
    ChoiceChips* section(const QString& title, const QString& hint = {});
    // A section of one chip that turns on and off; `onToggle` runs while `context` lives.
    void toggleSection(const QString& title, const QString& label, const QString& name, bool on,
                       QObject* context, std::function<void(bool on)> onToggle);
    void addSpacing();
    // Shows the sheet over `window` until "Done" or a dismissal.
    void exec(const QString& doneLabel, const QString& doneName, const QString& sheetName, QWidget* window);

private:
    std::unique_ptr<QWidget> m_inner; // handed to the sheet by exec()
    QVBoxLayout* m_column;
};

} // namespace vd
