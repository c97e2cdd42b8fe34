#include "resources/StringTable.h"

#include "platform/pm/StringTable.h"

#include <iterator>

namespace {

// UTF-8 here; the window manager keeps them in code page 437.
const StringResource strings[] = {
    {5000, "Zarvo/2 PM V1.1"},
    {5003, "Request-Fenster"},
    {6001, "Datei Fehler..."},
    {6002, "Die Konfigurationsdatei konnte nicht geöffnet werden!"},
    {6003, "Fehler beim Lesen der Konfigurationsdatei!"},
    {6004, "Die Konfiguration konnte nicht gespeichert werden!"},
    {6005, "Font Fehler..."},
    {6006, "Font \"System Monospaced 8 Point\" konnte nicht geladen werden!"},
    {6009, "Format Fehler..."},
    {6010, "\"%s\" ist kein korrekter Pfadname!"},
    {6011, "Die Datei \"%s\" existiert nicht!"},
    {6012, "Konnte Datei \"%s\" nicht öffnen!"},
    {6013, "Fehler bei Entpacken des Archivs \"%s\"!"},
    {6014, "Fehler beim Lesen der Datei \"%s\"!"},
    {6015, "Nicht genug Speicher!"},
    {6016, "Speicherfehler..."},
    {6017, "Thread Fehler..."},
    {6018, "Fehler beim Öffnen des Threads!"},
    {6019, "Allgemeiner Fehler..."},
    {6020, "Keine Fileliste markiert!"},
    {6021, "Information..."},
    {6022, "Suche noch im Gange!"},
    {6023, "Suchergebnis..."},
    {6024, "Es wurden %d Übereinstimmungen gefunden. \n \nSuchergebnis ansehen?"},
    {6025, "Keine Übereinstimmungen gefunden!"},
    {6026, "Adress-Fehler..."},
    {6027, "Es konnte keine passende Adresse für die Zielzone \"%s\" gefunden werden!"},
    {6028, "Diese Fileliste hat keine zugeordnete Adresse!"},
    {6029, "Outbound-Pfad konnte nicht gefunden werden! (Überprüfen Sie Ihre Pfade im Konfigurationsfile)"},
    {6030, "Fow-File \"%s\" konnte nicht erstellt werden!"},
    {6031, "Request-File \"%s\" konnte nicht erstellt werden!"},
    {6032, "Aufnehmen..."},
    {6033, "In Liste der Filelisten aufnehmen?"},
    {6034, "Konfiguration wurde verändert..."},
    {6035, "Konfiguration speichern?"},
    {6036, "Ergebnisfile \"%s\" korrupt!"},
    {6037, "Auto-Request Ergebnis..."},
    {6038, "Es wurden %d Auto-Requests im Request-Fenster vorgemerkt."},
    {6039, "Request Fehler..."},
    {6040, "Request %s für Node %s konnte nicht erstellt werden! \nUrsache: Node wird von anderem Programm bearbeitet."},
    {6041, "Request %s für Node %s konnte nicht erstellt werden! \nUrsache: Busy-Flag %s konnte nicht erstellt werden!"},
    {6042, "Fehler beim Schreiben der Datei \"%s\"!"},
    {6043, "Entfernen..."},
    {6044, "Soll diese Fileliste wirklich aus der Liste entfernt werden?"},
    {6045, "Es sind keine vorgemerkten Request im Request-Fenster markiert!"},
    {6046, "Für diesen Node existiert ein Auto-Request-Eintrag mit folgenden Parametern: \n \nAka: %s \nReferenzfile: %s "
           "\nMagic: %s \nTagesdifferenz: %d \n \nSoll dieser Eintrag ebenfalls entfernt werden?"},
    {6047, "Auto-Request-Eintrag löschen"},
};

} // namespace

void registerStringTable()
{
    installStringTable(strings, std::size(strings));
}
