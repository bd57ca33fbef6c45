#pragma once

#include <QString>
#include <optional>

namespace vd {

// The irrigation unit a fertigation setup feeds, stored in `fertigation_setups.attached_unit_key`
// as a kind, a colon and an id ("irrigationZone:<id>", "planting:<id>", "property:<id>",
// "zone:<id>"). A text of any other form names no unit.
class FertigationUnitKey {
public:
    enum class Kind { irrigationZone, planting, property, zone };

    FertigationUnitKey(Kind kind, QString id)
        : m_kind(kind)
        , m_id(std::move(id)) {}

    static FertigationUnitKey forIrrigationZone(const QString& id) { return {Kind::irrigationZone, id}; }
    static FertigationUnitKey forPlanting(const QString& id) { return {Kind::planting, id}; }

    // None for an unknown kind, a missing colon or an empty id; kinds match case-sensitively.
    static std::optional<FertigationUnitKey> parse(const QString& text);

    Kind kind() const { return m_kind; }
    const QString& id() const { return m_id; }
    QString toString() const;

    bool operator==(const FertigationUnitKey&) const = default;

private:
    Kind m_kind;
    QString m_id;
};

} // namespace vd
