// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Makes a crash of the process (a segmentation fault, a bus error, an abort, an illegal
/// instruction or an arithmetic fault) end it with one "EXCEPTION:" line naming the signal and
/// status 1, instead of dying without a word; under an address-space limit the line says that
/// memory ran short ("EXCEPTION: Not enough memory for the graphics or sound library: ..."). The graphics and sound
/// libraries crash rather than fail where memory is short, in places the game cannot check beforehand. Builds with
/// AddressSanitizer keep its own report instead.
///
/// The handler writes nothing else: a file cannot be written safely from it. The game in play
/// survives a crash as the saved game written at its last recording of a timeline entry.
void reportCrashes();

/// Says that the game has written its one exit line: a crash after it (the graphics or sound
/// library failing as the process ends, short of memory) ends the process with status 1 and no
/// second line.
void exitLineWritten();
