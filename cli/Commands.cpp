/*
 * Holds the table that ties each command's accepted options and operand counts to its help texts
 * and the function that runs it. The parser gets the syntax part through commandSyntaxes, while
 * findCommand leads from a parsed name back to the full entry and its run function. Program help,
 * command help and usage errors are all put together from the same entries, so a command added to
 * the table shows up in each of them. The texts are UTF-8 and are printed without conversion.
 */
#include "cli/Commands.h"

#include "cli/Console.h"

#include <cstdint>
#include <string>

namespace {

// The largest size_t as maxOperands: no operand count can exceed it, so the upper check never
// fails.
constexpr size_t anyNumber = SIZE_MAX;

// A printf format, not plain text: its one %s takes the lines of commandSummaries. A literal
// percent sign added here would have to be written as %%, and a second conversion would need its
// own argument in printHelp.
constexpr char programHelp[] =
    "Zarvo/2 ohne Fenster, für Skripte und cron: dieselbe Konfiguration, dieselben\n"
    "Filelisten und derselbe Outbound wie zarvo2, ohne Terminal.\n"
    "\n"
    "Befehle:\n"
    "%s"
    "\n"
    "Globale Optionen (an jeder Stelle):\n"
    "  -c DATEI, --config DATEI  die Konfigurationsdatei; ohne sie zarvo2.cfg im\n"
    "                            aktuellen Verzeichnis, wie bei zarvo2\n"
    "  -h, --help                diese Hilfe; mit einem Befehl dessen Hilfe\n"
    "  --                        was folgt, sind keine Optionen\n"
    "\n"
    "Exit-Status: 0 erledigt (search: gefunden), 1 search: nichts gefunden,\n"
    "2 Fehler (auch ein falscher Aufruf). Meldungen gehen auf die\n"
    "Standardfehlerausgabe, alle Texte in UTF-8.\n";

// Each entry is filled by position, in the order of Command's fields: the syntax (name, options
// with whether they take a value, least and most operands), synopsis, summary, help, function. For
// example 1, 1 makes search take exactly one operand, and 2, anyNumber makes request want a node
// and at least one name. The order here is the order in the program's help. An option must be
// listed here to be accepted at all; the help text alone does not make it known to the parser.
const std::vector<Command> table = {
    {{"search", {{"area", true}, {"case", false}, {"list", true}, {"marked", false}, {"json", false},
                    {"result", true}, {"count", false}},
         1, 1},
        "search AUSDRUCK [--area MASKE] [--case] [--list NODE|DATEI]... [--marked]\n"
        "       [--json] [--count] [--result DATEI]",
        "Filelisten durchsuchen, wie F7 im Hauptfenster",
        "Durchsucht die Filelisten des Katalogs (alle, die mit --list genannten oder\n"
        "die markierten) mit einem Suchausdruck wie im Suchdialog: *unzip*, @*.ZIP,\n"
        "{[0-9]+ Bytes}, Begriffe verbunden mit & und |, ! davor verneint.\n"
        "Jeder gefundene Eintrag ist eine Zeile mit vier durch Tabulator getrennten\n"
        "Feldern: Node, Listendatei, Area, Eintrag (seine Zeilen durch ein\n"
        "Leerzeichen verbunden).\n"
        "\n"
        "  --area MASKE     nur Einträge in Areas, auf deren Namen die Maske passt\n"
        "  --case           Groß-/Kleinschreibung berücksichtigen\n"
        "  --list NODE|DATEI\n"
        "                   nur die Listen dieses Nodes oder dieser Listendatei\n"
        "                   (wiederholbar); eine Datei, die nicht im Katalog steht,\n"
        "                   wird mit dem Node aus ihrem Namen durchsucht\n"
        "  --marked         nur die in der Konfigurationsdatei markierten Listen\n"
        "  --json           eine JSON-Zeile je Eintrag: node, list, description,\n"
        "                   area, name, size, entry\n"
        "  --count          statt der Einträge je Liste: Node, Listendatei, Anzahl\n"
        "  --result DATEI   das Suchergebnis mit seinem Index (.rsl) schreiben, wie\n"
        "                   zarvo2 es schreibt; zarvo2 öffnet es als Suchergebnis.\n"
        "                   Ohne Fund wird nichts geschrieben.\n"
        "\n"
        "Exit-Status: 0 gefunden, 1 nichts gefunden, 2 Fehler.\n",
        runSearch},
    {{"request", {{"take-stale", false}}, 2, anyNumber},
        "request NODE NAME... [--take-stale]",
        "Requests in den Outbound schreiben, wie Einfg im Request-Fenster",
        "Schreibt für jeden NAME einen File-Request an NODE in den Outbound des\n"
        "Mailers: im eingestellten Stil (BinkleyTerm: .req und Flow-File, FrontDoor:\n"
        ".req und Netmail), mit Busy-Flag und Rescan-Semaphore, wenn eingestellt, und\n"
        "mit Passwort und Update-Einstellung des Nodes aus den Node-Einstellungen.\n"
        "Ein Node, den ein anderes Programm bearbeitet (Busy-Flag oder .csy von\n"
        "binkd), wird nicht angefasst.\n"
        "\n"
        "  --take-stale     ein veraltetes Busy-Flag (sein Prozess läuft nicht mehr,\n"
        "                   oder es ist älter als in den Node-Einstellungen) entfernen\n"
        "                   und den Request schreiben; ohne die Option bleibt es\n"
        "\n"
        "Exit-Status: 0 alle geschrieben, 2 mindestens einer nicht.\n",
        runRequest},
    {{"auto", {{"dry-run", false}, {"take-stale", false}}, 0, 0},
        "auto [--dry-run] [--take-stale]",
        "die fälligen Auto-Requests schreiben, wie zarvo2 -a",
        "Schreibt jeden fälligen Auto-Request der Konfiguration in den Outbound (fällig:\n"
        "die Referenzdatei ist älter als die Tagesdifferenz), wie request es tut, und\n"
        "zeigt jeden geschriebenen als Zeile: Node, Name.\n"
        "\n"
        "  --dry-run        nur die fälligen zeigen, nichts schreiben\n"
        "  --take-stale     wie bei request\n"
        "\n"
        "Exit-Status: 0 alle fälligen geschrieben (auch keiner), 2 mindestens einer nicht.\n",
        runAuto},
    {{"pending", {{"write", false}, {"take-stale", false}}, 0, 0},
        "pending [--write] [--take-stale]",
        "die vorgemerkten Requests zeigen oder schreiben",
        "Zeigt die vorgemerkten Requests, die zarvo2 neben der Konfiguration hält\n"
        "(zarvo2.cfg: zarvo2.rql), eine Zeile je Request: Node, Name, Größe,\n"
        "Beschreibung (bis zu ihrem ersten Zeilenende). Das geht auch, während\n"
        "zarvo2 läuft.\n"
        "\n"
        "  --write          schreibt sie in den Outbound, wie request es tut, und\n"
        "                   zeigt jeden geschriebenen als Zeile: Node, Name. Ein\n"
        "                   geschriebener verlässt die Vormerkung sofort, einer, der\n"
        "                   nicht geschrieben werden kann, bleibt. Nicht, während\n"
        "                   ein zarvo2 die Vormerkung hält.\n"
        "  --take-stale     wie bei request\n"
        "\n"
        "Exit-Status: 0 erledigt, 2 mindestens ein Request nicht geschrieben oder\n"
        "die Vormerkung nicht zu haben oder nicht ganz zu lesen.\n",
        runPending},
    {{"lists", {}, 0, 0},
        "lists",
        "die Filelisten des Katalogs",
        "Eine Zeile je Liste des Katalogs, in seiner Reihenfolge, vier durch Tabulator\n"
        "getrennte Felder: Node, Listendatei, Archiv-Member, Beschreibung.\n",
        runLists},
};

// Builds one line per command for the program's help, in table order, each with its own line end.
std::string commandSummaries()
{
    std::string text;
    for (const Command& command : table) {
        std::string line = std::string("  ") + command.syntax.name;
        // Pads the name to a column of 12 so that the summaries line up: "  auto" has 6 characters
        // and gets 6 blanks, "  request" has 9 and gets 3. resize also cuts, so a name of more
        // than 10 characters would lose its end, and one of exactly 10 would touch its summary.
        line.resize(12, ' ');
        text += line + command.summary + "\n";
    }
    return text;
}

} // namespace

