// Writes the configuration of the demo workspace: a catalogue of the lists
// made for the project (plain, ZIP, ARJ, one with areas) and of published
// lists of real size (plain, ZIP, ARJ, ARC; pack-lists.sh puts them in
// place), own addresses, an outbound and the inbounds on drive D:, which
// zarvo2-demo maps into the workspace.
// Usage: zarvo2_demo_configuration PATH; an existing file is left alone.

#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "config/Configuration.h"
#include "config/ConfigurationFile.h"
#include "config/FileListDef.h"
#include "platform/dos/FileSystem.h"

#include <cstdio>

namespace {

void addList(Configuration& config, const char* node, const char* description, const char* listFile,
             const char* member, uint8_t flags = 0, const char* format = "GX[[*]")
{
    auto* list = new FileListDef(node, description, listFile, member, format, "*Area: *", "");
    list->flags = flags;
    config.fileLists.append(list);
}

void fill(Configuration& config)
{
    addList(config, "2:240/5", "Nordlicht Mailbox (Textliste)", "NORDLICH.LST", "");
    addList(config, "2:240/2000", "Hafenkante BBS (ZIP)", "02402000.ZIP", "FILES.BBS");
    addList(config, "2:2448/400", "Ruhrpott Point (ARJ)", "24480400.ARJ", "");
    addList(config, "2:2432/600", "Bergland Box (mit Areas)", "BERGLAND.LST", "", FileListDef::ScanAreas);
    // Published lists; each format string reads its list's own columns.
    addList(config, "1:105/100", "BFDS Fileecho-Archiv (ZIP, 431 KB)", "BFDS.ZIP", "BFDS.BBS", 0, "XXXGX");
    addList(config, "1:105/226", "CP/M ZNODE-3, PCBoard (ARJ, 96 KB)", "DIR226.ARJ", "", 0, "GX");
    addList(config, "1:105/227", "CP/M ZNODE-3, Spitfire (ARC, 59 KB)", "SFFILES.ARC", "SFFILES.226", 0, "GX");
    addList(config, "1:105/228", "CP/M ZNODE-3, RBBS (Textliste, 61 KB)", "226.DIR", "", 0, "GX");
    addList(config, "1:105/230", "CP/M Directory Utilities (Textliste)", "DIRUTL.BBS", "", 0, "");
    addList(config, "1:105/231", "CP/M Kaypro-Dateien (Textliste)", "KAYPRO.BBS", "", 0, "");
    config.akas.append(new AkaEntry("2:240/5555.7"));
    config.akas.append(new AkaEntry("1:105/42.7"));
    config.autoRequests.append(new AutoRequestDef("2:240/2000", "FILES", "D:\\FIDO\\LISTS\\02402000.ZIP", 30));
    config.outboundPath = "D:\\FIDO\\OUTBOUND\\";
    config.listDirectory = "D:\\FIDO\\LISTS\\";
    config.rescanSemaphorePath = "D:\\FIDO\\OUTBOUND\\RESCAN.NOW";
    config.secureInboundPath = "D:\\FIDO\\INBOUND\\";
    config.unsecureInboundPath = "D:\\FIDO\\UNSECURE\\";
    config.userName = "Demo Sysop";
    config.binkleyOutbound = 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: zarvo2_demo_configuration PATH\n", stderr);
        return 2;
    }
    FileInfo info;
    if (queryFileInfo(argv[1], info))
        return 0;
    Configuration config;
    fill(config);
    if (!saveConfiguration(config, argv[1])) {
        std::fprintf(stderr, "zarvo2_demo_configuration: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
