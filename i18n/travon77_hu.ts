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
    <message id="reason.network.speedRefused">
        <source>the device server does not set its line to 19200 baud: set its port to 19200 baud, or let the client set the speed</source>
        <translation>az eszközszerver nem 19200 baudra állítja a vonalát: állítsa a portját 19200 baudra, vagy engedje, hogy a kliens állítsa a sebességet</translation>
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
    <message id="historyServer.notSent">
        <source>The history could not be sent to the shared server: %1. The entries are kept here and go out the next time.</source>
        <translation>Az előzmények nem küldhetők el a közös kiszolgálóra: %1. A bejegyzések ezen a számítógépen megmaradnak, és a program a következő alkalommal elküldi őket.</translation>
    </message>
    <message id="historyServer.heldBack">
        <source>%1 entries of the history hold a NUL character, which the server cannot store: they are kept here only.</source>
        <translation>Az előzmények %1 bejegyzése NUL karaktert tartalmaz, amelyet a kiszolgáló nem tud tárolni: ezek csak ezen a számítógépen maradnak meg.</translation>
    </message>
    <message id="historyServer.unusable">
        <source>The shared history server cannot be used: %1</source>
        <translation>A közös előzmények kiszolgálója nem használható: %1</translation>
    </message>
    <message id="historyServer.unreadable">
        <source>The shared history cannot be read: %1</source>
        <translation>A közös előzmények nem olvashatók: %1</translation>
    </message>
    <message id="historyServer.noServer">
        <source>No shared history server is named: give one as Server= in section [History] of the program INI file or as $TRAVON77_HISTORY_SERVER</source>
        <translation>Nincs megadva a közös előzmények kiszolgálója: adja meg a program INI-fájljának [History] szakaszában (Server=), vagy a TRAVON77_HISTORY_SERVER környezeti változóban</translation>
    </message>
    <message id="historyServer.serverSaid">
        <source>the server says: %1</source>
        <translation>a kiszolgáló vagy az adatbázis-meghajtó üzenete: %1</translation>
    </message>
    <message id="historyServer.noDriver">
        <source>Qt&apos;s PostgreSQL driver is not installed (package libqt6sql6-psql)</source>
        <translation>a Qt PostgreSQL-meghajtója nincs telepítve (libqt6sql6-psql csomag)</translation>
    </message>
    <message id="historyServer.password">
        <source>the server&apos;s address holds a password, which the program does not take; give it in ~/.pgpass, $PGPASSFILE or a service file</source>
        <translation>a kiszolgáló címe jelszót tartalmaz, amelyet a program nem fogad el; a jelszót a ~/.pgpass fájlban, a $PGPASSFILE által megnevezett fájlban vagy egy szolgáltatásfájlban adja meg</translation>
    </message>
    <message id="historyServer.semicolon">
        <source>the server&apos;s address holds a &quot;;&quot;, which the database driver cannot pass on</source>
        <translation>a kiszolgáló címe „;” karaktert tartalmaz, amelyet az adatbázis-meghajtó nem tud továbbadni</translation>
    </message>
    <message id="historyServer.badAddress">
        <source>the server&apos;s address is not a connection string that libpq can read</source>
        <translation>a kiszolgáló címe nem olyan kapcsolódási karakterlánc, amelyet a libpq értelmezni tud</translation>
    </message>
    <message id="historyServer.noConnection">
        <source>no connection to the server could be made (%1)</source>
        <translation>nem sikerült kapcsolódni a kiszolgálóhoz (%1)</translation>
    </message>
    <message id="history.notKept">
        <source>The history could not be kept: %1</source>
        <translation>Az előzmények nem menthetők: %1</translation>
    </message>
    <message id="history.isLink">
        <source>the history file is a link, which is not followed</source>
        <translation>az előzményfájl szimbolikus hivatkozás, amelyet a program nem követ</translation>
    </message>
    <message id="history.foreignFile">
        <source>the history file belongs to another user</source>
        <translation>az előzményfájl más felhasználóé</translation>
    </message>
    <message id="history.foreignFolder">
        <source>the history folder belongs to another user</source>
        <translation>az előzmények mappája más felhasználóé</translation>
    </message>
    <message id="history.notDatabase">
        <source>the history file cannot be used (%1); it is left as it is</source>
        <translation>az előzményfájl nem használható (%1); a program változatlanul hagyja</translation>
    </message>
    <message id="history.busy">
        <source>another program holds the history file</source>
        <translation>az előzményfájlt egy másik program foglalja</translation>
    </message>
    <message id="history.noFolder">
        <source>the folder %1 cannot be made: %2</source>
        <translation>a mappa nem hozható létre (%1): %2</translation>
    </message>
    <message id="history.verified">
        <source>The history is intact: %1 entries checked.</source>
        <translation>Az előzmények sértetlenek: %1 bejegyzés ellenőrizve.</translation>
    </message>
    <message id="history.verifyFailed">
        <source>The history has been changed: entry %1 (%2) does not fit: %3</source>
        <translation>Az előzmények módosultak: a(z) %1. bejegyzés (%2) nem illeszkedik a láncba: %3</translation>
    </message>
    <message id="history.badHash">
        <source>its content does not match its hash</source>
        <translation>tartalma nem egyezik a kivonatával</translation>
    </message>
    <message id="history.badLink">
        <source>it does not name the entry before it</source>
        <translation>nem az előtte álló bejegyzésre hivatkozik</translation>
    </message>
    <message id="history.badSequence">
        <source>entries are missing before it</source>
        <translation>hiányoznak az előtte álló bejegyzések</translation>
    </message>
    <message id="history.missingTail">
        <source>entries after %1 are missing</source>
        <translation>hiányoznak a(z) %1. bejegyzést követő bejegyzések</translation>
    </message>
    <message id="history.missingHead">
        <source>the chain&apos;s recorded end (its head row) is missing, so entries cut off the end cannot be told; the entries themselves fit</source>
        <translation>hiányzik a lánc rögzített vége (a fejsora), így a végéről levágott bejegyzések nem állapíthatók meg; maguk a bejegyzések illeszkednek</translation>
    </message>
    <message id="history.missingTable">
        <source>the table %1 is missing</source>
        <translation>hiányzik egy tábla: %1</translation>
    </message>
    <message id="history.frozen">
        <source>the history file or its folder is read-only, left as it is</source>
        <translation>az előzményfájl vagy a mappája csak olvasható, a program változatlanul hagyja</translation>
    </message>
    <message id="history.unreadable">
        <source>The history cannot be read: %1</source>
        <translation>Az előzmények nem olvashatók: %1</translation>
    </message>
    <message id="history.operation.readSettings">
        <source>Read settings</source>
        <translation>Beállítások kiolvasása</translation>
    </message>
    <message id="history.operation.readFactoryDefaults">
        <source>Read factory defaults</source>
        <translation>Gyári alapértékek kiolvasása</translation>
    </message>
    <message id="history.operation.writeSettings">
        <source>Write settings</source>
        <translation>Beállítások beírása</translation>
    </message>
    <message id="history.operation.readPulses">
        <source>Pulse readout</source>
        <translation>Impulzuskiolvasás</translation>
    </message>
    <message id="history.operation.clearErrors">
        <source>Clear latched errors</source>
        <translation>Megőrződő hibajelzések törlése</translation>
    </message>
    <message id="history.operation.writeCounters">
        <source>Write counters</source>
        <translation>Számlálók beírása</translation>
    </message>
    <message id="history.operation.firstInit">
        <source>First initialisation</source>
        <translation>1. inicializálás</translation>
    </message>
    <message id="history.operation.compareSettings">
        <source>Read settings for comparison</source>
        <translation>Beállítások kiolvasása összehasonlításhoz</translation>
    </message>
    <message id="history.operation.watchStart">
        <source>Continuous refresh started</source>
        <translation>Folyamatos adatfrissítés elindult</translation>
    </message>
    <message id="history.operation.watchEnd">
        <source>Continuous refresh ended</source>
        <translation>Folyamatos adatfrissítés leállt</translation>
    </message>
    <message id="history.operation.report">
        <source>Report made</source>
        <translation>Jegyzőkönyv készült</translation>
    </message>
    <message id="history.operation.linkCheck">
        <source>Link check</source>
        <translation>Kapcsolatellenőrzés</translation>
    </message>
    <message id="history.outcome.done">
        <source>done</source>
        <translation>sikeres</translation>
    </message>
    <message id="history.outcome.status">
        <source>the instrument&apos;s status</source>
        <translation>a készülék állapotkódja</translation>
    </message>
    <message id="history.outcome.noReply">
        <source>no reply</source>
        <translation>nincs válasz</translation>
    </message>
    <message id="history.outcome.wrongDevice">
        <source>wrong device</source>
        <translation>másik készülék (nem KX7700)</translation>
    </message>
    <message id="history.outcome.writeRefused">
        <source>write refused</source>
        <translation>a készülék elutasította a beírást</translation>
    </message>
    <message id="history.outcome.writeNotStored">
        <source>write not stored</source>
        <translation>a készülék nem tárolta el a beírt értékeket</translation>
    </message>
    <message id="history.outcome.cancelled">
        <source>cancelled</source>
        <translation>megszakítva</translation>
    </message>
    <message id="history.outcome.portLost">
        <source>port lost</source>
        <translation>a port elérhetetlenné vált</translation>
    </message>
    <message id="history.timeColumn">
        <source>Time</source>
        <translation>Időpont</translation>
    </message>
    <message id="history.siteColumn">
        <source>Site</source>
        <translation>Helyszín</translation>
    </message>
    <message id="history.technicianColumn">
        <source>Technician</source>
        <translation>Szerviztechnikus</translation>
    </message>
    <message id="history.adapterColumn">
        <source>Adapter</source>
        <translation>Adapter</translation>
    </message>
    <message id="history.operationColumn">
        <source>Operation</source>
        <translation>Művelet</translation>
    </message>
    <message id="history.outcomeColumn">
        <source>Outcome</source>
        <translation>Eredmény</translation>
    </message>
    <message id="history.changesColumn">
        <source>Changes</source>
        <translation>Módosítások</translation>
    </message>
    <message id="history.noChanges">
        <source>no change against the settings read before</source>
        <translation>nincs eltérés a korábban kiolvasott beállításokhoz képest</translation>
    </message>
    <message id="history.notReadBefore">
        <source>no settings were read before this write</source>
        <translation>a beírás előtt a program nem olvasta ki a beállításokat</translation>
    </message>
    <message id="history.countersWritten">
        <source>counters written: %1</source>
        <translation>beírt számlálók: %1</translation>
    </message>
    <message id="history.statusOutcome">
        <source>status %1</source>
        <translation>állapotkód: %1</translation>
    </message>
    <message id="history.namedLater">
        <source>%1 (named later)</source>
        <translation>%1 (utólag megadva)</translation>
    </message>
    <message id="report.title">
        <source>Commissioning report</source>
        <translation>Üzembe helyezési jegyzőkönyv</translation>
    </message>
    <message id="report.notFromInstrument">
        <source>Not read from an instrument: the settings below are the program&apos;s settings page.</source>
        <translation>Nem készülékből kiolvasott adatok: az alábbi beállítások a program beállítási lapjáról származnak.</translation>
    </message>
    <message id="report.readingTime">
        <source>Readings taken</source>
        <translation>A kiolvasás ideje</translation>
    </message>
    <message id="report.program">
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message id="report.programLine">
        <source>%1 %2, profile %3</source>
        <translation>%1 %2, %3 profil</translation>
    </message>
    <message id="report.where">
        <source>Site</source>
        <translation>Helyszín</translation>
    </message>
    <message id="report.site">
        <source>Site or tag</source>
        <translation>Helyszín vagy TAG-szám</translation>
    </message>
    <message id="report.technician">
        <source>Technician</source>
        <translation>Szerviztechnikus</translation>
    </message>
    <message id="report.note">
        <source>Note</source>
        <translation>Megjegyzés</translation>
    </message>
    <message id="report.link">
        <source>Link</source>
        <translation>Kapcsolat</translation>
    </message>
    <message id="report.port">
        <source>Serial port</source>
        <translation>Soros port</translation>
    </message>
    <message id="report.description">
        <source>Adapter</source>
        <translation>Adapter</translation>
    </message>
    <message id="report.manufacturer">
        <source>Maker</source>
        <translation>Gyártó</translation>
    </message>
    <message id="report.serialNumber">
        <source>Serial number</source>
        <translation>Sorozatszám</translation>
    </message>
    <message id="report.byId">
        <source>By-id name</source>
        <translation>Állandó név (by-id)</translation>
    </message>
    <message id="report.virtualPort">
        <source>virtual port (pseudo-terminal)</source>
        <translation>virtuális port (pszeudoterminál)</translation>
    </message>
    <message id="report.simulatedPort">
        <source>simulated instrument</source>
        <translation>szimulált készülék</translation>
    </message>
    <message id="report.settings">
        <source>Settings read from the instrument</source>
        <translation>A készülékből kiolvasott beállítások</translation>
    </message>
    <message id="report.pageSettings">
        <source>Settings page of the program</source>
        <translation>A program beállítási lapja</translation>
    </message>
    <message id="report.input">
        <source>Input</source>
        <translation>Bemenet</translation>
    </message>
    <message id="report.modbus">
        <source>MODBUS RS-485</source>
        <translation>MODBUS RS-485</translation>
    </message>
    <message id="report.dataSource">
        <source>Data source at startup</source>
        <translation>Indításkori adatforrás</translation>
    </message>
    <message id="report.readout">
        <source>Pulse readout</source>
        <translation>Impulzuskiolvasás</translation>
    </message>
    <message id="report.counter">
        <source>Counter</source>
        <translation>Számláló</translation>
    </message>
    <message id="report.intervalMs">
        <source>Interval [ms]</source>
        <translation>Impulzusköz [ms]</translation>
    </message>
    <message id="report.intervalRpm">
        <source>Interval [RPM]</source>
        <translation>Fordulatszám [f/p]</translation>
    </message>
    <message id="report.pulse">
        <source>Pulse</source>
        <translation>Impulzus</translation>
    </message>
    <message id="report.open">
        <source>Open</source>
        <translation>Szakadás</translation>
    </message>
    <message id="report.shortCircuit">
        <source>Shorted</source>
        <translation>Zárlat</translation>
    </message>
    <message id="report.timeOut">
        <source>&gt; max. time</source>
        <translation>&gt; max. idő</translation>
    </message>
    <message id="report.overflow">
        <source>+ 4 billions</source>
        <translation>+ 4 milliárd</translation>
    </message>
    <message id="report.generalErrors">
        <source>Error states</source>
        <translation>Hibajelzések</translation>
    </message>
    <message id="report.currentErrors">
        <source>Current error states</source>
        <translation>Jelenlegi hibajelzések</translation>
    </message>
    <message id="report.latchedErrors">
        <source>Error states until cleared</source>
        <translation>Törlésig megőrződő hibajelzések</translation>
    </message>
    <message id="report.active">
        <source>active</source>
        <translation>aktív</translation>
    </message>
    <message id="report.inactive">
        <source>-</source>
        <translation>-</translation>
    </message>
    <message id="report.reference">
        <source>Compared with the settings file %1</source>
        <translation>Összehasonlítás ezzel a beállításfájllal: %1</translation>
    </message>
    <message id="report.identical">
        <source>identical</source>
        <translation>azonos</translation>
    </message>
    <message id="report.differences">
        <source>%1 difference(s):</source>
        <translation>%1 eltérés:</translation>
    </message>
    <message id="report.field">
        <source>Field</source>
        <translation>Mező</translation>
    </message>
    <message id="report.fileColumn">
        <source>File</source>
        <translation>Fájl</translation>
    </message>
    <message id="report.instrumentColumn">
        <source>Instrument</source>
        <translation>Készülék</translation>
    </message>
    <message id="report.pageColumn">
        <source>Settings page</source>
        <translation>Beállítási lap</translation>
    </message>
    <message id="report.signature">
        <source>Signature</source>
        <translation>Aláírás</translation>
    </message>
    <message id="report.date">
        <source>Date</source>
        <translation>Dátum</translation>
    </message>
    <message id="report.identity">
        <source>Report identity</source>
        <translation>Jegyzőkönyv-azonosító</translation>
    </message>
    <message id="report.identityFooter">
        <source>Report %1</source>
        <translation>Jegyzőkönyv: %1</translation>
    </message>
    <message id="report.pageOf">
        <source>page %1 of %2</source>
        <translation>%1. oldal, összesen %2</translation>
    </message>
    <message id="report.endOfReport">
        <source>End of report %1</source>
        <translation>A jegyzőkönyv vége: %1</translation>
    </message>
    <message id="report.asFound">
        <source>As found</source>
        <translation>Érkezéskori állapot</translation>
    </message>
    <message id="report.foundSettings">
        <source>Settings as found, read %1</source>
        <translation>Beállítások érkezéskor, kiolvasva: %1</translation>
    </message>
    <message id="report.foundReadout">
        <source>Pulse readout as found, %1</source>
        <translation>Impulzuskiolvasás érkezéskor: %1</translation>
    </message>
    <message id="report.noSettingsBeforeChange">
        <source>No settings were read before the first change (%1).</source>
        <translation>Az első módosítás (%1) előtt a program nem olvasta ki a beállításokat.</translation>
    </message>
    <message id="report.noReadoutBeforeChange">
        <source>No pulse readout was taken before the first change (%1).</source>
        <translation>Az első módosítás (%1) előtt nem történt impulzuskiolvasás.</translation>
    </message>
    <message id="report.noSettingsRead">
        <source>No settings were read during this visit.</source>
        <translation>A kiszállás során a program nem olvasta ki a beállításokat.</translation>
    </message>
    <message id="report.noReadoutRead">
        <source>No pulse readout was taken during this visit.</source>
        <translation>A kiszállás során nem történt impulzuskiolvasás.</translation>
    </message>
    <message id="report.asLeft">
        <source>As left</source>
        <translation>Távozáskori állapot</translation>
    </message>
    <message id="report.asLeftText">
        <source>The settings and the pulse readout above, read when this report was made.</source>
        <translation>A fenti beállítások és impulzuskiolvasás, a jegyzőkönyv készítésekor kiolvasva.</translation>
    </message>
    <message id="report.leftAsFound">
        <source>The settings are as they were found.</source>
        <translation>A beállítások megegyeznek az érkezéskoriakkal.</translation>
    </message>
    <message id="report.leftDiffers">
        <source>%1 field(s) differ from the settings as found:</source>
        <translation>%1 mező tér el az érkezéskori beállításoktól:</translation>
    </message>
    <message id="report.foundColumn">
        <source>As found</source>
        <translation>Érkezéskor</translation>
    </message>
    <message id="report.leftColumn">
        <source>As left</source>
        <translation>Távozáskor</translation>
    </message>
    <message id="report.changes">
        <source>Changes during this visit</source>
        <translation>A kiszállás során végzett módosítások</translation>
    </message>
    <message id="report.visitBegan">
        <source>The visit began %1.</source>
        <translation>A kiszállás kezdete: %1.</translation>
    </message>
    <message id="report.noChanges">
        <source>Nothing was written to the instrument during this visit.</source>
        <translation>A kiszállás során nem történt beírás a készülékbe.</translation>
    </message>
    <message id="report.changeTime">
        <source>Time</source>
        <translation>Időpont</translation>
    </message>
    <message id="report.changeOperation">
        <source>Change</source>
        <translation>Módosítás</translation>
    </message>
    <message id="report.changeOutcome">
        <source>Outcome</source>
        <translation>Eredmény</translation>
    </message>
    <message id="report.changeDetails">
        <source>Details</source>
        <translation>Részletek</translation>
    </message>
    <message id="report.visitUnreadable">
        <source>The history of this visit cannot be read: %1</source>
        <translation>A kiszállás előzményei nem olvashatók: %1</translation>
    </message>
    <message id="report.chainEnd">
        <source>History up to this report</source>
        <translation>Az előzmények e jegyzőkönyvig</translation>
    </message>
    <message id="report.chainEndValue">
        <source>entry %1, hash %2</source>
        <translation>%1. bejegyzés, kivonat: %2</translation>
    </message>
    <message id="verify.chainEnd">
        <source>The chain ends at entry %1, hash %2.</source>
        <translation>A lánc a(z) %1. bejegyzéssel végződik, kivonata %2.</translation>
    </message>
    <message id="verify.againstHeld">
        <source>The history still holds everything up to the report: its entry %1 has the hash the report names.</source>
        <translation>Az előzmények a jegyzőkönyvig mindent megőriztek: a(z) %1. bejegyzés kivonata az, amelyet a jegyzőkönyv megad.</translation>
    </message>
    <message id="verify.againstShort">
        <source>The history no longer holds what the report names: it ends at entry %1, before the report&apos;s entry %2.</source>
        <translation>Az előzmények már nem tartalmazzák, amit a jegyzőkönyv megad: a(z) %1. bejegyzéssel végződnek, a jegyzőkönyv %2. bejegyzése előtt.</translation>
    </message>
    <message id="verify.againstChanged">
        <source>The history no longer holds what the report names: its entry %1 has another hash than the report&apos;s.</source>
        <translation>Az előzmények már nem tartalmazzák, amit a jegyzőkönyv megad: a(z) %1. bejegyzés kivonata más, mint a jegyzőkönyvé.</translation>
    </message>
    <message id="verify.limits">
        <source>This shows that no entry was changed, removed or put in another order on its own. It cannot show the newest entries cut off together with the chain&apos;s end, or a history written again whole: whoever can write the file can do both. Whether everything up to a report is still there shows against it: history --verify --against REPORT.pdf</source>
        <translation>Ez azt mutatja, hogy egyetlen bejegyzést sem változtattak meg, töröltek vagy tettek át önmagában. Nem mutatja ki, ha a legújabb bejegyzéseket a lánc végével együtt levágták, vagy ha az előzményeket egészében újraírták: aki a fájlt írhatja, mindkettőt megteheti. Hogy egy jegyzőkönyvig minden megvan-e, az a jegyzőkönyvhöz mérve derül ki: history --verify --against JEGYZŐKÖNYV.pdf</translation>
    </message>
    <message id="verify.serverDiffers">
        <source>The shared history&apos;s entry %1 (number %2 on the server) differs from the copy kept here: the server no longer holds it as it was sent.</source>
        <translation>A közös előzmények %1 bejegyzése (a kiszolgálón a(z) %2.) eltér az itt őrzött példánytól: a kiszolgáló már nem úgy őrzi, ahogyan elküldték.</translation>
    </message>
    <message id="verify.serverMissing">
        <source>%1 entries sent from here are missing from the shared history.</source>
        <translation>Az innen elküldött bejegyzések közül %1 hiányzik a közös előzményekből.</translation>
    </message>
    <message id="verify.serverCompared">
        <source>Compared with the copies kept here: %1 entries, all as they were sent.</source>
        <translation>Összevetve az itt őrzött példányokkal: %1 bejegyzés, mind úgy, ahogyan elküldték.</translation>
    </message>
    <message id="verify.againstAlone">
        <source>--against goes with --verify, over the history kept here (not with --server)</source>
        <translation>az --against a --verify kapcsolóval együtt, az itt őrzött előzményekre használható (a --server kapcsolóval nem)</translation>
    </message>
    <message id="verify.againstUnreadable">
        <source>%1 names no chain end: give a report&apos;s PDF, or the entry and hash it prints as NUMBER:HASH</source>
        <translation>%1 nem ad meg láncvéget: egy jegyzőkönyv PDF-fájlját, vagy az általa nyomtatott bejegyzést és kivonatot adja meg SZÁM:KIVONAT alakban</translation>
    </message>
    <message id="linkMonitor.verdicts.0">
        <source>accepted</source>
        <translation>elfogadva</translation>
    </message>
    <message id="linkMonitor.verdicts.1">
        <source>status 129: not a KX7700</source>
        <translation>129-es állapotkód: nem KX7700</translation>
    </message>
    <message id="linkMonitor.verdicts.2">
        <source>bad CRC</source>
        <translation>hibás CRC</translation>
    </message>
    <message id="linkMonitor.verdicts.3">
        <source>wrong length or address</source>
        <translation>hibás hossz vagy cím</translation>
    </message>
    <message id="linkMonitor.verdicts.4">
        <source>echo of our own request</source>
        <translation>a kiküldött kérés visszhangja</translation>
    </message>
    <message id="linkMonitor.verdicts.5">
        <source>garbage only</source>
        <translation>csak értelmetlen bájtok</translation>
    </message>
    <message id="linkMonitor.verdicts.6">
        <source>timed out</source>
        <translation>időtúllépés</translation>
    </message>
    <message id="linkMonitor.verdicts.7">
        <source>abandoned</source>
        <translation>megszakítva</translation>
    </message>
    <message id="linkMonitor.echoThen">
        <source>echo of our own request, then %1</source>
        <translation>a kiküldött kérés visszhangja, utána: %1</translation>
    </message>
    <message id="linkMonitor.command.readSettings">
        <source>read settings</source>
        <translation>beállítások kiolvasása</translation>
    </message>
    <message id="linkMonitor.command.readFactoryDefaults">
        <source>read factory defaults</source>
        <translation>gyári alapértékek kiolvasása</translation>
    </message>
    <message id="linkMonitor.command.writeSettings">
        <source>write settings</source>
        <translation>beállítások beírása</translation>
    </message>
    <message id="linkMonitor.command.readPulses">
        <source>read pulses</source>
        <translation>impulzuskiolvasás</translation>
    </message>
    <message id="linkMonitor.command.clearErrors">
        <source>clear latched errors</source>
        <translation>megőrződő hibajelzések törlése</translation>
    </message>
    <message id="linkMonitor.command.writeCounters">
        <source>write counters</source>
        <translation>számlálók beírása</translation>
    </message>
    <message id="linkMonitor.command.firstInit">
        <source>first initialisation</source>
        <translation>1. inicializálás</translation>
    </message>
    <message id="linkMonitor.otherCommand">
        <source>unknown request</source>
        <translation>ismeretlen kérés</translation>
    </message>
    <message id="linkMonitor.meaning">
        <source>%1 (%2), %3 bytes</source>
        <translation>%1 (%2), %3 bájt</translation>
    </message>
    <message id="linkMonitor.nothing">
        <source>nothing</source>
        <translation>semmi</translation>
    </message>
    <message id="linkMonitor.receivedBytes">
        <source>%1 bytes</source>
        <translation>%1 bájt</translation>
    </message>
    <message id="linkMonitor.incomplete">
        <source>%1 of %2 bytes</source>
        <translation>%2 bájtból %1</translation>
    </message>
    <message id="linkMonitor.replyInside">
        <source>a good reply at byte %1, %2 bytes after it</source>
        <translation>érvényes válasz (kezdete: %1. bájt), utána még %2 bájt</translation>
    </message>
    <message id="linkMonitor.milliseconds">
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message id="linkMonitor.columns.0">
        <source>Time</source>
        <translation>Időpont</translation>
    </message>
    <message id="linkMonitor.columns.1">
        <source>Try</source>
        <translation>Kísérlet</translation>
    </message>
    <message id="linkMonitor.columns.2">
        <source>Request</source>
        <translation>Kérés</translation>
    </message>
    <message id="linkMonitor.columns.3">
        <source>Meaning</source>
        <translation>Értelmezés</translation>
    </message>
    <message id="linkMonitor.columns.4">
        <source>Verdict</source>
        <translation>Eredmény</translation>
    </message>
    <message id="linkMonitor.columns.5">
        <source>Reply time</source>
        <translation>Válaszidő</translation>
    </message>
    <message id="linkMonitor.columns.6">
        <source>Reply</source>
        <translation>Válasz</translation>
    </message>
    <message id="linkMonitor.transactions">
        <source>Transactions</source>
        <translation>Tranzakciók</translation>
    </message>
    <message id="linkMonitor.tries">
        <source>Tries</source>
        <translation>Kísérletek</translation>
    </message>
    <message id="linkMonitor.timeOuts">
        <source>Time-outs</source>
        <translation>Időtúllépések</translation>
    </message>
    <message id="linkMonitor.badReplies">
        <source>Bad replies</source>
        <translation>Hibás válaszok</translation>
    </message>
    <message id="linkMonitor.echoes">
        <source>Tries with an echo</source>
        <translation>Visszhangos kísérletek</translation>
    </message>
    <message id="linkMonitor.status129">
        <source>Status 129</source>
        <translation>129-es állapotkód</translation>
    </message>
    <message id="linkMonitor.meanReply">
        <source>Mean reply time</source>
        <translation>Átlagos válaszidő</translation>
    </message>
    <message id="linkMonitor.longestReply">
        <source>Longest reply time</source>
        <translation>Leghosszabb válaszidő</translation>
    </message>
    <message id="linkMonitor.sincePortOpened">
        <source>Since the port was opened</source>
        <translation>A port megnyitása óta</translation>
    </message>
</context>
</TS>
