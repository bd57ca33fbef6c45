#pragma once

// The pieces the settings screens are laid out with: titled sections, cards of rows, rows with a
// second line that the screen updates in place, and switch rows.

#include <QAbstractButton>
#include <QFrame>
#include <QString>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace vd {

class ToggleSwitch;

// A section title: upper-cased, in the primary colour, 16 px above and 8 below.
QWidget* settingsSectionHeader(const QString& title, QWidget* parent, const QString& objectName = {});

// A rounded card in the surface-container colour holding rows one under the other.
class SettingsCard : public QFrame {
    Q_OBJECT
public:
    explicit SettingsCard(QWidget* parent = nullptr, const QString& objectName = {});
    QVBoxLayout* rows() const { return m_rows; }
    // Adds the row, with a thin divider above it when `divided` and it is not the first.
    void addRow(QWidget* row, bool divided = false);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_rows;
};

// A row that runs something: an optional leading icon, the title over a wrapped second line, and
// at its end a pencil (edit), a chevron that points the reading way (next) or nothing.
class SettingsRow : public QAbstractButton {
    Q_OBJECT
public:
    enum class Trailing { none, edit, next };
    SettingsRow(const QString& title, const QString& subtitle, Trailing trailing, QWidget* parent,
                const QString& objectName = {}, const QString& icon = {});

    void setSubtitle(const QString& subtitle);
    void setSubtitleColor(const QColor& color);
    QString subtitle() const;
    // Replaces the leading icon (a row made with one).
    void setIcon(const QString& icon, const QColor& color);
    QString iconName() const { return m_iconName; }
    QString titleText() const;
    // A widget placed before the trailing icon (the Address row's add button).
    void addTrailingWidget(QWidget* widget);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QHBoxLayout* m_layout;
    QLabel* m_glyph = nullptr;
    QString m_iconName;
    QLabel* m_title;
    QLabel* m_subtitle;
    int m_trailingAt;
    bool m_hovered = false;
};

// A switch with a title and a second line; the switch carries the row's object name + "Switch".
class SettingsSwitchRow : public QWidget {
    Q_OBJECT
public:
    SettingsSwitchRow(const QString& title, const QString& subtitle, QWidget* parent,
                      const QString& objectName = {});
    ToggleSwitch* toggle() const { return m_switch; }
    // Shows the value without reporting a change.
    void setChecked(bool on);
    bool isChecked() const;

Q_SIGNALS:
    void toggled(bool on);

private:
    ToggleSwitch* m_switch;
};

// A row that shows or hides the rows under it; collapsed when made.
class SettingsGroup : public QWidget {
    Q_OBJECT
public:
    SettingsGroup(const QString& title, const QString& subtitle, QWidget* parent,
                  const QString& objectName = {});
    void addRow(QWidget* row);
    int rowCount() const { return m_count; }
    bool isExpanded() const;
    void setExpanded(bool expanded);
    SettingsRow* header() const { return m_header; }

private:
    SettingsRow* m_header;
    QLabel* m_arrow;
    QWidget* m_body;
    QVBoxLayout* m_rows;
    int m_count = 0;
};

// A thin line between rows.
QFrame* settingsDivider(QWidget* parent);

} // namespace vd
