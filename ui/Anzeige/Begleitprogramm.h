// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Starts the companion program named in the settings, once, with its own directory as working
// directory. A name that is empty or names no existing file is skipped; a failed start is not
// reported.
void BegleitprogrammStarten(const std::string& startdatei);
