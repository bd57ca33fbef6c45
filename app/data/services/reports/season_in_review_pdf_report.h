#pragma once

#include "data/services/reports/public/season_in_review_data.h"

#include <QByteArray>
#include <QString>

namespace vd {

class AppLocalizations;

// One year's season in review as a PDF: a cover with the year's counts, then one page per
// domain that has a summary (garden, bees, flock, livestock) and the weather when it has a value.
// Amounts follow the data's unit system (kg, L, °C, mm for metric); dates, month names and
// direction the language of `texts`. The journal is on screen only.
class SeasonInReviewPdfReport {
public:
    static QByteArray build(const SeasonInReviewData& data, const AppLocalizations& texts);
    // "verdamira-season-review-2025", without ".pdf".
    static QString fileBaseName(int year);
};

} // namespace vd