// The table is built during static initialisation, and its order against other source files is not
// fixed, so this must not be called from a static initialiser elsewhere.
const std::vector<Command>& commands()
{
    return table;
}

// The parser wants a vector of syntaxes alone, so they are copied out of the table on the first
// call and kept. The reference stays valid for the rest of the run, which matters because the
// parser holds on to it while it reads.
const std::vector<CommandSyntax>& commandSyntaxes()
{
    static const std::vector<CommandSyntax> syntaxes = [] {
        std::vector<CommandSyntax> all;
        for (const Command& command : table)
            all.push_back(command.syntax);
        return all;
    }();
    return syntaxes;
}

// Compares the whole name with regard to case, so "req" or "Request" finds nothing. The pointer
// leads into the constant table and stays valid; it is null for an unknown name and for the empty
// one.
const Command* findCommand(const std::string& name)
{
    for (const Command& command : table)
        if (name == command.syntax.name)
            return &command;
    return nullptr;
}

// Without a command the general help is framed by a usage line before and a hint after it; with
// one, its synopsis, summary and help follow each other.
void printHelp(const Command* command)
{
    if (!command) {
        std::printf("Aufruf: %s [-c DATEI] BEFEHL [OPTIONEN] [ANGABEN]\n\n", programName);
        std::printf(programHelp, commandSummaries().c_str());
        std::printf("\n'%s BEFEHL --help' zeigt die Hilfe eines Befehls.\n", programName);
        return;
    }
    // The table's texts go in as arguments, not as the format, so a percent sign in a command's
    // help needs no doubling, unlike in programHelp.
    std::printf("Aufruf: %s [-c DATEI] %s\n\n%s\n%s\n", programName, command->synopsis, command->summary,
        command->help);
}

// The message goes out first, then the usage line if there is one to show, then the hint at the
// help. The status is returned so that a caller can pass it straight on.
int usageError(const Invocation& call)
{
    complainUtf8(call.error);
    // The parser sets call.command only once it has recognised the name. After an unknown or
    // absent command it is empty, nothing is found, and only the general hint follows.
    const Command* command = findCommand(call.command);
    if (command)
        std::fprintf(stderr, "Aufruf: %s [-c DATEI] %s\n", programName, command->synopsis);
    std::fprintf(stderr, "'%s --help' zeigt die Hilfe.\n", programName);
    return exitError;
}
