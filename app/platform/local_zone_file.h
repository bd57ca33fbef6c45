#pragma once

namespace vd {

// The machine's zone as the C library reads it. With TZ unset, every local-time conversion (each
// date a list reads back) makes the C library look at /etc/localtime again, a file-status call
// each time; naming that same file in TZ makes it read the file once. The zone stays the
// machine's, and Qt takes ":/etc/localtime" for the system zone; a zone changed while the program
// runs shows from its next start.
class LocalZoneFile {
public:
    // Does nothing where TZ is set (a zone the user or a test chose) or there is no such file.
    // Call before other threads start: it changes the environment.
    static void pin();
};

} // namespace vd
