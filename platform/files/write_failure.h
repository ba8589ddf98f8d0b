#pragma once
// Why a write into a file failed, in a user's terms, and a process set up so
// that a write past its file-size limit fails as a write (and is reported)
// instead of ending the process.

#include <string>

namespace platform::files {

// The reason a failed write gives ("the disk is full", ...) for the system's
// error number; empty when it has nothing more useful to say.
std::string WriteFailureReason(int AError);

// From now on a write past the file-size limit the user set (ulimit -f) fails
// with EFBIG, as one past a file system's own limit does, where the kernel's
// default for SIGXFSZ would end the process with nothing said and the file's
// header not brought up to its data. A program's first steps.
void FailWritesPastFileSizeLimit();

} // namespace platform::files
