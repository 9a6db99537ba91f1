#pragma once

/// The exit codes of the quireline tool, the same for every command.
enum ExitCode {
    kExitSuccess = 0,      ///< the command did what it was asked
    kExitInputError = 1,   ///< an input cannot be read, is of an unknown kind or holds no document
    kExitUsageError = 2,   ///< unknown command or option, missing or extra arguments, a bad value
    kExitOutputError = 3,  ///< an output cannot be written, printing failed, no printer or display
    kExitPrintPending = 4, ///< the print server accepted the job but had not printed it when the tool stopped waiting
};
