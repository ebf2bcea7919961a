/*
 * Answers two questions about a command with plain switches: how many data bytes its whole reply
 * holds, and whether it writes to the instrument. Reply::Decode measures received data against
 * that length.
 */
#include "Command.h"

#include "InstrumentSettings.h"
#include "PulseReadout.h"

namespace Protocol {

qint32 ReplyLength(Command command)
{
    switch (command) {
    case Command::ReadSettings:
        return 1 + InstrumentSettings::Size + 1; // status, block, start-up data source
    case Command::ReadFactoryDefaults:
        return 1 + InstrumentSettings::Size; // status, block
    case Command::ReadPulses:
    case Command::ClearLatchedErrors:
    case Command::WriteCounters:
        return PulseReadout::Length; // status and the pulse readout
    case Command::WriteSettings:
    case Command::FirstInitialisation:
        return 1; // the status alone
    }
    // Reached by a code outside the enumeration, which Request::OfText can produce from text; one
    // status byte then counts as the whole reply.
    return 1;
}

bool ChangesInstrument(Command command)
{
    switch (command) {
    case Command::WriteSettings:
    case Command::ClearLatchedErrors:
    case Command::WriteCounters:
    case Command::FirstInitialisation:
        return true;
    case Command::ReadSettings:
    case Command::ReadFactoryDefaults:
    case Command::ReadPulses:
        return false;
    }
    return false;
}

} // namespace Protocol
