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
    <message id="reason.unknown">
        <source>reason unknown</source>
        <translation>ismeretlen ok</translation>
    </message>
    <message id="reason.permission">
        <source>permission denied</source>
        <translation>nincs jogosultság</translation>
    </message>
    <message id="reason.inUse">
        <source>in use by another program</source>
        <translation>foglalt, egy másik program használja</translation>
    </message>
    <message id="reason.notFound">
        <source>no such file or folder</source>
        <translation>nincs ilyen fájl vagy mappa</translation>
    </message>
    <message id="reason.noSpace">
        <source>no space left</source>
        <translation>nincs elég szabad hely</translation>
    </message>
    <message id="reason.quota">
        <source>the user&apos;s disk quota is used up</source>
        <translation>elfogyott a felhasználó lemezkvótája</translation>
    </message>
    <message id="reason.readOnly">
        <source>read-only file system</source>
        <translation>írásvédett fájlrendszer</translation>
    </message>
    <message id="reason.tooManyFiles">
        <source>too many open files</source>
        <translation>túl sok a megnyitott fájl</translation>
    </message>
    <message id="reason.tooBig">
        <source>the file is too big</source>
        <translation>túl nagy a fájl</translation>
    </message>
    <message id="reason.inputOutput">
        <source>input/output error</source>
        <translation>írási/olvasási hiba</translation>
    </message>
    <message id="reason.lost">
        <source>the port has gone from the system</source>
        <translation>a port eltűnt a rendszerből</translation>
    </message>
    <message id="reason.notSerialPort">
        <source>not a serial port</source>
        <translation>nem soros port</translation>
    </message>
    <message id="reason.locked">
        <source>held by another program&apos;s lock file</source>
        <translation>egy másik program zárolási fájlja foglalja</translation>
    </message>
    <message id="reason.lockDenied">
        <source>no permission to create the lock file</source>
        <translation>nincs jogosultság a zárolófájl létrehozásához</translation>
    </message>
    <message id="reason.lockFailed">
        <source>the lock file cannot be created</source>
        <translation>a zárolófájl nem hozható létre</translation>
    </message>
    <message id="reason.partialWrite">
        <source>not all data was written; is the medium full?</source>
        <translation>nem íródott ki minden adat; megtelt a háttértár?</translation>
    </message>
    <message id="reason.damaged">
        <source>the file is damaged</source>
        <translation>a fájl sérült</translation>
    </message>
    <message id="reason.network.badName">
        <source>not a network port name; write tcp://HOST:PORT or rfc2217://HOST:PORT</source>
        <translation>nem hálózati portnév; így írja: tcp://GÉP:PORT vagy rfc2217://GÉP:PORT</translation>
    </message>
    <message id="reason.network.hostNotFound">
        <source>the host name does not resolve to an address</source>
        <translation>a gép neve nem oldható fel hálózati címre</translation>
    </message>
    <message id="reason.network.timedOut">
        <source>the device server did not answer in time: the host is unreachable or slow</source>
        <translation>az eszközszerver nem válaszolt időben: a gép nem érhető el, vagy lassú</translation>
    </message>
    <message id="reason.network.unreachable">
        <source>the host cannot be reached over the network</source>
        <translation>a gép nem érhető el a hálózaton</translation>
    </message>
    <message id="reason.network.refused">
        <source>the connection was refused: nothing listens on that port, or the device server&apos;s port is in use by another client</source>
        <translation>a kapcsolatot elutasították: azon a porton semmi sem figyel, vagy az eszközszerver portját egy másik kliens használja</translation>
    </message>
    <message id="reason.network.closedByServer">
        <source>the device server closed the connection; its port may be in use by another client</source>
        <translation>az eszközszerver bontotta a kapcsolatot; lehet, hogy a portját egy másik kliens használja</translation>
    </message>
    <message id="reason.network.closed">
        <source>the device server closed the connection</source>
        <translation>az eszközszerver bontotta a kapcsolatot</translation>
    </message>
    <message id="reason.network.optionRefused">
        <source>the device server does not take up the COM port control option (RFC 2217): set its port to telnet with RFC 2217, or use tcp://</source>
        <translation>az eszközszerver nem vállalja a COM-port-vezérlést (RFC 2217): állítsa a portját telnet RFC 2217 módra, vagy használja a tcp:// alakot</translation>
    </message>
    <message id="reason.network.cancelled">
        <source>connecting was cancelled</source>
        <translation>a kapcsolódás megszakítva</translation>
    </message>
    <message id="reason.network.broken">
        <source>the network connection to the device server broke off</source>
        <translation>megszakadt a hálózati kapcsolat az eszközszerverrel</translation>
    </message>
    <message id="reason.other">
        <source>system error</source>
        <translation>rendszerhiba</translation>
    </message>
    <message id="file.tooLargeForSettings">
        <source>it is larger than 1 MB, more than any settings file</source>
        <translation>nagyobb 1 MB-nál, egy beállításfájl ennél jóval kisebb</translation>
    </message>
    <message id="file.ownHistory">
        <source>it is the program&apos;s history, which no output may replace</source>
        <translation>ez a program előzményfájlja, amelyet semmilyen kimenet nem írhat felül</translation>
    </message>
    <message id="file.ownIni">
        <source>it is the program&apos;s INI file, which no output may replace</source>
        <translation>ez a program INI-fájlja, amelyet semmilyen kimenet nem írhat felül</translation>
    </message>
    <message id="file.ownInput">
        <source>it is also an input of this command and would be replaced</source>
        <translation>ez a parancs bemenete is, és felülíródna</translation>
    </message>
    <message id="server.tableRefused">
        <source>the server&apos;s tables are not the shared history&apos;s: %1</source>
        <translation>a kiszolgáló táblái nem a közös előzmények táblái: %1</translation>
    </message>
    <message id="server.columnMissing">
        <source>its table %1 has no column %2</source>
        <translation>a(z) %1 táblában nincs %2 oszlop</translation>
    </message>
    <message id="server.columnType">
        <source>its table %1 has the column %2 of type %3, where the history needs %4</source>
        <translation>a(z) %1 tábla %2 oszlopának típusa %3, az előzményeknek viszont %4 kell</translation>
    </message>
    <message id="server.lockHeld">
        <source>another session has held the shared history&apos;s lock for more than %1 s</source>
        <translation>egy másik munkamenet több mint %1 másodperce tartja a közös előzmények zárolását</translation>
    </message>
    <message id="server.tooSlow">
        <source>the server has not finished within %1 s</source>
        <translation>a kiszolgáló %1 másodperc alatt sem végzett</translation>
    </message>
    <message id="server.noAnswer">
        <source>the server has not answered within %1 s</source>
        <translation>a kiszolgáló %1 másodperc alatt sem válaszolt</translation>
    </message>
    <message id="server.waiting">
        <source>%1 entries of the history are still waiting to be sent to the shared server; they go out with the next commands.</source>
        <translation>Az előzmények %1 bejegyzése még a közös kiszolgálóra küldésre vár; a program a következő parancsokkal küldi el őket.</translation>
    </message>
    <message id="server.unprotected">
        <source>The shared history&apos;s table takes changes and deletions from the role the program uses: whoever holds that role can change or remove entries on the server, and no check can show it. The README says how a team makes the table append-only.</source>
        <translation>A közös előzmények táblája elfogadja a módosítást és a törlést attól a szerepkörtől, amellyel a program dolgozik: aki ezzel a szerepkörrel rendelkezik, módosíthat vagy eltávolíthat bejegyzéseket a kiszolgálón, és ezt semmilyen ellenőrzés nem mutatja ki. A README leírja, hogyan teheti a csapat a táblát csak bővíthetővé.</translation>
    </message>
</context>
</TS>
