#pragma once

// A command ended by a signal (Ctrl+C, cron's kill, a lost session) or a
// crash still removes the busy flags it holds and ends the archivers it
// started, then the signal does what it does by default.
void guardHeldResources();
