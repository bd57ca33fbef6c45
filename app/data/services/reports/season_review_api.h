#pragma once

#include "data/api/result.h"
#include "data/services/reports/season_in_review_data.h"

#include <QFuture>
#include <QString>
#include <memory>

namespace vd {

class GardenDatabase;

// The season in review: one calendar year of every location, and its PDF.
class SeasonReviewApi {
public:
    explicit SeasonReviewApi(std::shared_ptr<GardenDatabase> db);

    // Read once, in one transaction on the data thread; later writes show when it is asked again.
    QFuture<Result<SeasonInReviewData>> build(int year) const;

    // Builds the PDF on a worker of its own (it reads nothing) in the language named and writes
    // it as an owner-only report file; answers its path.
    QFuture<Result<QString>> writePdf(SeasonInReviewData data, QString localeName) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
