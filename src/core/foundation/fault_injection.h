#pragma once
// Injected file faults for the crash tests. VARDELIN_FAULT in the environment
// names one file operation by its place in the process's sequence of writes,
// truncates, renames, fsyncs and removals:
//   kill:N        the process stops abruptly (SIGKILL) right after the N-th
//   fail:N:ENOSPC the N-th fails with "no space left" (also EIO)
//   stop:N        the process stops (SIGSTOP) right after the N-th, until it
//                 is continued: a second copy can then be tried against it
// A last word names the kind of operation counted, the others then pass:
//   fail:5:ENOSPC:rename  the 5th rename fails
// Without the variable every call is a no-op.

namespace vardelin {

enum class FileOp { write, truncate, rename, sync, remove };

// Called before an operation: 0, or the errno it must fail with instead.
int faultBefore(FileOp op);
// Called after an operation that happened: stops the process when due.
void faultAfter(FileOp op);

} // namespace vardelin
