/*
 * Reads and changes compost bins and their events, keeping the bin's status, its event log, its
 * reminders and its tombstones in step. Changes are checked against the inherited rules inside the
 * same transaction that writes them, so the status tested is the one being changed. Refusals are
 * thrown, which abandons the transaction.
 */
#include "data/services/compost/compost_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/compost/public/compost_cadence.h"
#include "data/services/tasks/chore_log_mutator.h"
#include "data/services/tasks/reminder_auto_complete.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace vd {

namespace {

// The text order of the stored names: active, archived, curing, finished.
QString compostStatusKey(CompostStatus status) {
    return enumName(status);
}

} // namespace

// An empty id source means newUuid; passing another lets the caller decide the ids.
CompostService::CompostService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

std::vector<CompostBin> CompostService::bins() {
    auto rows = m_db.compostBins().select();
    // Sorting is done here on the status name and then the start; bins equal in both keep the
    // order they were read in.
    std::stable_sort(rows.begin(), rows.end(), [](const CompostBin& a, const CompostBin& b) {
        const QString ka = compostStatusKey(a.status), kb = compostStatusKey(b.status);
        if (ka != kb)
            return ka < kb;
        return a.startedAt < b.startedAt;
    });
    return rows;
}

// Events logged at the same moment are ordered by rowid, so the one inserted later comes first.
std::vector<CompostEvent> CompostService::events(const QString& binId) {
    return m_db.compostEvents().select(QStringLiteral("bin_id = ?"), {binId},
                                       QStringLiteral("occurred_at DESC, rowid DESC"));
}

QString CompostService::addBin(const NewCompostBin& bin) {
    // Name and start are checked before the transaction opens, so bad input costs no database
    // work.
    const QString name = bin.name.trimmed();
    if (name.isEmpty())
        throw InvalidDataException(QStringLiteral("A bin needs a name."));
    if (!bin.startedAt.isValid())
        throw InvalidDataException(QStringLiteral("A bin needs the day it was started."));
    const QString id = m_newId();
    m_db.transaction([&] {
        const auto profile = UserProfileRepository(m_db).loadProfile();
        if (!profile)
            throw StateError(QStringLiteral("There is no profile to keep the bin under."));
        const std::optional<QString> notes = bin.notes ? std::optional(bin.notes->trimmed()) : std::nullopt;
        CompostBinsCompanion row{.id = id,
                                 .userProfileId = profile->id,
                                 .name = name,
                                 .method = bin.method,
                                 .startedAt = bin.startedAt};
        // Notes that are blank after trimming are left unset instead of being stored as empty
        // text.
        if (notes && !notes->isEmpty())
            row.notes = *notes;
        // The place it is kept at: the reminders of the active place find it.
        if (const auto place = ActivePropertyRepository(m_db).resolveReadOnly())
            row.propertyId = *place;
        m_db.compostBins().insert(row);
    });
    return id;
}

CompostBin CompostService::binOrThrow(const QString& binId) {
    const auto bin = m_db.compostBins().selectOne(QStringLiteral("id = ?"), {binId});
    if (!bin)
        throw StateError(QStringLiteral("This bin is no longer there."));
    return *bin;
}

// A given temperature is checked for any kind of work, though it is stored only with a temperature
// check.
QString CompostService::log(const QString& binId, CompostQuickLog work, std::optional<double> tempF) {
    if (tempF && !isAcceptedTempF(*tempF))
        throw InvalidDataException(QStringLiteral("A pile's temperature lies between -40 and 200 °F."));
    QString id;
    m_db.transaction([&] {
        const CompostBin bin = binOrThrow(binId);
        // Uses the same list that the rules offer for the bin, so finished and archived bins
        // refuse all work, and a curing bin refuses browns and greens.
        const auto offered = quickLogsFor(bin.method, bin.status);
        if (std::find(offered.begin(), offered.end(), work) == offered.end())
            throw StateError(QStringLiteral("This bin does not take that work now."));
        const CompostEventType type = eventOf(work);
        id = ChoreLogMutator(m_db, m_newId)
                 .logCompost(binId, type, work == CompostQuickLog::temperatureCheck ? tempF : std::nullopt);
        ReminderAutoComplete::markCompostWorkLogged(m_db, binId, type);
    });
    return id;
}

// Treats the three kinds of recurring work as logged so that their reminders close, without
// writing an event for them.
void CompostService::closeOpenReminders(const QString& binId) {
    for (const auto type :
         {CompostEventType::turned, CompostEventType::watered, CompostEventType::temperatureCheck})
        ReminderAutoComplete::markCompostWorkLogged(m_db, binId, type);
}

void CompostService::choose(const QString& binId, CompostMenuChoice choice) {
    if (choice == CompostMenuChoice::remove) {
        // Removal has its own transaction and rules. Its result is not passed on, so removing a
        // bin that is already gone passes quietly, while the other choices throw.
        deleteBin(binId);
        return;
    }
    m_db.transaction([&] {
        const CompostBin bin = binOrThrow(binId);
        const auto next = statusAfter(bin.status, choice);
        if (!next)
            throw StateError(QStringLiteral("This bin cannot move that way now."));
        // One reading of the clock serves both the event and the bin, so their times agree
        // exactly.
        const QDateTime now = Clock::now();
        // Archiving changes the status without leaving an event in the log.
        if (choice != CompostMenuChoice::archive)
            m_db.compostEvents().insert(CompostEventsCompanion{
                .id = m_newId(),
                .binId = binId,
                .type = choice == CompostMenuChoice::startCuring ? CompostEventType::startedCuring
                                                                 : CompostEventType::finished,
                .occurredAt = now});
        m_db.compostBins().update(CompostBinsCompanion{.status = *next, .updatedAt = now},
                                  QStringLiteral("id = ?"), {binId});
        // No reminder asks for work on a bin that is done: Tasks would log on it.
        if (*next == CompostStatus::finished || *next == CompostStatus::archived)
            closeOpenReminders(binId);
    });
}

// Reminders and events go before the bin, because both are found through its id. All of it is one
// transaction, so a failure part way leaves the bin and its events in place.
bool CompostService::deleteBin(const QString& binId) {
    return m_db.transaction([&] {
        if (!m_db.compostBins().selectOne(QStringLiteral("id = ?"), {binId}))
            return false;
        closeOpenReminders(binId);
        TombstoneRepository tombstones(m_db);
        // Each event has its own tombstone with its row, so a third device does not bring it back.
        for (const CompostEvent& event : events(binId))
            tombstones.deleteAndRecord(QStringLiteral("compost_events"), event.id);
        return tombstones.deleteAndRecord(QStringLiteral("compost_bins"), binId);
    });
}

} // namespace vd
