#pragma once

#include "data/services/recommendation/public/recommendation_engine.h"

#include <QString>

namespace vd {

class AppLocalizations;

// Words what the recommenders say through a message table: the screens with the table in use,
// the assistant with the English one, so both read the same sentences.
class RecTexts {
public:
    static QString text(const AppLocalizations& t, const RecText& text);
    // A chip: the label, after "≈ " for an estimate.
    static QString chip(const AppLocalizations& t, const RecSignal& signal);
};

} // namespace vd
