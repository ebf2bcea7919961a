#pragma once

/// The exit codes of travon77-cli; scripts depend on them.
namespace ExitCode {
constexpr int Done = 0; ///< done
constexpr int Differs = 1; ///< diff found differences, or the read-back after a write differs
constexpr int SeveralFound = 1; ///< find: the instrument answered on several ports
constexpr int LinkWarning = 1; ///< linkcheck: the line works but something is wrong with it
constexpr int Usage = 2; ///< the command line is wrong
constexpr int InvalidInput = 3; ///< a file or value that cannot be used; nothing was sent
constexpr int PortUnusable = 4; ///< no port chosen, or the port cannot be opened or was lost
constexpr int NoReply = 5; ///< no valid reply after all tries
constexpr int WrongDevice = 6; ///< the answer came from another kind of device (status 129)
constexpr int WriteRefused = 7; ///< the instrument refused or could not store the write
/// history --verify: an entry does not fit the chain, or the history cannot be read
constexpr int HistoryChanged = 8;
constexpr int Interrupted = 130; ///< stopped by SIGINT or SIGTERM (128 + SIGINT)
constexpr int OutputGone = 141; ///< standard output's reader went away (128 + SIGPIPE)
} // namespace ExitCode
