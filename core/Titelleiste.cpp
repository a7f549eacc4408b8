// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Titelleiste.h"

#include "core/Formate.h"
#include "core/Zeichensatz.h"

// Writes the meter's reading behind the titles of other windows and takes it off again. Both
// targets go through Anhaengen, which reads the title, drops whatever follows the first marker,
// appends the text for the current mode and writes only when something differs. Abtrennen is the
// way back, and beschrieben_ links the two: it holds the windows still to be restored when the
// program ends.
std::string ZeichenKuerzen(const std::string& text, std::size_t maxZeichen) {
    return std::string(Utf8Anfang(text, maxZeichen));
}

std::string TitelAnhang(int16_t modus, const TZaehler& a) {
    const std::string t = TitelTrenner;
    switch (modus) {
    case kModusZeit: return t + "Verb.Dauer: " + ZeitText(a.Zeit) + " ||";
    case kModusEinheiten: return t + "Einheiten: " + ZahlText(a.Einheiten, 6) + " ||";
    case kModusTelefonkosten: return t + "Tel.Kosten: " + PfennigText(a.Telefonkosten) + " DM ||";
    case kModusOnlinezeit: return t + "Onlinezeit: " + ZeitText(a.Onlinezeit) + " ||";
    case kModusOnlinekosten: return t + "Onl.Kosten: " + PfennigText(a.Onlinekosten) + " DM ||";
    case kModusGesamtkosten: return t + "Ges.Kosten: " + PfennigText(a.Gesamtkosten) + " DM ||";
    default: return {};
    }
}

std::string TitelOhneAnhang(const std::string& titel) {
    const auto p = titel.find(TitelTrenner);
    return p == std::string::npos ? titel : titel.substr(0, p);
}

// The old text comes off before the new one goes on, so repeated calls don't pile up markers. The
// cut comes last, so an overlong result loses the end of the meter's text, not the start of the
// title.
std::string TitelZusammensetzen(const std::string& titel, int16_t modus, const TZaehler& aktuell) {
    return ZeichenKuerzen(TitelOhneAnhang(titel) + TitelAnhang(modus, aktuell), kTitelGrenze);
}

Titelanzeige::Titelanzeige(Fenstersystem& fenster, const Messzustand& z) : fenster_(fenster), z_(z) {}

std::optional<Titelanzeige::Gelesen> Titelanzeige::Lesen(FensterHandle h) {
    const auto titel = fenster_.TitelLesen(h, kTitelLeseGrenze);
    if (!titel) return std::nullopt;
    Gelesen g;
    g.titel = ZeichenKuerzen(*titel, kTitelLeseGrenze);
    g.ganz = g.titel;
    // We append to the first 199 characters, so a title cut at the read limit may carry our text
    // behind the cut: read on as far as a composed title goes, so that the text is recognised.
    if (g.titel.find(TitelTrenner) == std::string::npos &&
        ZeichenKuerzen(g.titel, kTitelLeseGrenze - 1) != g.titel) {
        if (const auto laenger = fenster_.TitelLesen(h, kTitelGrenze)) {
            const std::string l = ZeichenKuerzen(*laenger, kTitelGrenze);
            if (l.find(TitelTrenner) != std::string::npos) g.ganz = l;
        }
    }
    return g;
}

void Titelanzeige::Anhaengen(FensterHandle h) {
    const auto alt = Lesen(h);
    if (!alt) return;  // gone or unreadable: better no title than one without the window's own
    const std::string neu = TitelZusammensetzen(alt->titel, z_.AnzeigeModus, z_.Aktuell);
    // Compared with ganz, not titel: behind a 199-character title our text lies past the read
    // limit, and titel would differ on every call.
    if (neu != alt->ganz) fenster_.TitelSetzen(h, neu);
    if (TitelAnhang(z_.AnzeigeModus, z_.Aktuell).empty()) beschrieben_.erase(h);
    else beschrieben_.insert(h);
}

void Titelanzeige::Abtrennen(FensterHandle h) {
    beschrieben_.erase(h);
    if (const auto alt = Lesen(h)) {
        const std::string eigen = TitelOhneAnhang(alt->titel);
        // A long foreign title without a marker leaves ganz cut like titel, so the two match and
        // the window keeps its full title.
        if (eigen != alt->ganz) fenster_.TitelSetzen(h, eigen);
    }
}

void Titelanzeige::TitelAktFenster() {
    const FensterHandle aktiv = fenster_.AktivesFenster();

    // The previous window may have been closed since the last call, hence the existence check.
    if (aktiv != letztesFenster_ && letztesFenster_ != kKeinFenster &&
        fenster_.FensterExistiert(letztesFenster_))
        Abtrennen(letztesFenster_);

    if (aktiv != kKeinFenster && aktiv != fenster_.EigenesFenster()) Anhaengen(aktiv);

    letztesFenster_ = aktiv;
}

void Titelanzeige::TitelAOLFenster() {
    const FensterHandle aol = fenster_.FensterNachKlasse(kAolFensterKlasse);
    if (aol != kKeinFenster) Anhaengen(aol);
}

void Titelanzeige::TitelZuruecknehmen() {
    // Iterates over a copy because Abtrennen erases from beschrieben_, which would invalidate the
    // loop's iterator.
    const std::set<FensterHandle> fenster = beschrieben_;
    for (const FensterHandle h : fenster)
        if (fenster_.FensterExistiert(h)) Abtrennen(h);
    beschrieben_.clear();
}
