/*
 * Builds two tables of the command line's own texts, one English and one Hungarian, and picks one
 * by language code. CliTextsFor() fills both at its first call and from then on hands out pointers
 * to those same two objects, which fit Cli::texts; the language and profile of the output then
 * follow from the table chosen. The tables hold finished words and sentences with %1 to %3 left
 * open, so the code that prints must fill the markers. Nothing but care keeps the two tables
 * alike: a text set in one function only stays empty in the other, without a compiler error.
 */
#include "CliTexts.h"

#include "monitor/ErrorBitNames.h"

namespace {

// The table is returned by value and kept by CliTextsFor(), so it is filled once in a run.
// QStringLiteral lays the characters down as UTF-16 at compile time, so even the long help text
// costs no conversion when the program starts.
CliTexts English()
{
    CliTexts t;
    // The profile has to be set before errorBits is filled further down, because ErrorBitNames()
    // is called with t.profile. Cli::language() and Cli::profile() read it too, so this one value
    // also decides the language of the port explanations and of the instrument's messages.
    t.profile = BuildProfile::PcEn;
    // The adjacent literals are joined by the compiler into one string, so every line needs its
    // own \n. The last line has one as well, unlike the other literals of this table, so the text
    // is already complete when written out. Descriptions of commands start after 41 characters: "
    // write-settings FILE [--no-verify]" takes 35 and is followed by 6 blanks. Where the words
    // before it are too long, as for read-pulses, the description starts on the next line. Options
    // use a narrower column of 17.
    t.help = QStringLiteral(
        "Usage: travon77-cli [--port PATH] [--extra-timeout MS] [--json] [--lang en|hu] COMMAND "
        "[ARGS]\n"
        "\n"
        "The KX7700 pulse collector from the command line, with the window's rules.\n"
        "\n"
        "Commands:\n"
        "  ports                                  the serial ports: usable or why not\n"
        "  find                                   which port the instrument is on: every\n"
        "                                         usable port asked once for a readout;\n"
        "                                         exit 0 one found, 1 several, 4 none.\n"
        "                                         Each is opened at 19200 baud with DTR on\n"
        "                                         and sent one readout request; ports other\n"
        "                                         programs hold and the system's console are\n"
        "                                         never opened\n"
        "  read-settings [--factory] [-o FILE]    the current (or factory) settings;\n"
        "                                         -o saves them as a settings file\n"
        "  write-settings FILE [--no-verify]      validate, write, read back and compare\n"
        "  diff FILE                              the file against the instrument\n"
        "  read-pulses [--watch] [--count N] [--interval MS] [--csv FILE]\n"
        "                                         counters, intervals, flags, error bits;\n"
        "                                         --watch repeats every MS (default 1000,\n"
        "                                         0: back to back) until Ctrl+C or N\n"
        "                                         readouts; --csv appends rows to FILE\n"
        "  linkcheck [--count N]                  N readouts (default 100), then the line\n"
        "                                         judged: reply times against the time-out,\n"
        "                                         transmissions, verdicts, echo, the\n"
        "                                         adapter's latency timer, advice; exit 0\n"
        "                                         healthy, 1 with a warning\n"
        "  write-counters N=VALUE ...             e.g. write-counters 1=1000 8=3999999999\n"
        "  clear-errors                           clear the latched errors\n"
        "  first-init                             first initialisation, then read settings\n"
        "                                         and pulses\n"
        "  report -o FILE.pdf [--settings-file FILE] [--site S] [--technician T] [--note N]\n"
        "                                         commissioning report: settings and one\n"
        "                                         readout as a PDF, compared with FILE;\n"
        "                                         it closes the visit: as found, as left\n"
        "                                         and the changes since the adapter's\n"
        "                                         last report\n"
        "  history [--site S] [--adapter A] [--since DATE] [--csv]\n"
        "                                         what the program did to each instrument,\n"
        "                                         oldest first; --since 2026-12-01 or\n"
        "                                         2026-12-01T08:00; --adapter: by-id name,\n"
        "                                         serial number or port\n"
        "  history --verify                       check that no entry was changed, removed\n"
        "                                         or reordered; names the first that does\n"
        "                                         not fit. Whoever can write the history\n"
        "                                         can cut its newest entries together with\n"
        "                                         the chain's end, or write it again whole:\n"
        "                                         that shows only against a report, which\n"
        "                                         prints the chain's end\n"
        "  history --verify --against REPORT.pdf  whether the history still holds everything\n"
        "                                         up to the report (or NUMBER:HASH as the\n"
        "                                         report prints it)\n"
        "  history --server ...                   the same over the team's shared history\n"
        "                                         on the server that [History] Server= in\n"
        "                                         the program INI file or\n"
        "                                         $TRAVON77_HISTORY_SERVER names; --verify\n"
        "                                         also compares its entries with the copies\n"
        "                                         kept here\n"
        "\n"
        "Options:\n"
        "  --port PATH    the serial port; else $TRAVON77_PORT; else the only usable port;\n"
        "                 auto: the port where find finds the one instrument (every\n"
        "                 usable port opened and asked as find does); tcp://HOST:PORT\n"
        "                 or rfc2217://HOST:PORT: a serial device server on the network\n"
        "                 (raw TCP with the line set by the server, or telnet with RFC 2217\n"
        "                 setting the line); an IPv6 address in brackets\n"
        "  --extra-timeout MS\n"
        "                 on a network port: MS (0 to 60000) added to every reply\n"
        "                 time-out instead of the margin measured when connecting;\n"
        "                 local ports keep their time-outs exactly\n"
        "  --json         one JSON object per result on standard output\n"
        "  --lang en|hu   English (default) or Hungarian output\n"
        "  --site S, --technician T\n"
        "                 who works where, kept in the history with every operation and\n"
        "                 printed in the report; else $TRAVON77_SITE, $TRAVON77_TECHNICIAN\n"
        "  -h, --help     this text\n"
        "  -v, --version  the version\n"
        "\n"
        "Exit codes: 0 done; 1 differences found, or the link check warns; 2 usage; 3 invalid\n"
        "input, or standard output cannot be written; 4 port cannot be opened; 5 no reply; 6 not\n"
        "the expected instrument; 7 write refused; 8 history --verify: the history was changed or\n"
        "cannot be read; 130 interrupted (Ctrl+C); 141 standard output closed.\n"
        "\n"
        "Every operation with the instrument is kept in the history\n"
        "($XDG_DATA_HOME/travon77/history.sqlite); when it cannot be kept, the command says so\n"
        "once and goes on. Where a shared history server is named (a libpq connection string;\n"
        "passwords only in ~/.pgpass, $PGPASSFILE or a service file), every entry is also sent\n"
        "there; before it ends, a command waits a few seconds at most for the server, and what\n"
        "could not be sent goes out with the next command.\n");
    // The tool's name is written out here, in unknownCommand and in the help, not taken from
    // argv[0]. A new name would have to be changed in each of them and in both languages.
    t.noCommand = QStringLiteral("No command given; see travon77-cli --help.");
    t.unknownCommand = QStringLiteral("Unknown command: %1; see travon77-cli --help.");
    t.unexpectedArgument = QStringLiteral("Unexpected argument: %1");
    // The codes named here are the ones CliTextsFor() compares with. A further language needs a
    // branch there, and this text and the help changed in both tables.
    t.badLanguage = QStringLiteral("--lang takes en or hu, not %1.");
    // For options whose lowest value is 1 and that have no upper limit to name. An option that
    // takes 0, such as --interval where 0 means back to back, does not fit this wording and needs
    // badRangeOption.
    t.badCountOption = QStringLiteral("%1 wants a whole number of 1 or more.");
    // Three markers: the option, then the lowest and the highest value allowed. Filled with
    // --extra-timeout, 0 and 60000 it reads "--extra-timeout wants a whole number from 0 to
    // 60000."
    t.badRangeOption = QStringLiteral("%1 wants a whole number from %2 to %3.");
    t.emptyFileOption = QStringLiteral("%1 wants the name of a file.");
    // Easily confused with fileMissing below: this one is for a file name that was not given at
    // all, fileMissing for a name that was given but leads to no file.
    t.missingFile = QStringLiteral("%1 wants the name of a settings file.");
    // The range 1 to 8 is part of the text and not a marker, so it has to agree with the inputs
    // that write-counters accepts and with the help's example 8=3999999999.
    t.counterArgument
        = QStringLiteral("Not a counter value: %1 (write N=VALUE with N from 1 to 8).");
    t.noCounters = QStringLiteral("write-counters wants at least one N=VALUE.");
    t.repeatedCounter = QStringLiteral("Counter %1 is given more than once.");
    // The letters IN belong to the text, so the value for %1 is the bare number: 3 gives "New
    // value for IN3:". The Hungarian caption has no IN in front of its marker, so a caller cannot
    // make up for the difference by passing "IN3" without printing "ININ3" here.
    t.counterCaption = QStringLiteral("New value for IN%1:");
    t.fileMissing = QStringLiteral("%1: no such file.");
    t.fileUnreadable = QStringLiteral("%1: the file cannot be read.");
    t.wrongHeader = QStringLiteral("This file is not a TRAVON77 settings.");
    // The file comes first and the system's reason second. A file name may itself contain "%2":
    // values given in one arg(file, reason) call are put in together, whereas in two chained calls
    // the second would also replace the "%2" inside the name.
    t.saveFailed = QStringLiteral(
        "%1: The save operation is failed: %2. Check the write-protected mode in storage and "
        "there is enough free space on it.");
    t.saved = QStringLiteral("Settings saved to %1.");
    t.logFailed = QStringLiteral("%1: the log cannot be written: %2");
    // Here %2 is a number of rows, while in logFailed it is a reason. The count tells the user how
    // much was logged before the file was removed or replaced.
    t.logGone = QStringLiteral(
        "%1: the log file was removed or replaced; stopped after %2 row(s) were logged.");
    // Cli::open() falls back to the only port that can be opened when neither --port nor
    // $TRAVON77_PORT names one. This text and severalPorts are for the two ways that choice fails:
    // no candidate at all, or more than one.
    t.noPort = QStringLiteral(
        "No serial port can be opened; connect the instrument or name a port with --port.");
    // %1 is the whole list of candidates as one string, so the caller joins the names before
    // filling it in. The list stands at the end so that its length does not break up the sentence.
    t.severalPorts
        = QStringLiteral("Several serial ports can be opened; choose one with --port: %1");
    // This pair speaks of ports that were asked, not merely found: none answered, or several did.
    // It goes with the search described in the help, which find and --port auto share and which
    // ends with 4 for none and 1 for several when run as find.
    t.noInstrument = QStringLiteral("No instrument answered: %1");
    t.severalInstruments
        = QStringLiteral("The instrument answered on several ports; choose one with --port: %1");
    // For a port that could not be opened in the first place; portLost is for one that went away
    // after it was open. Both take the port first and the reason second.
    t.cannotOpen = QStringLiteral("%1: the port cannot be opened: %2");
    t.portLost = QStringLiteral("%1: the port was lost: %2");
    // The instrument did reply, so this is not the case of no answer; the status it sent goes into
    // %1 for the user to see.
    t.noData = QStringLiteral("The instrument answered without data (status %1).");
    t.identical = QStringLiteral("The file and the instrument hold the same settings.");
    // This heading has no marker, unlike differences below, which needs the number of differing
    // fields. It goes with the columns writtenColumn and readBackColumn, whereas differences goes
    // with fileColumn and instrumentColumn.
    t.readBackDiffers = QStringLiteral("The settings read back differ from those written:");
    t.differences = QStringLiteral("%1 difference(s) between the file and the instrument:");
    // Four texts share the case of a stopped command and differ in what the user must know: how
    // many readouts were completed, nothing further, that the instrument received nothing, or that
    // a change may have been stored. The exit code named for it in the help, 130, is the shell's
    // usual 128 plus the signal number, SIGINT being 2.
    t.interrupted = QStringLiteral("Interrupted after %1 readout(s).");
    t.interruptedPlain = QStringLiteral("Interrupted.");
    t.interruptedNothingSent = QStringLiteral("Interrupted; nothing was sent to the instrument.");
    // The sentence ends in a command to run, as Cli::changeCheckText() returns it. That function
    // returns an empty string when no change went out or the command names no check, so the
    // sentence is complete only when the string is not empty.
    t.interruptedAfterChange = QStringLiteral(
        "Interrupted after the request went out: the instrument may have stored it. Check "
        "with: %1");
    // The same doubt as in interruptedAfterChange, but caused by the port and not by the user:
    // losing the line after the request went out does not tell whether the instrument acted on it.
    t.lostAfterChange = QStringLiteral(
        "The request went out before the port was lost: the instrument may have stored it. "
        "Check with: %1");
    // For output that failed while its reader was still there, for instance on a full disk:
    // Cli::exitCode() then returns 3 and gives the reason on standard error, the stream still
    // left. When the reader went away the code is 141, which is 128 plus 13, the number of
    // SIGPIPE.
    t.outputFailed = QStringLiteral("Standard output cannot be written: %1");
    t.unknownOption = QStringLiteral("Unknown option: %1");
    t.field = QStringLiteral("Field");
    t.fileColumn = QStringLiteral("File");
    t.instrumentColumn = QStringLiteral("Instrument");
    t.writtenColumn = QStringLiteral("Written");
    t.readBackColumn = QStringLiteral("Read back");
    // From here to the error headings stand the labels of a pulse readout. They are bare words
    // without markers, so the width of a column depends on the language and has to be taken from
    // the text, not fixed in advance.
    t.input = QStringLiteral("Input");
    t.counter = QStringLiteral("Counter");
    t.interval = QStringLiteral("Interval [ms]");
    t.pulse = QStringLiteral("Pulse");
    t.open = QStringLiteral("Open");
    t.shortCircuit = QStringLiteral("Shorted");
    t.timeOut = QStringLiteral("> max. time");
    t.overflow = QStringLiteral("+ 4 billions");
    t.yes = QStringLiteral("yes");
    t.no = QStringLiteral("no");
    t.currentErrors = QStringLiteral("Current error states");
    t.latchedErrors = QStringLiteral("Error states until cleared");
    // The names come from ErrorBitNames() and not from this table, so a change of their wording
    // belongs there. The call relies on t.profile having been set at the top.
    t.errorBits = ErrorBitNames(t.profile);
    t.factoryDefaults = QStringLiteral("Factory defaults");
    t.portColumn = QStringLiteral("Port");
    t.usable = QStringLiteral("Usable");
    t.reason = QStringLiteral("Reason");
    t.advice = QStringLiteral("Advice");
    t.description = QStringLiteral("Description");
    t.byId = QStringLiteral("By-id name");
    // The -o in the text is a literal part of the advice; %1 takes only what the complaint is
    // about.
    t.missingOutput = QStringLiteral("%1 wants the name of the PDF file: -o FILE.pdf.");
    t.reportFailed = QStringLiteral("%1: the report cannot be written: %2");
    t.reportSaved = QStringLiteral("Report saved to %1.");
    t.resultColumn = QStringLiteral("Result");
    // The word auto is a value the user types, so it stays untranslated in the Hungarian text as
    // well.
    t.emptyPort = QStringLiteral("--port wants the path of a port, or auto.");
    t.portNotUsed = QStringLiteral("%1 does not take --port: it looks at every port.");
    // The two dates are samples of the accepted forms, the same ones the help shows; what the user
    // typed goes into %1 at the end.
    t.badSince = QStringLiteral(
        "--since wants a date (2026-12-01) or a date and time (2026-12-01T08:00), not %1.");
    t.oneOutputForm = QStringLiteral("--json and --csv cannot be given together.");
    return t;
}

// Fills the same fields as English(), with the same markers in the same meaning, because the
// printing code does not know which table it holds. The text has letters such as ő and ű that
// Latin-1 lacks, so the source must be read as UTF-8 for QStringLiteral to store them correctly.
CliTexts Hungarian()
{
    CliTexts t;
    // Pc goes with the Hungarian texts and PcEn with the English ones. Exchanging them would mix
    // languages within one output, since the error bit names and the instrument's messages follow
    // the profile.
    t.profile = BuildProfile::Pc;
    // Command names, options, environment variables and exit codes stay as they are, since the
    // user types or tests them; only the words standing for values are translated. Defaults and
    // limits, such as 1000 ms, 100 readouts and 0 to 60000, are repeated here and must change
    // together with the English help. Columns count characters, not UTF-8 bytes: "  --port
    // ÚTVONAL" is 16 characters, and 2 blanks bring it to the option column of 18.
    // "JEGYZŐKÖNYV.pdf" reaches past column 41, so its description moves to the next line.
    t.help = QStringLiteral(
        "Használat: travon77-cli [--port ÚTVONAL] [--extra-timeout MS] [--json] [--lang en|hu] "
        "PARANCS [ARGUMENTUMOK]\n"
        "\n"
        "A KX7700 impulzusgyűjtő parancssorból, ugyanazokkal a szabályokkal, mint az ablakos\n"
        "program.\n"
        "\n"
        "Parancsok:\n"
        "  ports                                  a soros portok: használható-e, ha nem, miért\n"
        "  find                                   melyik porton van a készülék: minden\n"
        "                                         használható portot egyszer lekérdez;\n"
        "                                         kilépési kód: 0, ha egyet talál, 1, ha\n"
        "                                         többet, 4, ha egyet sem. Mindegyiket\n"
        "                                         19200 baudon, bekapcsolt DTR-rel nyitja\n"
        "                                         meg, és egy kiolvasási kérést küld rá;\n"
        "                                         a más programok által használt portokat\n"
        "                                         és a rendszer konzolját sosem nyitja meg\n"
        "  read-settings [--factory] [-o FÁJL]    a jelenlegi (vagy gyári) beállítások;\n"
        "                                         -o: beállításfájlba menti őket\n"
        "  write-settings FÁJL [--no-verify]      ellenőrzés, beírás, visszaolvasás,\n"
        "                                         összehasonlítás\n"
        "  diff FÁJL                              a fájl összehasonlítása a készülékkel\n"
        "  read-pulses [--watch] [--count N] [--interval MS] [--csv FÁJL]\n"
        "                                         számlálók, impulzusközök, jelzések,\n"
        "                                         hibabitek;\n"
        "                                         --watch MS ezredmásodpercenként ismétel\n"
        "                                         (alapérték 1000, 0: szünet nélkül) Ctrl+C-ig\n"
        "                                         vagy N kiolvasásig; --csv sorokat fűz a FÁJLhoz\n"
        "  linkcheck [--count N]                  N kiolvasás (alapérték 100), majd a vonal\n"
        "                                         értékelése: válaszidők az időtúllépési\n"
        "                                         határhoz mérve, kísérletek, eredmények,\n"
        "                                         visszhang, az adapter késleltetési\n"
        "                                         időzítője, teendők; kilépési kód: 0, ha\n"
        "                                         rendben van, 1, ha figyelmeztet\n"
        "  write-counters N=ÉRTÉK ...             pl. write-counters 1=1000 8=3999999999\n"
        "  clear-errors                           a megőrződő hibajelzések törlése\n"
        "  first-init                             1. inicializálás, majd a beállítások és az\n"
        "                                         impulzusok kiolvasása\n"
        "  report -o FÁJL.pdf [--settings-file FÁJL] [--site H] [--technician T] [--note M]\n"
        "                                         üzembe helyezési jegyzőkönyv: beállítások és\n"
        "                                         egy kiolvasás PDF-ben, összehasonlítva a\n"
        "                                         FÁJLlal; lezárja a kiszállást:\n"
        "                                         érkezéskori és távozáskori állapot, a\n"
        "                                         módosítások az adapter legutóbbi\n"
        "                                         jegyzőkönyve óta\n"
        "  history [--site H] [--adapter A] [--since DÁTUM] [--csv]\n"
        "                                         mit tett a program az egyes készülékekkel,\n"
        "                                         a legrégebbivel kezdve; --since 2026-12-01\n"
        "                                         vagy 2026-12-01T08:00; --adapter: by-id\n"
        "                                         név, sorozatszám vagy port\n"
        "  history --verify                       ellenőrzi, hogy egyetlen bejegyzést sem\n"
        "                                         változtattak meg, töröltek vagy tettek át;\n"
        "                                         megnevezi az elsőt, amely nem illeszkedik.\n"
        "                                         Aki az előzményeket írhatja, levághatja a\n"
        "                                         legújabb bejegyzéseket a lánc végével\n"
        "                                         együtt, vagy egészében újraírhatja őket:\n"
        "                                         ez csak egy jegyzőkönyvhöz mérve látszik,\n"
        "                                         amely kinyomtatja a lánc végét\n"
        "  history --verify --against JEGYZŐKÖNYV.pdf\n"
        "                                         megvan-e még minden a jegyzőkönyvig (vagy\n"
        "                                         SZÁM:KIVONAT, ahogyan a jegyzőkönyv\n"
        "                                         nyomtatja)\n"
        "  history --server ...                   ugyanez a csapat közös előzményein azon a\n"
        "                                         kiszolgálón, amelyet a program INI-fájljában\n"
        "                                         a [History] Server= vagy a\n"
        "                                         $TRAVON77_HISTORY_SERVER megad; a --verify\n"
        "                                         a bejegyzéseit az itt őrzött példányokkal\n"
        "                                         is összeveti\n"
        "\n"
        "Kapcsolók:\n"
        "  --port ÚTVONAL  a soros port; különben $TRAVON77_PORT; különben az egyetlen\n"
        "                  használható port; auto: az a port, amelyen a find az egyetlen\n"
        "                  készüléket megtalálja (minden használható portot megnyit és\n"
        "                  lekérdez, ahogy a find); tcp://GÉP:PORT vagy\n"
        "                  rfc2217://GÉP:PORT: eszközszerver a hálózaton (nyers TCP, a\n"
        "                  vonalat a szerver állítja be, vagy telnet RFC 2217-tel, a\n"
        "                  vonalat a program állítja be); IPv6-cím szögletes zárójelben\n"
        "  --extra-timeout MS\n"
        "                  hálózati porton: MS (0–60000) ezredmásodperc minden válasz\n"
        "                  időkorlátjához, a kapcsolódáskor mért tartalék helyett;\n"
        "                  a helyi portok időkorlátja változatlan\n"
        "  --json          eredményenként egy JSON-objektum a szabványos kimenetre\n"
        "  --lang en|hu    angol (alapértelmezett) vagy magyar kimenet\n"
        "  --site H, --technician T\n"
        "                  ki hol dolgozik: minden művelettel az előzményekbe kerül, és a\n"
        "                  jegyzőkönyvbe is; különben $TRAVON77_SITE, $TRAVON77_TECHNICIAN\n"
        "  -h, --help      ez a szöveg\n"
        "  -v, --version   a verziószám\n"
        "\n"
        "Kilépési kódok: 0 kész; 1 eltérés van, vagy a kapcsolatellenőrzés figyelmeztet; 2 hibás\n"
        "parancssor; 3 hibás bemenő adat, vagy a szabványos kimenet nem írható; 4 a port nem\n"
        "nyitható meg; 5 nincs válasz; 6 nem a várt készülék; 7 a készülék elutasította a\n"
        "beírást; 8 history --verify: az előzményeket megváltoztatták, vagy nem olvashatók;\n"
        "130 megszakítva (Ctrl+C); 141 a szabványos kimenet bezárult.\n"
        "\n"
        "A készülékkel végzett minden művelet az előzményekbe kerül\n"
        "($XDG_DATA_HOME/travon77/history.sqlite); ha ez nem lehetséges, a parancs egyszer\n"
        "jelzi, és folytatja a munkát. Ha meg van adva a közös előzmények kiszolgálója (libpq\n"
        "kapcsolódási karakterlánc; jelszó csak a ~/.pgpass, a $PGPASSFILE vagy egy\n"
        "szolgáltatásfájl útján), minden bejegyzés oda is eljut; a parancs legfeljebb néhány\n"
        "másodpercig vár a kiszolgálóra, és ami nem jutott el, a következő paranccsal megy.\n");
    t.noCommand = QStringLiteral("Nincs megadva parancs; lásd: travon77-cli --help.");
    t.unknownCommand = QStringLiteral("Ismeretlen parancs: %1; lásd: travon77-cli --help.");
    t.unexpectedArgument = QStringLiteral("Váratlan argumentum: %1");
    t.badLanguage = QStringLiteral("A --lang értéke en vagy hu lehet, nem %1.");
    // Hungarian endings depend on the word they are joined to, which is unknown for an inserted
    // value. The sentences therefore keep %1 free of endings, here by setting it before a colon
    // where English says "%1 wants".
    t.badCountOption = QStringLiteral("%1: az érték 1 vagy annál nagyobb egész szám lehet.");
    t.badRangeOption = QStringLiteral("%1: az érték %2 és %3 közötti egész szám lehet.");
    t.emptyFileOption = QStringLiteral("%1: meg kell adni egy fájl nevét.");
    t.missingFile = QStringLiteral("%1: meg kell adni egy beállításfájl nevét.");
    t.counterArgument
        = QStringLiteral("Nem számlálóérték: %1 (alakja N=ÉRTÉK, ahol N 1 és 8 közötti szám).");
    t.noCounters = QStringLiteral("A write-counters legalább egy N=ÉRTÉK párt vár.");
    t.repeatedCounter = QStringLiteral("Az IN%1 számláló többször szerepel.");
    // The marker stands alone here, so the number 3 gives "Kívánt érték 3:", while repeatedCounter
    // above supplies the letters IN itself. Both take the bare number, as in English.
    t.counterCaption = QStringLiteral("Kívánt érték %1:");
    t.fileMissing = QStringLiteral("%1: nincs ilyen fájl.");
    t.fileUnreadable = QStringLiteral("%1: a fájl nem olvasható.");
    t.wrongHeader = QStringLiteral("Ez nem TRAVON77 beállítás fájl.");
    t.saveFailed = QStringLiteral(
        "%1: A fájlba mentés nem sikerült: %2. Ellenőrizze, hogy nem írásvédett-e a háttértár "
        "és van-e rajta elég szabad hely.");
    t.saved = QStringLiteral("A beállítások mentve: %1.");
    t.logFailed = QStringLiteral("%1: a napló nem írható: %2");
    t.logGone = QStringLiteral(
        "%1: a naplófájlt törölték vagy lecserélték; a naplózás %2 sor után leállt.");
    // The blank before the closing quote of the first literal separates the words, since joined
    // literals get nothing between them.
    t.noPort = QStringLiteral("Egyetlen soros port sem nyitható meg; csatlakoztassa a készüléket, "
                              "vagy adjon meg portot a --port kapcsolóval.");
    t.severalPorts = QStringLiteral(
        "Több soros port is megnyitható; válasszon egyet a --port kapcsolóval: %1");
    t.noInstrument = QStringLiteral("Egyik porton sem válaszolt a készülék: %1");
    t.severalInstruments = QStringLiteral(
        "A készülék több porton is válaszolt; válasszon egyet a --port kapcsolóval: %1");
    t.cannotOpen = QStringLiteral("%1: a port nem nyitható meg: %2");
    t.portLost = QStringLiteral("%1: a port elérhetetlenné vált: %2");
    t.noData = QStringLiteral("A készülék adatok nélkül válaszolt (állapotkód: %1).");
    t.identical = QStringLiteral("A fájl és a készülék beállításai azonosak.");
    t.readBackDiffers = QStringLiteral("A visszaolvasott beállítások eltérnek a beírtaktól:");
    t.differences = QStringLiteral("%1 eltérés a fájl és a készülék között:");
    // A Hungarian noun stays singular after a number, so there is no counterpart to the English
    // "(s)", and the text is right for 1 as for 20.
    t.interrupted = QStringLiteral("Megszakítva %1 kiolvasás után.");
    t.interruptedPlain = QStringLiteral("Megszakítva.");
    t.interruptedNothingSent = QStringLiteral("Megszakítva; a készüléknek nem ment ki kérés.");
    // As in English, the command must come last and stand alone after the colon, so that it can be
    // copied into a shell without any of the sentence.
    t.interruptedAfterChange = QStringLiteral(
        "Megszakítva a kérés elküldése után: lehet, hogy a készülék már eltárolta. Ellenőrizze "
        "így: %1");
    t.lostAfterChange = QStringLiteral(
        "A kérés még azelőtt kiment, hogy a port elérhetetlenné vált: lehet, hogy a készülék már "
        "eltárolta. Ellenőrizze így: %1");
    t.outputFailed = QStringLiteral("A szabványos kimenet nem írható: %1");
    t.unknownOption = QStringLiteral("Ismeretlen kapcsoló: %1");
    t.field = QStringLiteral("Mező");
    t.fileColumn = QStringLiteral("Fájl");
    t.instrumentColumn = QStringLiteral("Készülék");
    t.writtenColumn = QStringLiteral("Beírt");
    t.readBackColumn = QStringLiteral("Visszaolvasott");
    t.input = QStringLiteral("Bemenet");
    t.counter = QStringLiteral("Számláló");
    t.interval = QStringLiteral("Impulzusköz [ms]");
    t.pulse = QStringLiteral("Impulzus");
    t.open = QStringLiteral("Szakadás");
    t.shortCircuit = QStringLiteral("Zárlat");
    t.timeOut = QStringLiteral("> max. idő");
    t.overflow = QStringLiteral("+ 4 milliárd");
    t.yes = QStringLiteral("igen");
    t.no = QStringLiteral("nem");
    t.currentErrors = QStringLiteral("Jelenlegi hiba jelzések");
    t.latchedErrors = QStringLiteral("Törlésig megőrződő hiba jelzések");
    // Called with the Hungarian profile set above, so the bit names match the headings
    // currentErrors and latchedErrors.
    t.errorBits = ErrorBitNames(t.profile);
    t.factoryDefaults = QStringLiteral("Gyári alapértékek");
    t.portColumn = QStringLiteral("Port");
    t.usable = QStringLiteral("Használható");
    t.reason = QStringLiteral("Ok");
    t.advice = QStringLiteral("Teendő");
    // The heading differs in meaning from the English "Description": the same column is headed by
    // the word for the adapter here. The two tables need not match word for word, only in what the
    // field is used for.
    t.description = QStringLiteral("Adapter");
    t.byId = QStringLiteral("Állandó név (by-id)");
    t.missingOutput = QStringLiteral("%1: meg kell adni a PDF-fájl nevét: -o FÁJL.pdf.");
    t.reportFailed = QStringLiteral("%1: a jegyzőkönyv nem írható: %2");
    t.reportSaved = QStringLiteral("A jegyzőkönyv mentve: %1.");
    t.resultColumn = QStringLiteral("Eredmény");
    t.emptyPort
        = QStringLiteral("A --port után egy port elérési útját vagy az auto szót adja meg.");
    t.portNotUsed = QStringLiteral(
        "%1: ez a parancs nem használja a --port kapcsolót, minden portot megvizsgál.");
    // The rejected value follows a colon at the end, again so that it needs no ending.
    t.badSince = QStringLiteral("A --since után dátumot (2026-12-01) vagy dátumot és időpontot "
                                "(2026-12-01T08:00) adjon meg, ne ezt: %1.");
    t.oneOutputForm = QStringLiteral("A --json és a --csv együtt nem adható meg.");
    return t;
}

} // namespace

// Returns the table for a language code, or nullptr for a code it does not know. The caller must
// check for nullptr before using the result as Cli::texts, because Cli::language() and
// Cli::profile() read through that pointer without a check. The tables belong to this function:
// callers neither delete nor change them.
const CliTexts *CliTextsFor(const QString &language)
{
    // Both tables are filled at the first call, whichever language is asked for, and C++
    // guarantees that this happens once even with several threads. As local statics they keep
    // their addresses until the program ends, so a returned pointer may be kept. Filling them on
    // first use also means that ErrorBitNames() is not called from here before something asks for
    // a language.
    static const CliTexts english = English();
    static const CliTexts hungarian = Hungarian();
    // The comparison is exact and case-sensitive: "en" matches, while "EN", "en_US" and an empty
    // string pass both tests and end in nullptr.
    if (language == QLatin1String("en"))
        return &english;
    if (language == QLatin1String("hu"))
        return &hungarian;
    // There is no silent fallback to English here: an unknown code is left to the caller, which
    // can then report it with badLanguage. Since that text itself comes from a table, the caller
    // needs a valid one, such as the table for "en", to print the complaint.
    return nullptr;
}
