#pragma once

#include "data/services/animals/public/livestock_breeding_traits.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace vd {

class OutlinedField;
class SegmentedButton;

// A decimal (or, `whole`, a whole-number) trait field. It starts with the shortest text that
// reads back as the stored number (4 shows as "4.0"); text that is no number is flagged under the
// field and reported as invalid, never silently dropped.
class LivestockNumberInput : public QWidget {
    Q_OBJECT
public:
    LivestockNumberInput(const QString& label, std::optional<double> initial, bool whole,
                         std::function<void(std::optional<double>)> onChange, QWidget* parent = nullptr);
    QLineEdit* edit() const;
    bool isInvalid() const { return m_invalid; }

private:
    void read();

    OutlinedField* m_field;
    QLabel* m_problem;
    bool m_whole;
    bool m_invalid = false;
    std::function<void(std::optional<double>)> m_onChange;
};

// A score 1 to 5 or none: "—", "1" … "5", with an optional legend of the two ends.
class LivestockScaleInput : public QWidget {
    Q_OBJECT
public:
    LivestockScaleInput(const QString& label, std::optional<std::int64_t> value, const QString& low,
                        const QString& high, std::function<void(std::optional<std::int64_t>)> onChange,
                        QWidget* parent = nullptr);
    SegmentedButton* chips() const { return m_chips; }

private:
    SegmentedButton* m_chips;
};

// Yes, no or not recorded.
class LivestockYesNoInput : public QWidget {
    Q_OBJECT
public:
    LivestockYesNoInput(const QString& label, std::optional<bool> value,
                        std::function<void(std::optional<bool>)> onChange, QWidget* parent = nullptr);
    SegmentedButton* segments() const { return m_segments; }

private:
    SegmentedButton* m_segments;
};

// The breeding traits section of the edit form: the heading and one input per trait of the kind,
// bound to `traits` (which must outlive the section). The purpose is the form's own field.
class LivestockTraitsSection : public QWidget {
    Q_OBJECT
public:
    LivestockTraitsSection(LivestockKind kind, LivestockBreedingTraits* traits, QWidget* parent = nullptr);

    // The colours and coat types used on any animal, offered after the usual ones.
    void setUsedValues(const QStringList& colors, const QStringList& coatTypes);
    // Whether a number field holds text that is not a number.
    bool hasInvalidNumber() const;

private:
    void build();

    LivestockKind m_kind;
    LivestockBreedingTraits* m_traits;
    QStringList m_colors;
    QStringList m_coatTypes;
    QWidget* m_body = nullptr;
};

} // namespace vd
