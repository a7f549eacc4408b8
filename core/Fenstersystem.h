// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The few services of the window system that the title-bar display and the free-area probe
// need: other programs' top-level windows, their titles and classes. Handles are the window
// system's own window ids; 0 names no window.
using FensterHandle = uint64_t;
inline constexpr FensterHandle kKeinFenster = 0;

class Fenstersystem {
public:
    virtual ~Fenstersystem() = default;

    // The window that has the focus system-wide (its top-level client window); 0 when none.
    virtual FensterHandle AktivesFenster() = 0;

    // Whether the handle still names a window (it may have been closed since).
    virtual bool FensterExistiert(FensterHandle h) = 0;

    // The window's title as UTF-8, cut to at most maxZeichen characters; nothing when the window
    // is gone or the title cannot be read.
    virtual std::optional<std::string> TitelLesen(FensterHandle h, std::size_t maxZeichen) = 0;

    // Sets the window's title (UTF-8); false when the window system refused.
    virtual bool TitelSetzen(FensterHandle h, const std::string& text) = 0;

    // A top-level window whose class (instance or class name) is `klasse`; 0 when none.
    virtual FensterHandle FensterNachKlasse(const std::string& klasse) = 0;

    // The meter's own main window, as the GUI tells it; 0 until then.
    virtual FensterHandle EigenesFenster() = 0;
    virtual void EigenesFensterSetzen(FensterHandle h) = 0;
    // Where the window manager announces them, `melden` is told, on a thread of the window
    // system, each time the list of windows or the active window has changed, and each time a
    // window whose title was read or set here got another title by other hands than these.
    virtual void BeiAenderung(std::function<void()> /*melden*/) {}
};

// Cuts a UTF-8 text after at most maxZeichen characters, never inside a character.
std::string ZeichenKuerzen(const std::string& text, std::size_t maxZeichen);
