<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU" sourcelanguage="en">
<context>
    <name></name>
    <message id="finder.instrument">
        <source>the instrument answered</source>
        <translation>a készülék válaszolt</translation>
    </message>
    <message id="finder.otherDevice">
        <source>another device answered (status 129)</source>
        <translation>másik készülék válaszolt (129-es állapotkód: nem KX7700)</translation>
    </message>
    <message id="finder.invalidReply">
        <source>something answered, but not with a valid reply</source>
        <translation>érvénytelen válasz érkezett</translation>
    </message>
    <message id="finder.silent">
        <source>silent</source>
        <translation>nem válaszolt</translation>
    </message>
    <message id="finder.cannotOpen">
        <source>cannot be opened: %1</source>
        <translation>nem nyitható meg: %1</translation>
    </message>
    <message id="errorBit.0">
        <source>Invalid settings</source>
        <translation>A beállítások megsérültek</translation>
    </message>
    <message id="errorBit.1">
        <source>Invalid counted values</source>
        <translation>A mért adatok elvesztek</translation>
    </message>
    <message id="errorBit.2">
        <source>8.2 V NAMUR power error</source>
        <translation>8,2 V tápfeszültség hiba</translation>
    </message>
    <message id="errorBit.3">
        <source>MODBUS module error</source>
        <translation>A modul hiányzik v. hibás</translation>
    </message>
    <message id="errorBit.4">
        <source>Not MODBUS module</source>
        <translation>Inkompatibilis modul</translation>
    </message>
    <message id="errorBit.5">
        <source>NAMUR input error</source>
        <translation>NAMUR bemeneti hiba</translation>
    </message>
    <message id="errorBit.6">
        <source>Counter &gt; 4 billions</source>
        <translation>Számláló &gt; 4 milliárd</translation>
    </message>
    <message id="errorBit.7">
        <source>Time &gt; max. enabled</source>
        <translation>Idő &gt; maximális megengedett</translation>
    </message>
    <message id="op.noReply">
        <source>The TRAVON77 have not responded.</source>
        <translation>A TRAVON77 nem válaszolt.</translation>
    </message>
    <message id="op.wrongDeviceTail">
        <source> This is not a TRAVON77.</source>
        <translation> című periféria nem TRAVON77.</translation>
    </message>
    <message id="op.writeRefused">
        <source>Parameters error.</source>
        <translation>Egy vagy több paraméter hibás értékű.</translation>
    </message>
    <message id="op.writeNotStored">
        <source>EEPROM error.</source>
        <translation>A KX7700 EEPROM égetés sikertelen.</translation>
    </message>
    <message id="op.writeDone">
        <source>Ready.</source>
        <translation>A letöltés sikeresen befejeződött.</translation>
    </message>
    <message id="check.unchecked">
        <source>Unchecked</source>
        <translation>Nincs bejelölt</translation>
    </message>
    <message id="check.unselected">
        <source>Unselected</source>
        <translation>Nincs bejelölt</translation>
    </message>
    <message id="check.baudRateName">
        <source>Baud rate</source>
        <translation>Adatátviteli sebesség</translation>
    </message>
    <message id="check.missingNumber">
        <source>Missing or invalid number</source>
        <translation>Hiányzó vagy hibás szám</translation>
    </message>
    <message id="check.belowLowerLimit">
        <source>The value min. limit is </source>
        <translation>A számérték nem lehet kisebb,
<byte value="xd"/>mint </translation>
    </message>
    <message id="check.aboveUpperLimit">
        <source>The value max. limit is </source>
        <translation>A számérték nem lehet nagyobb,
<byte value="xd"/>mint </translation>
    </message>
    <message id="source.prefix">
        <source>Data source at startup: </source>
        <translation>Indításkori adatforrás: </translation>
    </message>
    <message id="source.settingsLost">
        <source>The settings failed.</source>
        <translation>A beállítások elvesztek!</translation>
    </message>
    <message id="source.pulsePageLost">
        <source>The settings failed.</source>
        <translation>A beállítások elvesztek!</translation>
    </message>
    <message id="source.eepromFailed">
        <source>EEPROM error.</source>
        <translation>EEPROM hiba!</translation>
    </message>
</context>
</TS>
