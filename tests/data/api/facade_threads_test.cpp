// Every statement a façade call runs reaches the file on the data thread, whether the call runs
// there (onData) or on a worker that waits on an outside service (onWorker).
#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/reminders/public/reminders_api.h"
#include "data/services/settings/public/settings_api.h"
#include "support/fake_climate_archive.h"
#include "support/statement_threads.h"
#include "support/temp_database.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace vd {
namespace {

struct FaceCall {
    const char* name;
    // Runs the call over the file and says whether it answered.
    std::function<bool(std::shared_ptr<GardenDatabase>)> call;
};

void PrintTo(const FaceCall& call, std::ostream* out) {
    *out << call.name;
}

template <class T> bool answered(QFuture<Result<T>> future) {
    future.waitForFinished();
    const Result<T> answer = future.result();
    EXPECT_TRUE(answer.ok()) << (answer.ok() ? "" : answer.failure().message.toStdString());
    return answer.ok();
}

class FacadeThreadsTest : public ::testing::TestWithParam<FaceCall> {
protected:
    void SetUp() override {
        m_db->execute(QStringLiteral("INSERT INTO user_profile (id, kind) VALUES ('u1', 'garden')"));
        m_db->execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status, kind, "
                                     "latitude, longitude) "
                                     "VALUES ('home', 'u1', 'Home', 'active', 'garden', 44.5, -73.2)"));
        ActivePropertyRepository(*m_db).store(QStringLiteral("home"));
        m_archive.add(44.5, -73.2, synthetic::kHotFrostFree);
    }

    test::TempDatabase m_temp;
    std::shared_ptr<GardenDatabase> m_db = std::shared_ptr<GardenDatabase>(m_temp.another());
    test::FakeClimateArchive m_archive;
};

TEST_P(FacadeThreadsTest, EveryStatementOfTheCallRunsOnTheDataThread) {
    const test::StatementThreads statements(*m_db);
    ASSERT_TRUE(GetParam().call(m_db));
    EXPECT_TRUE(statements.elsewhere().isEmpty()) << statements.elsewhere().join(u'\n').toStdString();
    EXPECT_GT(statements.onDataThread(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FacadeThreadsTest,
    ::testing::Values(
        // A write, the climate archive asked on a worker, and the new season window written.
        FaceCall{"GrowingCalendar",
                 [](std::shared_ptr<GardenDatabase> db) {
                     QFuture<Result<CalendarWrite>> write =
                         SettingsApi(db).setGrowingCalendar(SeasonModel::heatBased, 44.5, -73.2);
                     if (!answered(write))
                         return false;
                     EXPECT_EQ(write.result().value().window, CalendarWrite::Window::recomputed);
                     return true;
                 }},
        FaceCall{"RainfedShortfalls",
                 [](std::shared_ptr<GardenDatabase> db) {
                     return answered(RemindersApi(db).rainfedShortfalls());
                 }}),
    [](const ::testing::TestParamInfo<FaceCall>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vd
