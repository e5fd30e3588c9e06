#pragma once
// ALSA writes its complaints straight to stderr: dozens of lines of them on a machine without a
// sound card (78 on one with Debian 12's ALSA), before SDL gives up on it and the sound player
// says so in a line of its own. These send them into the app's log instead.

// From now on ALSA's messages are gathered, not printed.
void gatherAlsaMessages();
// Logs what was gathered as one line (how many, and the first, which names what failed; the later
// ones follow from it); messages after this go to the log one a line as they come.
void logGatheredAlsaMessages();
