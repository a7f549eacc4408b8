// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Profil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "core/AtomareDatei.h"
#include "core/Zeichensatz.h"

namespace {

enum class Art : uint8_t { Leer, Kommentar, Abschnitt, Schluessel, Sonstiges };

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmen(std::string_view s) {
    size_t a = 0, e = s.size();
    while (a < e && Blank(s[a])) ++a;
    while (e > a && Blank(s[e - 1])) --e;
    return s.substr(a, e - a);
}

char Klein(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

bool GleichOhneFall(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Klein(a[i]) != Klein(b[i])) return false;
    return true;
}

std::string KleinText(std::string_view s) {
    std::string k(s);
    for (char& c : k) c = Klein(c);
    return k;
}

struct Zeile {
    std::string_view text;  // without its line end
    std::string_view name;  // of a section or key, trimmed
    std::string_view wert;  // of a key, trimmed, quotes still on
    uint8_t ende = 0;       // 0 none (last line), 1 LF, 2 CRLF, 3 CR
    Art art = Art::Leer;
    bool geloescht = false;
    bool ausPuffer = false;     // text and line end are the file's own bytes, still in place
    bool endeImPuffer = false;  // the line end follows the text in the file's bytes
};

// Buffers of the last profile, kept for the next one: a settings file with a long logbook is a
// megabyte, and fresh memory of that size costs more in page faults than reading the file.
struct Vorrat {
    std::unique_ptr<char[]> block;  // not zeroed: read() fills it
    size_t groesse = 0;
    std::vector<Zeile> zeilen;
};
thread_local Vorrat tVorrat;
constexpr size_t kVorratGrenze = 64u << 20;

int DateiOeffnen(const std::string& pfad, int flags) {
    int fd;
    do fd = ::open(pfad.c_str(), flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

std::string_view EndeText(uint8_t ende) {
    switch (ende) {
    case 1: return "\n";
    case 2: return "\r\n";
    case 3: return "\r";
    default: return "";
    }
}

void Einordnen(Zeile& z) {
    z.name = z.wert = {};
    const std::string_view t = Trimmen(z.text);
    if (t.empty()) {
        z.art = Art::Leer;
        return;
    }
    if (t[0] == ';') {
        z.art = Art::Kommentar;
        return;
    }
    if (t[0] == '[') {
        const size_t zu = t.rfind(']');
        if (zu != std::string_view::npos) {
            z.art = Art::Abschnitt;
            z.name = Trimmen(t.substr(1, zu - 1));
            return;
        }
    }
    const size_t gleich = t.find('=');
    if (gleich != std::string_view::npos) {
        z.art = Art::Schluessel;
        z.name = Trimmen(t.substr(0, gleich));
        z.wert = Trimmen(t.substr(gleich + 1));
        return;
    }
    z.art = Art::Sonstiges;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The profile

struct Profil::Daten {
    Daten() {
        block.swap(tVorrat.block);
        std::swap(blockGroesse, tVorrat.groesse);
        zeilen.swap(tVorrat.zeilen);
        zeilen.clear();
    }
    ~Daten() {
        if (blockGroesse <= kVorratGrenze && blockGroesse > tVorrat.groesse) {
            block.swap(tVorrat.block);
            std::swap(blockGroesse, tVorrat.groesse);
        }
        if (zeilen.capacity() * sizeof(Zeile) <= kVorratGrenze && zeilen.capacity() > tVorrat.zeilen.capacity())
            tVorrat.zeilen.swap(zeilen);
    }
    // Room for n bytes in the block, keeping the first `behalten`.
    char* Platz(size_t n, size_t behalten) {
        if (n > blockGroesse) {
            std::unique_ptr<char[]> neu(new char[n]);
            if (behalten) std::memcpy(neu.get(), block.get(), behalten);
            block = std::move(neu);
            blockGroesse = n;
        }
        return block.get();
    }
    Daten(const Daten&) = delete;
    Daten& operator=(const Daten&) = delete;

    std::string pfad;
    std::unique_ptr<char[]> block;  // the file's bytes as read
    size_t blockGroesse = 0;
    std::string text;               // or as given to AusText
    std::string_view puffer;        // those bytes; lines point into them
    std::deque<std::string> neue;  // texts of lines written since; a deque keeps them in place
    std::vector<Zeile> zeilen;
    std::vector<size_t> koepfe;  // line numbers of the section headers, ascending
    // Where keys were found, by section number and key name in lower case: a long logbook's
    // key is looked up at every save, and the search would walk all the section's lines.
    // Checked at each use: a line inserted before it has moved it, and it is looked for again.
    mutable std::unordered_map<std::string, size_t> fundstellen;
    Kodierung kodierung = Kodierung::Utf8;
    bool bom = false;
    int lesefehler = 0;
    std::string grund;  // why the file was not read, when not the system's error text
    uint8_t ende = 2;
    std::string zeilenende = "\r\n";

    void Zerlegen();
    std::vector<std::string_view> Stuecke() const;
    std::string NameInDatei(std::string_view utf8) const;
    std::string WertInDatei(std::string_view utf8) const;
    std::string WertLesen(std::string_view roh) const;
    long AbschnittFinden(std::string_view name) const;
    size_t AbschnittEnde(size_t k) const { return k + 1 < koepfe.size() ? koepfe[k + 1] : zeilen.size(); }
    long SchluesselFinden(size_t k, std::string_view name) const;
    size_t Einfuegen(size_t pos, std::string text);
};

void Profil::Daten::Zerlegen() {
    const std::string_view alles(puffer);
    size_t pos = 0;
    const bool utf8 = IstUtf8(alles);
    kodierung = utf8 ? Kodierung::Utf8 : Kodierung::Windows1252;
    if (utf8 && alles.substr(0, 3) == "\xEF\xBB\xBF") {
        bom = true;
        pos = 3;
    }
    zeilen.reserve(alles.size() / 64);

    bool endeGefunden = false;
    while (pos < alles.size()) {
        Zeile z;
        const void* nl = std::memchr(alles.data() + pos, '\n', alles.size() - pos);
        const size_t n = nl ? static_cast<size_t>(static_cast<const char*>(nl) - alles.data()) : alles.size();
        // A CR that no LF follows ends a line as well, as the Windows profile functions read it.
        const size_t bisCr = nl && n > pos && alles[n - 1] == '\r' ? n - 1 : n;
        const void* cr = bisCr > pos ? std::memchr(alles.data() + pos, '\r', bisCr - pos) : nullptr;
        if (cr) {
            const size_t c = static_cast<size_t>(static_cast<const char*>(cr) - alles.data());
            z.text = alles.substr(pos, c - pos);
            z.ende = 3;
            pos = c + 1;
        } else if (!nl) {
            z.text = alles.substr(pos);
            pos = alles.size();
        } else {
            const bool crlf = bisCr != n;
            z.text = alles.substr(pos, bisCr - pos);
            z.ende = crlf ? 2 : 1;
            pos = n + 1;
        }
        if (z.ende && !endeGefunden) {
            endeGefunden = true;
            ende = z.ende;
        }
        z.ausPuffer = z.endeImPuffer = true;
        Einordnen(z);
        if (z.art == Art::Abschnitt) koepfe.push_back(zeilen.size());
        zeilen.push_back(z);
    }
    zeilenende = EndeText(ende);
}

std::string Profil::Daten::NameInDatei(std::string_view utf8) const {
    return kodierung == Kodierung::Utf8 ? std::string(utf8) : Utf8NachWindows1252(utf8);
}

// A value as it goes into the file: one line, in the file's encoding.
std::string Profil::Daten::WertInDatei(std::string_view utf8) const {
    std::string s(utf8);
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return kodierung == Kodierung::Utf8 ? GueltigesUtf8(s) : Utf8NachWindows1252(s);
}

std::string Profil::Daten::WertLesen(std::string_view roh) const {
    if (roh.size() >= 2 && (roh.front() == '"' || roh.front() == '\'') && roh.back() == roh.front())
        roh = roh.substr(1, roh.size() - 2);
    if (kodierung == Kodierung::Windows1252) return Windows1252NachUtf8(roh.substr(0, 255));
    return std::string(Utf8Anfang(roh, 255));
}

long Profil::Daten::AbschnittFinden(std::string_view name) const {
    for (size_t k = 0; k < koepfe.size(); ++k) {
        const Zeile& z = zeilen[koepfe[k]];
        if (!z.geloescht && GleichOhneFall(z.name, name)) return static_cast<long>(k);
    }
    return -1;
}

long Profil::Daten::SchluesselFinden(size_t k, std::string_view name) const {
    const size_t ende_ = AbschnittEnde(k);
    const auto passt = [&](size_t i) {
        const Zeile& z = zeilen[i];
        return z.art == Art::Schluessel && !z.geloescht && GleichOhneFall(z.name, name);
    };
    // A line found before is still the first of its name when it still carries it: keys are
    // only ever inserted when their name is not in the section yet.
    std::string merken = std::to_string(k) + '\n' + KleinText(name);
    if (const auto f = fundstellen.find(merken); f != fundstellen.end()) {
        const size_t i = f->second;
        if (i > koepfe[k] && i < ende_ && passt(i)) return static_cast<long>(i);
    }
    for (size_t i = koepfe[k] + 1; i < ende_; ++i) {
        if (!passt(i)) continue;
        fundstellen[std::move(merken)] = i;
        return static_cast<long>(i);
    }
    return -1;
}

size_t Profil::Daten::Einfuegen(size_t pos, std::string text) {
    neue.push_back(std::move(text));
    Zeile z;
    z.text = neue.back();
    z.ende = ende;
    Einordnen(z);
    // The old last line may have had no line end.
    if (pos > 0 && zeilen[pos - 1].ende == 0) {
        zeilen[pos - 1].ende = ende;
        zeilen[pos - 1].endeImPuffer = false;
    }
    zeilen.insert(zeilen.begin() + static_cast<std::ptrdiff_t>(pos), z);
    for (size_t& k : koepfe)
        if (k >= pos) ++k;
    return pos;
}

Profil::Profil(std::unique_ptr<Daten> d) : d_(std::move(d)) {}
Profil::Profil(Profil&&) noexcept = default;
Profil& Profil::operator=(Profil&&) noexcept = default;
Profil::~Profil() = default;

Profil Profil::AusText(std::string inhalt, std::string pfad) {
    auto d = std::make_unique<Daten>();
    d->pfad = std::move(pfad);
    d->text = std::move(inhalt);
    d->puffer = d->text;
    d->Zerlegen();
    return Profil(std::move(d));
}

Profil Profil::Laden(const std::string& pfad) {
    auto d = std::make_unique<Daten>();
    d->pfad = pfad;
    // A FIFO would block the open and the read, a device like /dev/zero would never end: only
    // a regular file is read, and the open itself never waits.
    if (auto art = KeineGewoehnlicheDatei(pfad)) {
        d->lesefehler = EINVAL;
        d->grund = std::move(*art);
        d->Zerlegen();
        return Profil(std::move(d));
    }
    const int fd = DateiOeffnen(pfad, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (fd < 0) {
        // A missing file, or a directory that does not exist, is the normal first run.
        if (errno != ENOENT && errno != ENOTDIR) d->lesefehler = errno;
    } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        d->lesefehler = EINVAL;  // replaced by a special file since the look above
        d->grund = pfad + " ist keine gewöhnliche Datei.";
        ::close(fd);
    } else {
        size_t gelesen = 0;
        size_t platz = static_cast<size_t>(st.st_size) + 1;
        char* daten = d->Platz(platz, 0);
        for (;;) {
            if (gelesen == platz) daten = d->Platz(platz *= 2, gelesen);  // the file grew meanwhile
            const ssize_t n = ::read(fd, daten + gelesen, platz - gelesen);
            if (n < 0) {
                if (errno == EINTR) continue;
                d->lesefehler = errno;
                gelesen = 0;
                break;
            }
            if (n == 0) break;
            gelesen += static_cast<size_t>(n);
        }
        d->puffer = std::string_view(daten, gelesen);
        ::close(fd);
    }
    d->Zerlegen();
    return Profil(std::move(d));
}

std::string Profil::TextLesen(std::string_view abschnitt, std::string_view schluessel, std::string_view vorgabe) const {
    const long k = d_->AbschnittFinden(d_->NameInDatei(abschnitt));
    if (k < 0) return std::string(vorgabe);
    const long i = d_->SchluesselFinden(static_cast<size_t>(k), d_->NameInDatei(schluessel));
    if (i < 0) return std::string(vorgabe);
    return d_->WertLesen(d_->zeilen[static_cast<size_t>(i)].wert);
}

int32_t Profil::ZahlLesen(std::string_view abschnitt, std::string_view schluessel, int32_t vorgabe) const {
    int32_t zahl;
    return ZahlAusText(TextLesen(abschnitt, schluessel, ""), zahl) ? zahl : vorgabe;
}

bool Profil::FlagLesen(std::string_view abschnitt, std::string_view schluessel, bool vorgabe) const {
    return ZahlLesen(abschnitt, schluessel, vorgabe ? 1 : 0) != 0;
}

std::vector<std::string> Profil::SchluesselLesen(std::string_view abschnitt) const {
    std::vector<std::string> namen;
    const long k = d_->AbschnittFinden(d_->NameInDatei(abschnitt));
    if (k < 0) return namen;
    const size_t ende = d_->AbschnittEnde(static_cast<size_t>(k));
    for (size_t i = d_->koepfe[static_cast<size_t>(k)] + 1; i < ende; ++i) {
        const Zeile& z = d_->zeilen[i];
        if (z.art != Art::Schluessel || z.geloescht) continue;
        namen.push_back(d_->kodierung == Kodierung::Utf8 ? std::string(z.name) : Windows1252NachUtf8(z.name));
    }
    return namen;
}

std::vector<std::string> Profil::TexteLesen(std::string_view abschnitt, const std::vector<std::string>& schluessel,
                                            std::string_view vorgabe) const {
    std::vector<std::string> werte(schluessel.size(), std::string(vorgabe));
    const long k = d_->AbschnittFinden(d_->NameInDatei(abschnitt));
    if (k < 0) return werte;
    // The section's keys once, the first of a doubled key winning.
    std::unordered_map<std::string, std::string_view> index;
    const size_t ende = d_->AbschnittEnde(static_cast<size_t>(k));
    for (size_t i = d_->koepfe[static_cast<size_t>(k)] + 1; i < ende; ++i) {
        const Zeile& z = d_->zeilen[i];
        if (z.art == Art::Schluessel && !z.geloescht) index.emplace(KleinText(z.name), z.wert);
    }
    for (size_t n = 0; n < schluessel.size(); ++n) {
        const auto gefunden = index.find(KleinText(d_->NameInDatei(schluessel[n])));
        if (gefunden != index.end()) werte[n] = d_->WertLesen(gefunden->second);
    }
    return werte;
}

void Profil::TextSchreiben(std::string_view abschnitt, std::string_view schluessel, std::string_view text) {
    Daten& d = *d_;
    const std::string wert = d.WertInDatei(text);
    const std::string abschnittName = d.NameInDatei(abschnitt);
    const std::string schluesselName = d.NameInDatei(schluessel);

    const long k = d.AbschnittFinden(abschnittName);
    if (k < 0) {
        // A new section at the end of the file, right after the last line, as the Windows
        // profile functions append it.
        const size_t kopf = d.Einfuegen(d.zeilen.size(), "[" + abschnittName + "]");
        d.koepfe.push_back(kopf);
        d.Einfuegen(d.zeilen.size(), schluesselName + "=" + wert);
        return;
    }
    const long i = d.SchluesselFinden(static_cast<size_t>(k), schluesselName);
    if (i >= 0) {
        Zeile& z = d.zeilen[static_cast<size_t>(i)];
        if (z.wert == wert) return;  // the line stays exactly as it was
        d.neue.push_back(std::string(z.name) + "=" + wert);
        z.text = d.neue.back();
        z.ausPuffer = z.endeImPuffer = false;
        Einordnen(z);
        return;
    }
    // A new key after the last key line of its section, before blank lines and comments that
    // lead over to the next section.
    const size_t kopf = d.koepfe[static_cast<size_t>(k)];
    size_t pos = kopf + 1;
    const size_t ende = d.AbschnittEnde(static_cast<size_t>(k));
    for (size_t j = kopf + 1; j < ende; ++j) {
        const Zeile& z = d.zeilen[j];
        if (!z.geloescht && (z.art == Art::Schluessel || z.art == Art::Sonstiges)) pos = j + 1;
    }
    d.Einfuegen(pos, schluesselName + "=" + wert);
}

void Profil::ZahlSchreiben(std::string_view abschnitt, std::string_view schluessel, int32_t zahl) {
    TextSchreiben(abschnitt, schluessel, std::to_string(zahl));
}

void Profil::FlagSchreiben(std::string_view abschnitt, std::string_view schluessel, bool wert) {
    TextSchreiben(abschnitt, schluessel, wert ? "1" : "0");
}

void Profil::AbschnittLoeschen(std::string_view abschnitt) {
    Daten& d = *d_;
    const std::string name = d.NameInDatei(abschnitt);
    for (size_t k = 0; k < d.koepfe.size(); ++k) {
        if (d.zeilen[d.koepfe[k]].geloescht || !GleichOhneFall(d.zeilen[d.koepfe[k]].name, name)) continue;
        const size_t ende = d.AbschnittEnde(k);
        for (size_t i = d.koepfe[k]; i < ende; ++i) d.zeilen[i].geloescht = true;
    }
}

// The file as pieces: runs of unchanged lines are written straight from the bytes read.
std::vector<std::string_view> Profil::Daten::Stuecke() const {
    std::vector<std::string_view> stuecke;
    if (bom) stuecke.emplace_back("\xEF\xBB\xBF");
    const char* anfang = nullptr;
    const char* bis = nullptr;
    const auto abschliessen = [&] {
        if (anfang) stuecke.emplace_back(anfang, static_cast<size_t>(bis - anfang));
        anfang = nullptr;
    };
    for (const Zeile& z : zeilen) {
        if (z.geloescht) continue;
        const std::string_view endeText = EndeText(z.ende);
        if (z.ausPuffer) {
            const char* b = z.text.data();
            const char* e = b + z.text.size() + (z.endeImPuffer ? endeText.size() : 0);
            if (anfang && b == bis) {
                bis = e;
            } else {
                abschliessen();
                anfang = b;
                bis = e;
            }
            if (!z.endeImPuffer && !endeText.empty()) {
                abschliessen();
                stuecke.push_back(endeText);
            }
        } else {
            abschliessen();
            stuecke.push_back(z.text);
            if (!endeText.empty()) stuecke.push_back(endeText);
        }
    }
    abschliessen();
    return stuecke;
}

std::string Profil::Text() const {
    const std::vector<std::string_view> stuecke = d_->Stuecke();
    size_t groesse = 0;
    for (const auto& s : stuecke) groesse += s.size();
    std::string text;
    text.reserve(groesse);
    for (const auto& s : stuecke) text.append(s);
    return text;
}

void Profil::Speichern() const {
    // Replacing a file that could not be read would lose what it holds.
    if (d_->lesefehler) throw SchreibFehler(d_->pfad, d_->grund.empty() ? SystemGrund(d_->lesefehler) : d_->grund);
    AtomarSchreiben(d_->pfad, d_->Stuecke());
}

const std::string& Profil::Pfad() const { return d_->pfad; }
bool Profil::Lesbar() const { return d_->lesefehler == 0; }
std::string Profil::Lesefehler() const {
    if (!d_->lesefehler) return {};
    if (!d_->grund.empty()) return d_->grund;
    return d_->pfad + " kann nicht gelesen werden: " + SystemGrund(d_->lesefehler) + ".";
}
Profil::Kodierung Profil::kodierung() const { return d_->kodierung; }
const std::string& Profil::Zeilenende() const { return d_->zeilenende; }
size_t Profil::GeaenderteZeilen() const { return d_->neue.size(); }
