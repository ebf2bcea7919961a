<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="en">
<context>
    <name></name>
    <message id="finder.instrument">
        <source>the instrument answered</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="finder.otherDevice">
        <source>another device answered (status 129)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="finder.invalidReply">
        <source>something answered, but not with a valid reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="finder.silent">
        <source>silent</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="finder.cannotOpen">
        <source>cannot be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="errorBit.0">
        <source>Invalid settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="errorBit.1">
        <source>Invalid counted values</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="errorBit.2">
        <source>8.2 V NAMUR power error</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="errorBit.3">
        <source>MODBUS module error</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="errorBit.4">
        <source>Not MODBUS module</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="errorBit.5">
        <source>NAMUR input error</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="errorBit.6">
        <source>Counter &gt; 4 billions</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="errorBit.7">
        <source>Time &gt; max. enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="op.noReply">
        <source>The TRAVON77 have not responded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="op.wrongDeviceTail">
        <source> This is not a TRAVON77.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="op.writeRefused">
        <source>Parameters error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="op.writeNotStored">
        <source>EEPROM error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="op.writeDone">
        <source>Ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="check.unchecked">
        <source>Unchecked</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="check.unselected">
        <source>Unselected</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="check.baudRateName">
        <source>Baud rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="check.missingNumber">
        <source>Missing or invalid number</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="check.belowLowerLimit">
        <source>The value min. limit is </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="check.aboveUpperLimit">
        <source>The value max. limit is </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="source.prefix">
        <source>Data source at startup: </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="source.settingsLost">
        <source>The settings failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="source.pulsePageLost">
        <source>The settings failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="source.eepromFailed">
        <source>EEPROM error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.unknown">
        <source>reason unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.permission">
        <source>permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.inUse">
        <source>in use by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.notFound">
        <source>no such file or folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.noSpace">
        <source>no space left</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.quota">
        <source>the user&apos;s disk quota is used up</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.readOnly">
        <source>read-only file system</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.tooManyFiles">
        <source>too many open files</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.tooBig">
        <source>the file is too big</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.inputOutput">
        <source>input/output error</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.lost">
        <source>the port has gone from the system</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.notSerialPort">
        <source>not a serial port</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.locked">
        <source>held by another program&apos;s lock file</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.lockDenied">
        <source>no permission to create the lock file</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.lockFailed">
        <source>the lock file cannot be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.partialWrite">
        <source>not all data was written; is the medium full?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.damaged">
        <source>the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.network.badName">
        <source>not a network port name; write tcp://HOST:PORT or rfc2217://HOST:PORT</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.network.hostNotFound">
        <source>the host name does not resolve to an address</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.network.timedOut">
        <source>the device server did not answer in time: the host is unreachable or slow</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.network.unreachable">
        <source>the host cannot be reached over the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.network.refused">
        <source>the connection was refused: nothing listens on that port, or the device server&apos;s port is in use by another client</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.network.closedByServer">
        <source>the device server closed the connection; its port may be in use by another client</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.network.closed">
        <source>the device server closed the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.network.optionRefused">
        <source>the device server does not take up the COM port control option (RFC 2217): set its port to telnet with RFC 2217, or use tcp://</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.network.speedRefused">
        <source>the device server does not set its line to 19200 baud: set its port to 19200 baud, or let the client set the speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.network.cancelled">
        <source>connecting was cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.network.broken">
        <source>the network connection to the device server broke off</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="reason.other">
        <source>system error</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="file.tooLargeForSettings">
        <source>it is larger than 1 MB, more than any settings file</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="file.ownHistory">
        <source>it is the program&apos;s history, which no output may replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="file.ownIni">
        <source>it is the program&apos;s INI file, which no output may replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="file.ownInput">
        <source>it is also an input of this command and would be replaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="server.tableRefused">
        <source>the server&apos;s tables are not the shared history&apos;s: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="server.columnMissing">
        <source>its table %1 has no column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="server.columnType">
        <source>its table %1 has the column %2 of type %3, where the history needs %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="server.lockHeld">
        <source>another session has held the shared history&apos;s lock for more than %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="server.tooSlow">
        <source>the server has not finished within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="server.noAnswer">
        <source>the server has not answered within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="server.waiting">
        <source>%1 entries of the history are still waiting to be sent to the shared server; they go out with the next commands.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="server.unprotected">
        <source>The shared history&apos;s table takes changes and deletions from the role the program uses: whoever holds that role can change or remove entries on the server, and no check can show it. The README says how a team makes the table append-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="historyServer.notSent">
        <source>The history could not be sent to the shared server: %1. The entries are kept here and go out the next time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="historyServer.heldBack">
        <source>%1 entries of the history hold a NUL character, which the server cannot store: they are kept here only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="historyServer.unusable">
        <source>The shared history server cannot be used: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="historyServer.unreadable">
        <source>The shared history cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="historyServer.noServer">
        <source>No shared history server is named: give one as Server= in section [History] of the program INI file or as $TRAVON77_HISTORY_SERVER</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="historyServer.serverSaid">
        <source>the server says: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="historyServer.noDriver">
        <source>Qt&apos;s PostgreSQL driver is not installed (package libqt6sql6-psql)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="historyServer.password">
        <source>the server&apos;s address holds a password, which the program does not take; give it in ~/.pgpass, $PGPASSFILE or a service file</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="historyServer.semicolon">
        <source>the server&apos;s address holds a &quot;;&quot;, which the database driver cannot pass on</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="historyServer.badAddress">
        <source>the server&apos;s address is not a connection string that libpq can read</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="historyServer.noConnection">
        <source>no connection to the server could be made (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.notKept">
        <source>The history could not be kept: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.isLink">
        <source>the history file is a link, which is not followed</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.foreignFile">
        <source>the history file belongs to another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.foreignFolder">
        <source>the history folder belongs to another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.notDatabase">
        <source>the history file cannot be used (%1); it is left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.busy">
        <source>another program holds the history file</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.noFolder">
        <source>the folder %1 cannot be made: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.verified">
        <source>The history is intact: %1 entries checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.verifyFailed">
        <source>The history has been changed: entry %1 (%2) does not fit: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.badHash">
        <source>its content does not match its hash</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.badLink">
        <source>it does not name the entry before it</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.badSequence">
        <source>entries are missing before it</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.missingTail">
        <source>entries after %1 are missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.missingHead">
        <source>the chain&apos;s recorded end (its head row) is missing, so entries cut off the end cannot be told; the entries themselves fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.missingTable">
        <source>the table %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.frozen">
        <source>the history file or its folder is read-only, left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.unreadable">
        <source>The history cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.readSettings">
        <source>Read settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.readFactoryDefaults">
        <source>Read factory defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.writeSettings">
        <source>Write settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.readPulses">
        <source>Pulse readout</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.clearErrors">
        <source>Clear latched errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.writeCounters">
        <source>Write counters</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.firstInit">
        <source>First initialisation</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.compareSettings">
        <source>Read settings for comparison</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.watchStart">
        <source>Continuous refresh started</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.watchEnd">
        <source>Continuous refresh ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.report">
        <source>Report made</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operation.linkCheck">
        <source>Link check</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.outcome.done">
        <source>done</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.outcome.status">
        <source>the instrument&apos;s status</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.outcome.noReply">
        <source>no reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.outcome.wrongDevice">
        <source>wrong device</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.outcome.writeRefused">
        <source>write refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.outcome.writeNotStored">
        <source>write not stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.outcome.cancelled">
        <source>cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.outcome.portLost">
        <source>port lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.timeColumn">
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.siteColumn">
        <source>Site</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.technicianColumn">
        <source>Technician</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.adapterColumn">
        <source>Adapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.operationColumn">
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.outcomeColumn">
        <source>Outcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.changesColumn">
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.noChanges">
        <source>no change against the settings read before</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.notReadBefore">
        <source>no settings were read before this write</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.countersWritten">
        <source>counters written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.statusOutcome">
        <source>status %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="history.namedLater">
        <source>%1 (named later)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.title">
        <source>Commissioning report</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.notFromInstrument">
        <source>Not read from an instrument: the settings below are the program&apos;s settings page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.readingTime">
        <source>Readings taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.program">
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.programLine">
        <source>%1 %2, profile %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.where">
        <source>Site</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.site">
        <source>Site or tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.technician">
        <source>Technician</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.note">
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.link">
        <source>Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.port">
        <source>Serial port</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.description">
        <source>Adapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.manufacturer">
        <source>Maker</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.serialNumber">
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.byId">
        <source>By-id name</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.virtualPort">
        <source>virtual port (pseudo-terminal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.simulatedPort">
        <source>simulated instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.settings">
        <source>Settings read from the instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.pageSettings">
        <source>Settings page of the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.input">
        <source>Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.modbus">
        <source>MODBUS RS-485</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.dataSource">
        <source>Data source at startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.readout">
        <source>Pulse readout</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.counter">
        <source>Counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.intervalMs">
        <source>Interval [ms]</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.intervalRpm">
        <source>Interval [RPM]</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.pulse">
        <source>Pulse</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.open">
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.shortCircuit">
        <source>Shorted</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.timeOut">
        <source>&gt; max. time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.overflow">
        <source>+ 4 billions</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.generalErrors">
        <source>Error states</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.currentErrors">
        <source>Current error states</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.latchedErrors">
        <source>Error states until cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.active">
        <source>active</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.inactive">
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.reference">
        <source>Compared with the settings file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.identical">
        <source>identical</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.differences">
        <source>%1 difference(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.field">
        <source>Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.fileColumn">
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.instrumentColumn">
        <source>Instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.pageColumn">
        <source>Settings page</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.signature">
        <source>Signature</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.date">
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.identity">
        <source>Report identity</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.identityFooter">
        <source>Report %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.pageOf">
        <source>page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.endOfReport">
        <source>End of report %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.asFound">
        <source>As found</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.foundSettings">
        <source>Settings as found, read %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.foundReadout">
        <source>Pulse readout as found, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.noSettingsBeforeChange">
        <source>No settings were read before the first change (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.noReadoutBeforeChange">
        <source>No pulse readout was taken before the first change (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.noSettingsRead">
        <source>No settings were read during this visit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.noReadoutRead">
        <source>No pulse readout was taken during this visit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.asLeft">
        <source>As left</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.asLeftText">
        <source>The settings and the pulse readout above, read when this report was made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.leftAsFound">
        <source>The settings are as they were found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.leftDiffers">
        <source>%1 field(s) differ from the settings as found:</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.foundColumn">
        <source>As found</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.leftColumn">
        <source>As left</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.changes">
        <source>Changes during this visit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.visitBegan">
        <source>The visit began %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.noChanges">
        <source>Nothing was written to the instrument during this visit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.changeTime">
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.changeOperation">
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.changeOutcome">
        <source>Outcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.changeDetails">
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.visitUnreadable">
        <source>The history of this visit cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.chainEnd">
        <source>History up to this report</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="report.chainEndValue">
        <source>entry %1, hash %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="verify.chainEnd">
        <source>The chain ends at entry %1, hash %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="verify.againstHeld">
        <source>The history still holds everything up to the report: its entry %1 has the hash the report names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="verify.againstShort">
        <source>The history no longer holds what the report names: it ends at entry %1, before the report&apos;s entry %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="verify.againstChanged">
        <source>The history no longer holds what the report names: its entry %1 has another hash than the report&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="verify.limits">
        <source>This shows that no entry was changed, removed or put in another order on its own. It cannot show the newest entries cut off together with the chain&apos;s end, or a history written again whole: whoever can write the file can do both. Whether everything up to a report is still there shows against it: history --verify --against REPORT.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="verify.serverDiffers">
        <source>The shared history&apos;s entry %1 (number %2 on the server) differs from the copy kept here: the server no longer holds it as it was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="verify.serverMissing">
        <source>%1 entries sent from here are missing from the shared history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="verify.serverCompared">
        <source>Compared with the copies kept here: %1 entries, all as they were sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="verify.againstAlone">
        <source>--against goes with --verify, over the history kept here (not with --server)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="verify.againstUnreadable">
        <source>%1 names no chain end: give a report&apos;s PDF, or the entry and hash it prints as NUMBER:HASH</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.verdicts.0">
        <source>accepted</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.verdicts.1">
        <source>status 129: not a KX7700</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.verdicts.2">
        <source>bad CRC</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.verdicts.3">
        <source>wrong length or address</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.verdicts.4">
        <source>echo of our own request</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.verdicts.5">
        <source>garbage only</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.verdicts.6">
        <source>timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.verdicts.7">
        <source>abandoned</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.echoThen">
        <source>echo of our own request, then %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.command.readSettings">
        <source>read settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.command.readFactoryDefaults">
        <source>read factory defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.command.writeSettings">
        <source>write settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.command.readPulses">
        <source>read pulses</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.command.clearErrors">
        <source>clear latched errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.command.writeCounters">
        <source>write counters</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.command.firstInit">
        <source>first initialisation</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.otherCommand">
        <source>unknown request</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.meaning">
        <source>%1 (%2), %3 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.nothing">
        <source>nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.receivedBytes">
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.incomplete">
        <source>%1 of %2 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.replyInside">
        <source>a good reply at byte %1, %2 bytes after it</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.milliseconds">
        <source>%1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.columns.0">
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.columns.1">
        <source>Try</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.columns.2">
        <source>Request</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.columns.3">
        <source>Meaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.columns.4">
        <source>Verdict</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.columns.5">
        <source>Reply time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.columns.6">
        <source>Reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.transactions">
        <source>Transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.tries">
        <source>Tries</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.timeOuts">
        <source>Time-outs</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.badReplies">
        <source>Bad replies</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.echoes">
        <source>Tries with an echo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.status129">
        <source>Status 129</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.meanReply">
        <source>Mean reply time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.longestReply">
        <source>Longest reply time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="linkMonitor.sincePortOpened">
        <source>Since the port was opened</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
