#pragma once

// An installed program finds its archiver adapters beside itself, in
// ../libexec/zarvo2/archivers; run from the build tree it uses those of the
// sources, which the archive code knows. ZARVO2_ARCHIVER_DIR, when set,
// overrides both.
void useInstalledArchivers();
