/*
 * Holds the wording behind the string ids and hands it to the window manager in a single call.
 * Each entry pairs an id with its text, and code elsewhere names only the id, so wording can
 * change here without touching callers as long as the placeholders stay the same. Some entries are
 * whole messages, others are fragments put into a larger one: a refused name "a b" with the reason
 * for blanks reads "Der Dateiname "a b" kann nicht angefordert werden! Ursache: Leerzeichen im
 * Namen." Entries are grouped by subject and do not stand in ascending id order.
 */
#include "resources/StringTable.h"

#include "platform/pm/StringTable.h"
#include "resources/StringIds.h"

#include <iterator>

namespace {

// UTF-8 here; the window manager keeps them in code page 437.
const StringResource strings[] = {
    {mainWindowTitle, "Zarvo/2 PM V1.1"},
    {requestWindowTitle, "Request-Fenster"},
    {fileErrorTitle, "Datei Fehler..."},
    {configurationNotOpenedText, "Die Konfigurationsdatei konnte nicht geöffnet werden!"},
    {configurationReadErrorText, "Fehler beim Lesen der Konfigurationsdatei!"},
    {configurationSaveErrorText, "Die Konfiguration konnte nicht gespeichert werden!"},
    {fontErrorTitle, "Font Fehler..."},
    {fontNotLoadedText, "Font \"System Monospaced 8 Point\" konnte nicht geladen werden!"},
    {formatErrorTitle, "Format Fehler..."},
    {badPathText, "\"%s\" ist kein korrekter Pfadname!"},
    {fileMissingText, "Die Datei \"%s\" existiert nicht!"},
    {cannotOpenText, "Konnte Datei \"%s\" nicht öffnen!"},
    {unpackErrorText, "Fehler bei Entpacken des Archivs \"%s\"!"},
    {readErrorText, "Fehler beim Lesen der Datei \"%s\"!"},
    {outOfMemoryText, "Nicht genug Speicher!"},
    {memoryErrorTitle, "Speicherfehler..."},
    {threadErrorTitle, "Thread Fehler..."},
    {threadStartErrorText, "Fehler beim Öffnen des Threads!"},
    {generalErrorTitle, "Allgemeiner Fehler..."},
    {noListMarkedText, "Keine Fileliste markiert!"},
    {informationTitle, "Information..."},
    {searchRunningText, "Suche noch im Gange!"},
    {searchResultTitle, "Suchergebnis..."},
    {matchesFoundText, "Es wurden %d Übereinstimmungen gefunden. \n \nSuchergebnis ansehen?"},
    {noMatchesText, "Keine Übereinstimmungen gefunden!"},
    {addressErrorTitle, "Adress-Fehler..."},
    {noOwnAddressText, "Es konnte keine passende Adresse für die Zielzone \"%s\" gefunden werden!"},
    {listWithoutAddressText, "Diese Fileliste hat keine zugeordnete Adresse!"},
    {outboundMissingText,
     "Outbound-Pfad konnte nicht gefunden werden! (Überprüfen Sie Ihre Pfade im Konfigurationsfile)"},
    {flowFileErrorText, "Fow-File \"%s\" konnte nicht erstellt werden!"},
    {requestFileErrorText, "Request-File \"%s\" konnte nicht erstellt werden!"},
    {addListTitle, "Aufnehmen..."},
    {addListText, "In Liste der Filelisten aufnehmen?"},
    {configurationChangedTitle, "Konfiguration wurde verändert..."},
    {saveConfigurationText, "Konfiguration speichern?"},
    {resultFileCorruptText, "Ergebnisfile \"%s\" korrupt!"},
    {autoRequestResultTitle, "Auto-Request Ergebnis..."},
    {autoRequestsQueuedText, "Es wurden %d Auto-Requests im Request-Fenster vorgemerkt."},
    {requestErrorTitle, "Request Fehler..."},
    {nodeBusyText,
     "Request %s für Node %s konnte nicht erstellt werden! \nUrsache: Node wird von anderem Programm bearbeitet."},
    {busyFlagErrorText,
     "Request %s für Node %s konnte nicht erstellt werden! \nUrsache: Busy-Flag %s konnte nicht erstellt werden!"},
    {cannotWriteText, "Fehler beim Schreiben der Datei \"%s\"!"},
    {removeListTitle, "Entfernen..."},
    {removeListText, "Soll diese Fileliste wirklich aus der Liste entfernt werden?"},
    {noRequestMarkedText, "Es sind keine vorgemerkten Request im Request-Fenster markiert!"},
    {removeAutoRequestText,
     "Für diesen Node existiert ein Auto-Request-Eintrag mit folgenden Parametern: \n \nAka: %s \nReferenzfile: %s "
     "\nMagic: %s \nTagesdifferenz: %d \n \nSoll dieser Eintrag ebenfalls entfernt werden?"},
    {removeAutoRequestTitle, "Auto-Request-Eintrag löschen"},
    {shownListText, "Die Datei \"%s\" wird in diesem Fenster angezeigt und kann nicht überschrieben werden!"},
    {saveRunningText, "Die Liste wird noch gespeichert. \n \nSpeichern abbrechen?"},
    {configurationReplacedText,
     "Die Konfigurationsdatei \"%s\" wurde von einem anderen Programm geändert, seit sie gelesen oder gespeichert "
     "wurde. \n \nDie Änderungen dort überschreiben?"},
    {resultDiskFullText, "Nicht genug Platz auf dem Datenträger für das Suchergebnis \"%s\"! \n \nDie Suche wurde "
                         "abgebrochen."},
    {listReadErrorText, "Fehler beim Lesen der Datei \"%s\"!"},
    {listsNotSearchedText, "Keine Übereinstimmungen gefunden! \n \nNicht gelesene Filelisten: %d"},
    {incompleteAddressText,
     "Request %s für Node %s konnte nicht erstellt werden! \nUrsache: Die Adresse nennt keinen Node (Zone:Netz/Node)."},
    {continueBatchText, "%s \n \nSollen die übrigen %d markierten Requests trotzdem geschrieben werden? \n(Nein: Sie "
                        "bleiben vorgemerkt.)"},
    {requestsNotWrittenText, "%d der markierten Requests konnten nicht geschrieben werden und bleiben vorgemerkt."},
    {refusedNameText, "Der Dateiname \"%s\" kann nicht angefordert werden! \nUrsache: %s."},
    {emptyNameText, "leerer Name"},
    {blankInNameText, "Leerzeichen im Namen"},
    {controlCharacterInNameText, "Steuerzeichen im Namen"},
    {pathInNameText, "Pfad-Trenner (/, \\ oder :) im Namen"},
    {nameTooLongText, "länger als %d Zeichen"},
    {refusedNamesInListText,
     "Aus der Request-Liste \"%s\" wurden %d Requests nicht übernommen, ihre Dateinamen sind ungültig: \n%s"},
    {moreRefusedNamesText, "und %d weitere"},
    {nodeSettingsReadErrorText, "Die Node-Einstellungen \"%s\" konnten nicht gelesen werden!"},
    {nodeSettingsLineErrorText, "Zeile %d der Node-Einstellungen \"%s\" ist fehlerhaft und wurde übergangen!"},
    {nodeSettingsSaveErrorText, "Die Node-Einstellungen konnten nicht in \"%s\" gespeichert werden!"},
    {noNodeSettingsFileText, "Ohne Konfigurationsdatei werden die Node-Einstellungen nicht gespeichert!"},
    {badNodeAddressText, "\"%s\" ist keine Node-Adresse (Zone:Netz/Node)!"},
    {badPasswordText, "Ein Request-Passwort darf weder Leerzeichen noch Steuerzeichen enthalten!"},
    {badStaleHoursText, "Die Stunden müssen eine Zahl von 0 bis 87600 sein!"},
    {staleFlagTitle, "Verwaistes Busy-Flag..."},
    {staleFlagText, "Request %s für Node %s: \nDas Busy-Flag %s ist verwaist, %s. \nAlter: %s, Besitzer: %s \n \nSoll "
                    "es entfernt und der Request geschrieben werden?"},
    {processGoneText, "sein Prozess läuft nicht mehr"},
    {flagTooOldText, "es ist älter als %d Stunden"},
    {ownerRunningText, "Prozess %d (%s)"},
    {ownerGoneText, "Prozess %d (beendet)"},
    {ownerUnknownText, "unbekannt, das Flag nennt keinen Prozess"},
    {ageDaysText, "%d Tage %d Std."},
    {ageOneDayText, "1 Tag %d Std."},
    {ageHoursText, "%d Std. %d Min."},
    {ageMinutesText, "%d Min."},
    {keptRequestsTitle, "Vorgemerkte Requests..."},
    {journalHeldElsewhereText, "Die vorgemerkten Requests in \"%s\" hält ein anderes Zarvo/2. \nDie Requests dieser "
                               "Sitzung werden nicht gespeichert."},
    {journalUnavailableText, "Die vorgemerkten Requests können nicht in \"%s\" gespeichert werden. \nDie Requests "
                             "dieser Sitzung werden nicht gespeichert."},
    {journalUnreadableText, "Die vorgemerkten Requests in \"%s\" konnten nicht gelesen werden!"},
    {journalDamagedText, "Die vorgemerkten Requests in \"%s\" enden mitten in einem Request; die Requests davor "
                         "wurden übernommen."},
    {historyWindowTitle, "Request-Verlauf"},
    {trackingSaveErrorText, "Die Einstellungen des Request-Verlaufs konnten nicht in \"%s\" gespeichert werden!"},
    {noTrackingFileText, "Ohne Konfigurationsdatei werden die Einstellungen des Request-Verlaufs nicht gespeichert!"},
    {badArrivalDaysText, "Die Tage müssen eine Zahl von 1 bis 36500 sein!"},
    {journalWriteFailedText, "Die vorgemerkten Requests konnten nicht in \"%s\" gespeichert werden!"},
};

} // namespace

// Has to run before a text is looked up by its id. The array has static storage duration, so the
// pointer passed on stays valid after this function returns, until the program ends. When editing
// the array, keep each %s and %d in its place, because printf-style arguments are matched by
// position: exchanging the two in "Zeile %d der Node-Einstellungen "%s"" would make a number be
// read as a string pointer. Use characters that code page 437 has, such as the umlauts and ß, as
// others have no counterpart there.
void registerStringTable()
{
    // std::size takes the number of entries from the array's type at compile time, so a new entry
    // is counted without a constant to adjust. It works because strings is a real array in this
    // scope; given a plain pointer it would not compile. The count covers entries, not bytes, and
    // has nothing to do with the highest id: the ids have gaps, so a text's position in the array
    // cannot be worked out from its number.
    installStringTable(strings, std::size(strings));
}
