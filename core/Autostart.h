// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Start at login: the desktop starts every program that has an entry in the user's autostart
// folder. Whether the meter starts at login is the existence of its entry there, not a
// setting of TARIMET.INI, so that removing the entry by hand or through the desktop's own
// settings counts as well.

// $XDG_CONFIG_HOME/autostart/aol-kostrix.desktop when XDG_CONFIG_HOME is an absolute path,
// otherwise ~/.config/autostart/aol-kostrix.desktop.
std::string AutostartDatei();

// True when the meter's own entry is there: a regular file (no link) that is a desktop entry
// named AOL-Kostrix with a command. Anything else in its place belongs to someone else.
bool AutostartAn();

// The text of the entry that starts `programm` (its full path); with a non-empty
// `verzeichnis` it is started with "--verzeichnis" on that directory.
std::string AutostartEintrag(const std::string& programm, const std::string& verzeichnis);

// Writes the entry (creating the autostart folder) or removes it. `dateiVerzeichnis` is the
// directory of the files the meter runs on now; the entry names it only when a plain start
// of `programm` would not find the files there. The entry is replaced as one atomic write,
// never through a link. A refused write or removal throws SchreibFehler with the entry's path
// and the reason, also when something that is not the meter's own entry (a link, a folder,
// another program's entry) stands in its place: that is neither overwritten nor removed.
void AutostartSetzen(bool an, const std::string& programm, const std::string& dateiVerzeichnis);
