#include "data/services/startup/public/startup_error.h"

#include "data/errors.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/redact_secrets.h"

namespace vd {

namespace {
// SQLite's primary result codes for a file that another connection holds.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

bool isLockError(int code) {
    const int primary = code & 0xff;
    return primary == kSqliteBusy || primary == kSqliteLocked;
}
} // namespace

StartupError StartupError::from(std::exception_ptr error) {
    StartupError out;
    out.detail = redactSecrets(exceptionText(error));
    out.failure = failureOf(error);
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const AnotherWindowOpenError&) {
        out.kind = Kind::anotherWindow;
    } catch (const NewerFileError& e) {
        out.kind = Kind::newerVersion;
        out.path = e.path();
    } catch (const DamagedFileError& e) {
        out.kind = Kind::damaged;
        out.path = e.path();
        out.detail = redactSecrets(e.detail());
    } catch (const SqliteError& e) {
        // The database's own words, without the error's class and code.
        out.detail = redactSecrets(e.message());
        out.path = e.path();
        if (isLockError(e.code()))
            out.kind = Kind::locked;
    } catch (...) {
        // A façade's failure thrown on through a provider: its database error, as above.
        if (out.failure.sqliteCode != 0) {
            out.detail = redactSecrets(out.failure.message);
            out.path = out.failure.path;
            if (isLockError(out.failure.sqliteCode))
                out.kind = Kind::locked;
        }
    }
    return out;
}

} // namespace vd
