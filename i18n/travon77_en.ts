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
</context>
</TS>
