#pragma once

#include <QString>
#include <exception>

namespace vd {

// What QtConcurrent wrapped: the exception the worker threw (the error itself otherwise).
std::exception_ptr unwrappedFailure(std::exception_ptr error);

// The reason a failed write gives inside a sentence the user reads ("Couldn't save … (disk
// full)"): a database error's own message without its class and code, else the error's text.
QString failureReason(std::exception_ptr error);

} // namespace vd
