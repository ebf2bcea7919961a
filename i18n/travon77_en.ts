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
