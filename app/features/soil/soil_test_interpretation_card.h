#pragma once

#include "data/helpers/units.h"
#include "data/services/soil/public/soil_api.h"
#include "data/services/soil/public/soil_test_interpreter.h"

#include <QFrame>
#include <memory>

namespace vd {

class SoilApi;

// "WHAT THIS MEANS": the stored test in plain words, with lime, fertiliser and secondary
// amendments per bed (the test's own place's soil plots, else standard beds). Takes no space when
// the test says nothing.
class SoilTestInterpretationCard : public QFrame {
    Q_OBJECT
public:
    SoilTestInterpretationCard(const SoilTest& test, std::shared_ptr<SoilApi> soil, UnitSystem units,
                               QWidget* parent = nullptr);

    // "• <bed>: ~1.2 cups (0.8 lb)", or in metric "• <bed>: ~0.4 kg".
    static QString bedLine(const BedConversion& bed, UnitSystem units);

private:
    void show(const SoilTest& test, const SoilTestInterpretation& reading, UnitSystem units);
};

} // namespace vd
