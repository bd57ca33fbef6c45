#pragma once

#include "data/api/failure.h"

#include <QString>
#include <exception>
#include <stdexcept>

namespace vd {

// Start-up stopped before opening the database because another window of this program already
// has it open (and did not take over this start).
class AnotherWindowOpenError : public std::runtime_error {
public:
    AnotherWindowOpenError()
        : std::runtime_error("Verdamira is already open in another window") {}
};

// Why the database could not be opened, as the error page explains it.
struct StartupError {
    enum class Kind {
        failed,        // any other failure: the error's text is shown
        locked,        // another program holds a lock on the file
        anotherWindow, // this program is already open in another window
        newerVersion,  // the file was made by a newer build; nothing was written
        damaged,       // the file failed its check at open; nothing was written
    };
    Kind kind = Kind::failed;
    QString detail; // the error's text, secrets scrubbed
    QString path;   // the file, for the kinds that name it
    // The failure it was, so the page can name it as every failed write does (a full disk, a
    // folder that cannot be written); not compared.
    Failure failure;

    // Whether pressing Retry can end differently without the user doing something first.
    bool canRetry() const { return kind != Kind::newerVersion && kind != Kind::damaged; }

    static StartupError from(std::exception_ptr error);
    bool operator==(const StartupError& other) const {
        return kind == other.kind && detail == other.detail && path == other.path;
    }
};

} // namespace vd
